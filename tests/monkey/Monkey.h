#pragma once

#include "MonkeyDialogs.h"
#include "MonkeyFiles.h"
#include "SeededRandom.h"
#include "TreeInvariants.h"
#include "WorkspaceData.h"

#include <QEventLoop>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <random>

class FrmExec;
class FrmSaisie;
class QAbstractButton;
class QWidget;
class Quimbol;

// A learner with no idea: starts the whole program with seeded draws and dialogs and,
// from a zero-interval timer, presses, ticks, types, selects and opens things at random
// on the real windows, checking after every action that no tree has been bent. The timer
// also fires inside runs, during pauses and inside called procedures, since the walk
// processes events at every visit. During a run it takes a drawn number of actions per
// visit, however long the pause, so that a seed replays the same run; while the run is
// held by "Pause" or a message box, it acts until it lets the run go on.
//
// It also undoes and redoes, saves and opens program files (its own, and damaged copies),
// makes a new workspace, holds and steps runs, and tries the program on 100 boards. Those
// actions draw from a stream of their own, so that the others keep their draws.
//
// Now and then the system ends the program, as a lab's shutdown does: a real SIGTERM to
// this process, between actions, during a run, a pause, a message box or a question. The
// program must end as by "Quitter", its unsaved work in its recovery copy; the learner
// then starts it again in the same process, answers "Oui" to the recovery's question and
// goes on with the work it finds, which must be the work it had.
class Monkey : public QObject {
    Q_OBJECT
public:
    struct Options {
        quint32 seed = 1;
        int actions = 1000;
        // Keeps the slider at 0, so no pause depends on the clock: the same seed then
        // gives the same program.
        bool replayable = false;
        // Prints every action as it is chosen.
        bool trace = false;
        // The system sends SIGTERM now and then (see sendSignal()).
        bool takesSignals = true;
    };
    struct Stats {
        int actions = 0;
        int inRun = 0;       // actions taken while a run was walking
        int inProcedure = 0; // ... while it was walking a called procedure
        int runs = 0;
        int messagesAnswered = 0;
        int largestTree = 0;
        int undos = 0; // undo and redo presses
        int sequences = 0;
        int saves = 0;
        int opens = 0;
        int damagedOpens = 0; // opens of a damaged copy, a folder or no file
        int opened = 0;       // opens that gave a workspace
        int nouveaux = 0;
        int pauses = 0;
        int trials = 0;
        int exercises = 0; // exercises opened
        int checks = 0;    // "Vérifier" that ran
        int windows = 0;   // of the other windows' actions: greyed presses, class checks, PDFs…
        int signalsTaken = 0; // SIGTERMs the program ended at
        // ... sent between actions, during a run, a pause, a message box, a question, the
        // start's question
        std::array<int, 6> signalsAt{};
        int recovered = 0; // starts that brought back the work of the program before
    };

    explicit Monkey(const Options& options);
    ~Monkey() override;

    // Acts until every action is done or an invariant breaks; returns once no run walks.
    void run();

    bool failed() const { return !m_failure.isEmpty(); }
    // The seed, the action that broke an invariant, what broke and the actions before it.
    QString report() const;
    const Stats& stats() const { return m_stats; }
    // Every procedure's name and tree, and the trail of actions, for comparing runs.
    QString programText() const;

private:
    // Builds the program on the learner's recovery folder and passes its start's questions;
    // false when it must end at once.
    bool startProgram();
    void step();
    void listenToVisits();
    QString act();
    QString learntAct();
    QString exerciseAct();
    // The other windows: greyed tools, the board editor, the exercise window, the class
    // check and the term's table, a PDF.
    QString windowsAct();
    QString pressGreyed();
    QString closeBoardEditor();
    QString exerciseWindow();
    QString classWindow(bool bilan);
    QString exportPdf();
    // SIGTERM to this process, at whatever moment the learner is at.
    QString sendSignal();
    QString signalDuringQuestion();
    // SIGTERM while a box of the program is up, whose loop runs until the program takes it.
    void signalAndWait();
    QStringList refusedTools() const;
    // The program ended at the signal, its loop with that status: checks how it ended and
    // the copy it left, starts it again and checks what it brought back. False on a fault.
    bool restart(int status);
    QString endedFault(int status) const;
    // Lets event loops run again once the program's end has ended them all.
    void clearQuit();
    // The workspace is as the action found it.
    QString unchangedFault(const QString& what, const WorkspaceData& data, bool modified);
    QString openExercise();
    QString verify();
    QString chooseVerificationLine();
    void finish();
    QString runStateFault() const;
    QString workspaceFault();
    bool inCalledProcedure() const;

    // Draws.
    int pick(int n);
    bool chance(int percent);
    QString drawName();
    QString drawTypedText(bool sensorList);

