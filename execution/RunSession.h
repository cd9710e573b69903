#pragma once

#include "BoardsJob.h"
#include "Interpreter.h"
#include "RunState.h"
#include "TrialResult.h"
#include "TrialSettings.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class BoardChoice;
struct BoardRun;
struct FixedBoard;
class Coverage;
class VisitCounts;
class BoardView;
class Dialogs;
class EventPump;
class Procedures;
class ProgramNode;
class Random;
class SensorBoxes;
class World;
struct Initialisations;
struct TrialSettings;

// The one owner of a run: the robot's world, pause and step, the interpreter, and the
// boards run in the background. Whatever shows a run (the execution window's buttons and
// status line, the editors' lock, the frame's menus) reads it here and follows stateChanged;
// nothing else keeps a copy. Knows no widget: the board, the sensor boxes and the events
// come in through their interfaces.
//
// Its kinds of work:
//  - a run: the main program walked live on the world, at the slider's speed (run()), or
//    held at its first visit ("Pas à pas" while ready, step()); pause, step and stop act on it;
//  - many boards (runOnBoards): a BoardsJob, the main program run unseen on N boards at once
//    on worker threads, one BoardRun a board, in board order, with the world each run left;
//    the caller's `done` gets them. "Essayer sur 100 plateaux" (tryOnBoards) is one such job;
//    checking a program against an exercise's boards is another: give the job the
//    exercise's boards as setUp, judge each BoardRun's `end` in `done`.
// One kind at a time: while one goes on, the others are refused. During either, the trees
// are frozen (frozen(), mirrored in the registry of procedures for the editors).
class RunSession : public QObject {
    Q_OBJECT
public:
    struct Services {
        Random& random;   // the program's draws; a replay swaps in a board's seed
        Dialogs& dialogs; // the world's message on a bump
        BoardView& board; // where the world draws
        SensorBoxes& sensors;
        EventPump& events; // handles events and paces a run's visits
    };

    // placement: the main program's Initialisations, read at every new board. speed: the
    // slider, 0 to 10, read at every visit.
    RunSession(Procedures& procedures, const Services& services,
               std::function<Initialisations()> placement, std::function<int()> speed,
               QObject* parent = nullptr);
    // Gives up the boards in progress, waiting for their threads. A run cannot be walking:
    // it holds its window's stack frame.
    ~RunSession() override;

    // Ready (a new board), Running, Paused, or Finished (the board as a run left it). Boards
    // run in the background do not change it.
    RunState state() const;
    bool runInProgress() const { return ::runInProgress(state()); }
    bool boardsInProgress() const;
    // Boards of "Essayer sur 100 plateaux" are being run.
    bool trialInProgress() const;
    // The trees must be kept still: a run in progress, or boards being run.
    bool frozen() const;
    // The status line: "Prêt", "En cours…", "En pause — étape 12",
    // "Terminé en 38 étapes — le robot a avancé de 10 cases"…
    QString status() const;
    // Held on an SI or a TQ: why its condition goes the way it does, as the status line
    // says it after the step ("SI Devant Mur : vrai."); its value alone, "vrai" or "faux",
    // as shown beside its row. Empty otherwise.
    QString heldCondition() const;
    // Whether a run that reached FIN met a goal there: nothing when the board is no task's;
    // empty when met; else what is missing, in the words of the task's check.
    using GoalJudge = std::function<std::optional<QString>(const World& world, int steps)>;
    void setGoalJudge(GoalJudge judge);
    // What a trial does for a task: the boards of its kind, if it has them, what is said
    // above the counts, and what failed on a board (empty when its goal held).
    struct TrialGoal {
        std::optional<TrialFamily> family;
        QString heading;
        // None when these boards cannot tell the goal: the heading alone is said.
        std::function<QString(const BoardRun&)> judge;
        // Part of the goal cannot be told on these boards: what failed is true, a board
        // where nothing failed is no success.
        bool partial = false;
    };
    // Asked at each trial; nothing when no task is open.
    void setTrialGoal(std::function<std::optional<TrialGoal>()> goal);
    // The finished run's end told against that goal; nothing when there is none to tell.
    std::optional<QString> goalVerdict() const;
    QString heldValue() const;
    // The visits of the run in progress, or of the last one.
    int steps() const;
    World& world();

    // "Executer": walks the main program and returns once it has ended. Refused during any
    // work, and on a finished board.
    void run();
    // "Pas à pas": a run held at its first visit when ready, one more visit when held; from
    // a past visit shown, the next recorded one.
    void step();
    // "Pause" / "Continuer"; from a past visit shown, the run goes on from that visit, what
    // was recorded after it dropped.
    void pauseOrContinue();

