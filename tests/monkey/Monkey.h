#pragma once

#include "MonkeyDialogs.h"
#include "SeededRandom.h"
#include "TreeInvariants.h"

#include <QEventLoop>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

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
// visit, however long the pause, so that a seed replays the same run.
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
    };
    struct Stats {
        int actions = 0;
        int inRun = 0;       // actions taken while a run was walking
        int inProcedure = 0; // ... while it was walking a called procedure
        int runs = 0;
        int messagesAnswered = 0;
        int largestTree = 0;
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
    void step();
    void listenToVisits();
    QString act();
    void finish();
    QString runStateFault() const;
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

    Options m_options;
    std::mt19937 m_rng;
    SeededRandom m_random;
    MonkeyDialogs m_dialogs;
    std::unique_ptr<Quimbol> m_quimbol;
    TreeInvariants m_invariants;
    QPointer<FrmExec> m_heard; // the execution window whose visits hand out the quota
    int m_quota = 0;           // actions left before the walk's next visit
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
};