    // What a learner can reach: shown in its window, on the tab shown.
    static bool reachable(const QWidget* widget);
    // Brings `widget` within reach as a learner would, restoring its minimized window or
    // bringing its tab to the front; false when neither helps.
    bool bringIntoReach(QWidget* widget);
    QString press(QWidget* root, const QString& name);
    QString pressLater(QAbstractButton* button, const QString& name);
    void clickWhenFree(QAbstractButton* button);
    FrmSaisie* pickEditor();
    FrmExec* exec() const;
    QString editorName(FrmSaisie* editor) const;

    // The actions.
    QString actionButton();
    QString controlButton();
    QString supprimer();
    QString conditionBox();
    QString placementMode();
    QString selectNode();
    QString switchTab();
    QString typeInList();
    QString callButton();
    QString openExecution();
    QString executer();
    QString execButton(const char* name);
    QString sensorBox();
    QString clickBoard();
    QString slider();
    QString closeExecution();
    QString minimizeWindow();
    QString closeEditor();
    QString menuItem(const char* name);
    QString windowListEntry();
    QString okOfDialog();
    QString answerMessage();

    // The actions learnt later, each checking what it must have done.
    QString undoOrRedo(bool undo);
    QString undoSequence();
    QString drawEdit();
    QString enregistrer(bool sous);
    QString ouvrir(const QString& path, const QString& what);
    QString ouvrirSaved();
    QString ouvrirDamaged();
    QString nouveau();
    QString pauseButton();
    QString pressStep();
    QString tryOnBoards();
    QString trySameBoards();
    // Gives up the boards being tried in that window with the progress's own "Annuler",
    // saying so in `what`; false when the progress has none.
    bool cancelTrial(FrmExec* e, QString& what);
    // Waits, still, until that window's boards are tried or the window is gone.
    void awaitTrial(FrmExec* e);
    // The walk held by a pause was let go: no more actions until its next visit.
    void letGo();
    QString duringTrials();
    QString chooseTrialLine();
    // The board editor and the choice of board, as a teacher uses them.
    QString boardEditorAct();
    QString boardChoice();
    QString keepTrialBoard();
    QString boardFault() const;
    QString closeTrialsWindow();

    // The workspace as an action finds it.
    struct Before {
        WorkspaceData data;
        bool modified = false;
        bool blocked = false; // a run in progress, or boards being tried
        QString path;
        qsizetype messages = 0;
        int questions = 0;
        int saveDialogs = 0;
    };
    Before before() const;
    // Where the save asked for on that workspace must write: empty when none.
    QString saveTarget(const Before& b, bool sous) const;
    // After a save to target, or a failed or cancelled one.
    QString savedFault(const Before& b, const QString& target, qsizetype extraMessages);
    // What a new or opened workspace must look like, as if just built by hand.
    QString replacedFault(const WorkspaceData& expected);
    // Records the fault of an action; returns its description.
    QString failed(const QString& what, const QString& fault);
    bool holdsLoop() const;
    bool blocked() const;

    Options m_options;
    std::mt19937 m_rng;
    std::mt19937 m_learnt;    // the draws of the actions learnt later
    std::mt19937 m_exercises; // the draws of the exercises' actions
    std::mt19937 m_windows;   // the draws of the other windows' actions
    std::mt19937 m_signals;   // when the system sends a signal, and during which question
    std::mt19937* m_stream;   // the one the action being taken draws from
    SeededRandom m_random;
    MonkeyDialogs m_dialogs;
    QTemporaryDir m_state; // where the program keeps its recovery copy
    std::unique_ptr<Quimbol> m_quimbol;
    TreeInvariants m_invariants;
    TreeInvariants::Allowance m_allowance = TreeInvariants::Allowance::Edit;
    QString m_actionFault;    // what the action itself found wrong
    WorkspaceData m_lastData; // the workspace after the last action
    MonkeyFiles m_files;
    QTemporaryDir m_teacher;            // a small class folder, and the PDFs
    QPointer<FrmSaisie> m_forcedEditor; // the editor every edit goes to, when set
    QPointer<FrmExec> m_heard;          // the execution window whose visits hand out the quota
    int m_quota = 0;                    // actions left before the walk's next visit
    bool m_released = false;            // a paused walk was let go, and has not visited since
    QTimer m_timer;
    QTimer m_watchdog;
    QEventLoop m_loop;
    int m_index = 0;
    int m_lastSeenIndex = -1;
    int m_stuckSeconds = 0;
    bool m_busy = false;
    bool m_done = false;
    bool m_wasRunning = false;
    QString m_failure;
    std::deque<QString> m_recent;
    QStringList m_trail; // kept only when replayable
    Stats m_stats;
    int m_closes = 0; // of the execution window
    int m_closesDuringTrials = 0;
    // A signal was sent: the learner waits for the program to end.
    bool m_signalled = false;
    bool m_quitting = false; // the frame said it ends
};