    // The last run, recorded visit by visit, while it is held or ended: its visits from
    // firstRecorded() (1 until the oldest are forgotten) to lastRecorded().
    bool hasRecording() const;
    int firstRecorded() const;
    int lastRecorded() const;
    // The visit the board shows: a past one, or the last one.
    int shownStep() const;
    bool showsPast() const;
    // "Pas en arrière": the board, the boxes, the mark and the status line as they were at
    // the visit before the one shown.
    bool canStepBack() const;
    void stepBack();
    // The timeline: that recorded visit shown; the last one, the run as it stands.
    void showStep(int number);
    // What ran of the program in the last run, trial or check, board by board; emptied by
    // any edit of the program.
    const Coverage& coverage() const;
    const Procedures& procedures() const;

    // "Plus petit plateau": searched on a thread of its own from that board, for the smallest
    // on which the main program still fails as `same` says; shrunk() follows, cancelled or
    // not. Boards are then in progress: the trees stay still. Refused during any work.
    // valid, when set, says which smaller boards may be tried.
    bool shrinkBoard(const FixedBoard& start, const std::function<bool(const BoardRun&)>& same,
                     int cap, const std::function<bool(const FixedBoard&)>& valid = {});
    void cancelShrink();

    // Whether the next runs are recorded (they are): off only to measure what it costs.
    void setRecorded(bool recorded);
    // "Stop": the run ends at its next visit.
    void stop();
    // "Recommencer": a new board, ready to run: the fixed one when chosen, else one drawn
    // from the main program's Initialisations.
    void recommencer();
    // Which board set-up and "Recommencer" draw. A fixed board chosen is drawn at once when
    // the session is ready.
    void setBoardChoice(const BoardChoice* choice);

    // Starts a job; refused, returning false, during any work. done is told once the job
    // is over, cancelled or not, after stateChanged.
    bool runOnBoards(const BoardsJob& job, std::function<void(const BoardsResult&)> done);
    // The boards still running end at their next visit; done follows, cancelled.
    void cancelBoards();
    // Cancels and waits until no thread reads the trees: before the trees go away.
    void abandonBoards();

    // "Essayer sur 100 plateaux": the main program on 100 new boards drawn as "Recommencer"
    // draws them; trialFinished() once they are all tried, and nothing when cancelled.
    bool tryOnBoards();
    // "Essayer sur les mêmes plateaux": the boards of the last trial again, their seeds
    // kept, so that a fix is checked on the same set. Refused before any trial.
    bool tryOnSameBoards();
    const TrialResult& trialResult() const;
    // Draws again, on the world, the board of that seed of a trial made with settings,
    // ready to run. Refused during any work.
    void replay(const TrialSettings& settings, quint64 seed);

    // The work a window shows ends as soon as it can (a run stops, a trial is cancelled);
    // ended() follows once neither goes on, at once when neither did. Other boards, a
    // check's, go on.
    void requestEnd();
    // An end asked for is taken back before it came: the run goes on stopping, but a trial
    // cancelled by it is run again from the start, with the same boards, to the same result.
    void takeBackEnd();

    // Where the run in progress is: its procedure and the node it visits; none outside a
    // run. The running mark reads it once a frame, and whenever the state changes.
    Interpreter::Visit visiting() const;

    // Told of every visited node, with its procedure's number, millions of times a second
    // at full speed, then (0, nullptr) once a run has ended: for tests and tools that follow
    // each visit; empty to tell no one.
    using VisitObserver = std::function<void(qint16 numero, ProgramNode* node)>;
    void setVisitObserver(VisitObserver observer);
    const VisitObserver& visitObserver() const { return m_observer; }

    // The pupil ticked or cleared a sensor box: held, the condition may go the other way.
    void sensorsTouched();

signals:
    // state(), boardsInProgress(), frozen() or status() changed.
    void stateChanged();
    // Held, what the held condition says changed without a step: status() and heldValue().
    void heldChanged();
    // The search of shrinkBoard() is over: the smallest board found (the start when none).
    void shrunk(const FixedBoard& board, bool cancelled);
    // coverage() changed: a run, a trial or a check ended, or the program was edited.
    void coverageChanged();
    // Boards run so far in the job in progress: at most a few times a second, and at its end.
    void boardsProgress(int done, int total);
    // A trial's result is ready in trialResult().
    void trialFinished();
    // The end asked for has come: neither a run nor a trial goes on any more.
    void ended();

private:
    // from: walked again unseen up to that visit, then on from there; 0 for a new run.
    void walk(bool held, int from = 0);
    void watchEdits();
    void stepForward();
    void showPast(int number);
    void showLive();
    // The recording goes, the board back as the run left it.
    void forgetRecording();
    // The program was edited: the recording goes, and the status line says so.
    void dropRecording();
    // The program was edited: what was recorded of it and what ran of it go.
    void programEdited();
    void setCoverage(const std::vector<const VisitCounts*>& boards);
    void shrinkFinished();
    // Cancels the search and waits for its thread: before the trees go away.
    void abandonShrink();
    void changed();
    void boardsFinished();
    bool tryOn(const TrialSettings& settings);

    struct Private;
    const std::unique_ptr<Private> d;
    VisitObserver m_observer;
};
