#include "RunSession.h"

#include "BoardChoice.h"
#include "BoardSetup.h"
#include "BoardShrink.h"
#include "BoardsRunner.h"
#include "ConditionSentence.h"
#include "Coverage.h"
#include "Initialisations.h"
#include "Interpreter.h"
#include "Procedures.h"
#include "ProgramNode.h"
#include "ProgramTree.h"
#include "RunControl.h"
#include "RunRecording.h"
#include "RunStatus.h"
#include "SwappableRandom.h"
#include "TrialSettings.h"
#include "Trials.h"
#include "World.h"

#include <QFutureWatcher>
#include <QPointer>
#include <QtConcurrent>

#include <algorithm>

#include <utility>

struct RunSession::Private {
    Private(Procedures& p, const Services& s, std::function<Initialisations()> f,
            std::function<int()> speed)
        : procedures(p), placement(std::move(f)), random(s.random),
          world(random, s.dialogs, s.board, s.sensors), control(s.events, world.Arret()),
          interpreter(p, world, control, std::move(speed)), boards(p)
    {
    }
    Initialisations initialisations() const { return placement ? placement() : Initialisations(); }

    Procedures& procedures;
    std::function<Initialisations()> placement;
    // Declared in the order each needs the one before.
    // The board's draws: the program's own, or a tried board's seed for a replay.
    SwappableRandom random;
    World world;
    // Whether a walk goes on, and whether it is held: the state of a run in progress.
    RunControl control;
    Interpreter interpreter;
    // Last: destroyed first, waiting for its threads while the trees are still there.
    BoardsRunner boards;

    GoalJudge goal;
    std::function<std::optional<RunSession::TrialGoal>()> trialGoal;
    // The last run's end against that goal.
    std::optional<QString> verdict;
    bool judged = false;
    // The last run, visit by visit, for going back through it.
    RunRecording recording;
    // The past visit shown; 0 for the run as it stands.
    int shown = 0;
    // The world as the run left it, while a past visit is shown.
    World::State live;
    // "Continuer" from a past visit: the run is walked again, unseen, up to this one.
    int restartAt = 0;
    // The recording went with an edit of the program.
    bool recordingDropped = false;
    std::vector<QMetaObject::Connection> edits;
    // What ran of the program in the last run, trial or check.
    Coverage coverage;
    // "Plus petit plateau", searched on a thread of its own.
    QFutureWatcher<BoardShrink::Result> shrink;
    std::atomic<bool> shrinkCancel{false};
    bool shrinking = false;

    // The board shows a run, in progress or ended, rather than a new board.
    bool boardUsed = false;
    // The job in progress, kept to run it again when an end is taken back.
    BoardsJob job;
    std::function<void(const BoardsResult&)> done;
    // Boards cancelled by an end asked for, which was then taken back.
    bool cancelledByEnd = false;
    bool runAgain = false;
    TrialResult trialResult;
    QPointer<const BoardChoice> boardChoice;
    bool endRequested = false;
    // The job in progress is a trial.
    bool trial = false;
    bool frozen = false; // as last told to the registry
};

RunSession::RunSession(Procedures& procedures, const Services& services,
                       std::function<Initialisations()> placement, std::function<int()> speed,
                       QObject* parent)
    : QObject(parent),
      d(std::make_unique<Private>(procedures, services, std::move(placement), std::move(speed)))
{
    d->control.onChanged = [this] { changed(); };
    d->interpreter.setRecording(&d->recording);
    connect(&d->boards, &BoardsRunner::progressChanged, this, &RunSession::boardsProgress);
    connect(&d->boards, &BoardsRunner::finished, this, &RunSession::boardsFinished);
    connect(&d->shrink, &QFutureWatcher<BoardShrink::Result>::finished, this,
            &RunSession::shrinkFinished);
    // The bump's box is modal: the status says what happened while it is up.
    d->world.onBump = [this] { changed(); };
    // A board with robot, chest and sensors before anything runs.
    d->world.InitWindow();
    d->world.InitPrg(d->initialisations());
}

RunSession::~RunSession()
{
    abandonShrink();
    d->boards.abandon();
    if (d->frozen)
        d->procedures.setFrozen(false);
}

RunState RunSession::state() const
{
    const RunState walk = d->control.state();
    if (walk != RunState::Ready)
        return walk;
    return d->boardUsed ? RunState::Finished : RunState::Ready;
}

bool RunSession::boardsInProgress() const
{
    return d->boards.isRunning() || d->shrinking;
}

bool RunSession::shrinkBoard(const FixedBoard& start,
                             const std::function<bool(const BoardRun&)>& same, int cap,
                             const std::function<bool(const FixedBoard&)>& valid)
{
    if (runInProgress() || boardsInProgress())
        return false;
    d->shrinking = true;
    d->shrinkCancel = false;
    const Procedures& procedures = d->procedures;
    d->shrink.setFuture(QtConcurrent::run([&procedures, start, same, cap, valid, this] {
        return BoardShrink::shrink(procedures, start, same, cap, &d->shrinkCancel, valid);
    }));
    changed();
    return true;
}

void RunSession::cancelShrink()
{
    d->shrinkCancel = true;
}

void RunSession::abandonShrink()
{
    d->shrinkCancel = true;
    d->shrink.waitForFinished();
}

void RunSession::shrinkFinished()
{
    const BoardShrink::Result result = d->shrink.result();
    d->shrinking = false;
    changed();
    emit shrunk(result.board, result.cancelled);
}

bool RunSession::trialInProgress() const
{
    return boardsInProgress() && d->trial;
}

bool RunSession::frozen() const
{
    return runInProgress() || boardsInProgress();
}

void RunSession::setTrialGoal(std::function<std::optional<TrialGoal>()> goal)
{
    d->trialGoal = std::move(goal);
}

void RunSession::setGoalJudge(GoalJudge judge)
{
    d->goal = std::move(judge);
}

std::optional<QString> RunSession::goalVerdict() const
{
    return d->shown ? std::nullopt : d->verdict;
}

QString RunSession::status() const
{
    if (runInProgress() && d->world.bumped() && !d->shown)
        return RunStatus::ended(RunEnding::Bumped, d->control.steps());
    const std::optional<QString> verdict = goalVerdict();
    QString line = d->shown  ? RunStatus::pausedAt(d->shown, d->recording.last())
                   : verdict ? RunStatus::againstGoal(d->control.steps(), *verdict)
                             : RunStatus::of(state(), d->world, d->control.steps());
    if (const QString why = heldCondition(); !why.isEmpty())
        line = RunStatus::withCondition(line, why);
    const bool held = state() == RunState::Paused || state() == RunState::Finished;
    if (held && d->recording.first() > 1)
        line = RunStatus::withCondition(line, RunStatus::forgotten(d->recording.first() - 1));
    if (state() == RunState::Finished && d->recordingDropped)
        line = RunStatus::withCondition(line, RunStatus::recordingDropped());
    return line;
}

QString RunSession::heldCondition() const
{
    // Before its first visit a held run stands on nothing yet.
    const Interpreter::Visit at = visiting();
    if ((state() != RunState::Paused || d->control.steps() == 0) && !d->shown)
        return {};
    return at.node ? ConditionSentence::of(at.node->Text(), d->world.sensors(), at.turn)
                   : QString();
}

void RunSession::sensorsTouched()
{
    if (state() == RunState::Paused)
        emit heldChanged();
}

QString RunSession::heldValue() const
{
    const Interpreter::Visit at = visiting();
    if (((state() != RunState::Paused || d->control.steps() == 0) && !d->shown) || !at.node)
        return {};
    return ConditionSentence::value(at.node->Text(), d->world.sensors());
}

int RunSession::steps() const
{
    return d->control.steps();
}

World& RunSession::world()
{
    return d->world;
}

void RunSession::changed()
{
    // Judged once, as the run ends: the program may change afterwards (or be taken down),
    // the run's end does not.
    const bool finished = state() == RunState::Finished;
    if (!finished)
        d->verdict.reset();
    else if (!d->judged && !d->shown && d->goal &&
             RunStatus::endingOf(d->world) == RunEnding::Finished)
        d->verdict = d->goal(d->world, d->control.steps());
    d->judged = finished;
    // The registry mirrors the answer for the editors, which only refuse edits.
    if (frozen() != d->frozen) {
        d->frozen = frozen();
        d->procedures.setFrozen(d->frozen);
    }
    emit stateChanged();
}

void RunSession::run()
{
    walk(false);
}

void RunSession::step()
{
    // Forward through the visits recorded before any new one is walked.
    if (d->shown) {
        stepForward();
        return;
    }
    if (state() == RunState::Ready)
        walk(true);
    else if (runInProgress())
        d->control.step();
}

void RunSession::walk(bool held, int from)
{
    // One run at a time: the walk keeps the interface live, so a second click could
    // otherwise start a run inside the first. Only a new board is run, or the run the
    // board shows, again from its start.
    if ((state() != RunState::Ready && from == 0) || runInProgress() || boardsInProgress())
        return;
    d->boardUsed = true;
    watchEdits();
    do {
        if (from > 0) {
            // Walked again from the board as the run found it: it goes the same way.
            d->world.restore(d->recording.startState());
            d->world.Arret() = 0;
        }
        d->shown = 0;
        d->recordingDropped = false;
        d->recording.start(d->world);
        // The walk's end is told by the control, the state then Finished; the marks go after.
        d->control.run([this] { d->interpreter.Executer(0); }, held, std::max(from, 1));
        // "Continuer" from a past visit ended the walk to walk it again up to there.
        from = std::exchange(d->restartAt, 0);
        held = false;
    } while (from > 0);
    // What ran, from the visits recorded.
    VisitCounts counts;
    for (int v = d->recording.first(); v <= d->recording.last(); ++v) {
        const RunRecording::Visit& at = d->recording.visit(v);
        counts.add(at.numero, at.node);
    }
    setCoverage({&counts});
    if (m_observer)
        m_observer(0, nullptr);
    if (d->endRequested) {
        d->endRequested = false;
        emit ended();
    }
}

void RunSession::pauseOrContinue()
{
    // From a past visit the run goes on from there: what came after it is dropped.
    if (d->shown) {
        const int from = d->shown;
        if (runInProgress()) {
            d->restartAt = from;
            d->interpreter.abandon();
            d->control.stop();
        } else {
            walk(false, from);
        }
        return;
    }
    if (state() == RunState::Paused)
        d->control.resume();
    else if (state() == RunState::Running)
        d->control.pause();
}

void RunSession::stop()
{
    // Outside a run the flag would only spoil the next one.
    if (!runInProgress())
        return;
    // The run ends where it stands, not at a visit shown from its past.
    showLive();
    d->control.stop();
}

void RunSession::recommencer()
{
    if (runInProgress())
        return;
    if (d->boardChoice)
        d->boardChoice->setUp(d->world, d->initialisations());
    else
        Trials::drawBoard(d->world, d->initialisations());
    forgetRecording();
    d->boardUsed = false;
    changed();
}

void RunSession::setBoardChoice(const BoardChoice* choice)
{
    d->boardChoice = choice;
    if (choice && choice->fixedChosen() && state() == RunState::Ready && !boardsInProgress())
        recommencer();
}

bool RunSession::runOnBoards(const BoardsJob& job, std::function<void(const BoardsResult&)> done)
{
    if (runInProgress() || boardsInProgress())
        return false;
    d->job = job;
    d->done = std::move(done);
    d->cancelledByEnd = false;
    d->runAgain = false;
    d->boards.start(job);
    changed();
    return true;
}

void RunSession::cancelBoards()
{
    // Asked for by the pupil: whatever an end taken back would have run again stays given up.
    d->runAgain = false;
    d->cancelledByEnd = false;
    d->boards.cancel();
}

void RunSession::abandonBoards()
{
    abandonShrink();
    d->boards.abandon();
}

void RunSession::boardsFinished()
{
    const BoardsResult& result = d->boards.result();
    if (result.cancelled && d->runAgain) {
        // The end that cancelled them was taken back: the pupil still waits for them.
        d->runAgain = false;
        d->cancelledByEnd = false;
        d->boards.start(d->job);
        emit boardsProgress(0, d->job.boards);
        return;
    }
    const auto done = std::exchange(d->done, {});
    d->trial = false;
    if (!result.cancelled && d->job.countVisits) {
        std::vector<const VisitCounts*> boards;
        for (const BoardRun& board : result.boards)
            boards.push_back(&board.counts);
        setCoverage(boards);
    }
    changed();
    if (d->endRequested) {
        d->endRequested = false;
        emit ended();
        return;
    }
    if (done)
        done(result);
}

bool RunSession::tryOnBoards()
{
    if (runInProgress() || boardsInProgress())
        return false;
    TrialSettings settings;
    settings.placement = d->initialisations();
    settings.drawnOver = BoardSetup::of(d->world);
    settings.baseSeed = Trials::drawBaseSeed(d->random);
    if (d->trialGoal)
        if (const std::optional<TrialGoal> goal = d->trialGoal())
            settings.family = goal->family;
    return tryOn(settings);
}

bool RunSession::tryOnSameBoards()
{
    if (d->trialResult.boards == 0)
        return false;
    return tryOn(d->trialResult.settings);
}

bool RunSession::tryOn(const TrialSettings& settings)
{
    if (runInProgress() || boardsInProgress())
        return false;
    d->trial = true;
    d->trial = runOnBoards(Trials::job(settings), [this, settings](const BoardsResult& result) {
        if (result.cancelled)
            return;
        d->trialResult = TrialResult::of(settings, result.boards);
        if (d->trialGoal)
            if (const std::optional<TrialGoal> goal = d->trialGoal()) {
                if (goal->judge)
                    d->trialResult.judgeAgainst(goal->judge, goal->heading, result.boards,
                                                goal->partial);
                else
                    d->trialResult.heading = {goal->heading};
            }
        emit trialFinished();
    });
    return d->trial;
}

const TrialResult& RunSession::trialResult() const
{
    return d->trialResult;
}

void RunSession::replay(const TrialSettings& settings, quint64 seed)
{
    if (runInProgress() || boardsInProgress())
        return;
    Trials::replayBoard(d->world, d->random, settings, seed);
    forgetRecording();
    d->boardUsed = false;
    changed();
}

void RunSession::requestEnd()
{
    if (!runInProgress() && !trialInProgress()) {
        emit ended();
        return;
    }
    d->endRequested = true;
    d->runAgain = false;
    stop();
    if (trialInProgress()) {
        d->cancelledByEnd = true;
        d->boards.cancel();
    }
}

void RunSession::takeBackEnd()
{
    if (!d->endRequested)
        return;
    d->endRequested = false;
    if (d->cancelledByEnd && boardsInProgress())
        d->runAgain = true;
}

Interpreter::Visit RunSession::visiting() const
{
    if (d->shown) {
        const RunRecording::Visit& at = d->recording.visit(d->shown);
        return {at.numero, at.node, at.turn};
    }
    return d->interpreter.visiting();
}

int RunSession::firstRecorded() const
{
    return d->recording.first();
}

int RunSession::lastRecorded() const
{
    return d->recording.last();
}

bool RunSession::hasRecording() const
{
    const RunState s = state();
    return (s == RunState::Paused || s == RunState::Finished) && !d->recording.isEmpty() &&
           !boardsInProgress();
}

int RunSession::shownStep() const
{
    return d->shown ? d->shown : d->recording.last();
}

bool RunSession::showsPast() const
{
    return d->shown > 0;
}

bool RunSession::canStepBack() const
{
    // Finished, one step back shows the last visit held; held, the one before it.
    const int back = d->shown                        ? d->shown - 1
                     : state() == RunState::Finished ? d->recording.last()
                                                     : d->recording.last() - 1;
    return hasRecording() && back >= d->recording.first();
}

void RunSession::stepBack()
{
    if (!canStepBack())
        return;
    showPast(d->shown                        ? d->shown - 1
             : state() == RunState::Finished ? d->recording.last()
                                             : d->recording.last() - 1);
}

void RunSession::showStep(int number)
{
    if (!hasRecording())
        return;
    number = std::clamp(number, d->recording.first(), d->recording.last());
    // Held, the last visit is the run as it stands; finished, the last visit is shown held
    // only when asked for from the past.
    const bool live =
        number == d->recording.last() && (state() == RunState::Paused || d->shown == 0);
    live ? showLive() : showPast(number);
}

void RunSession::stepForward()
{
    const int next = d->shown + 1;
    if (next > d->recording.last() || (state() == RunState::Paused && next == d->recording.last()))
        showLive();
    else
        showPast(next);
}

void RunSession::showPast(int number)
{
    if (number == d->shown)
        return;
    if (!d->shown)
        d->live = d->world.state();
    d->shown = number;
    d->world.restore(d->recording.stateAt(number));
    changed();
}

void RunSession::showLive()
{
    if (!d->shown)
        return;
    d->world.restore(d->live);
    d->shown = 0;
    changed();
}

void RunSession::setRecorded(bool recorded)
{
    if (runInProgress())
        return;
    forgetRecording();
    d->interpreter.setRecording(recorded ? &d->recording : nullptr);
}

void RunSession::watchEdits()
{
    for (const QMetaObject::Connection& c : d->edits)
        disconnect(c);
    d->edits.clear();
    // The recording points into the trees: any change to them and it goes.
    for (int numero = 0; numero < d->procedures.count(); ++numero)
        if (ProgramTree* tree = d->procedures.tree(numero)) {
            const auto drop = [this] { programEdited(); };
            d->edits.push_back(connect(tree, &ProgramTree::nodeAboutToBeAdded, this, drop));
            d->edits.push_back(connect(tree, &ProgramTree::nodeAboutToBeRemoved, this, drop));
            d->edits.push_back(connect(tree, &ProgramTree::nodeChanged, this, drop));
            // A tree going away takes its window along: whoever shows the session hears of
            // it once that is over.
            d->edits.push_back(connect(tree, &QObject::destroyed, this, [this] {
                forgetRecording();
                d->coverage.clear();
                QMetaObject::invokeMethod(this, &RunSession::programEdited, Qt::QueuedConnection);
            }));
        }
}

void RunSession::programEdited()
{
    for (const QMetaObject::Connection& c : d->edits)
        disconnect(c);
    d->edits.clear();
    if (!d->coverage.isEmpty()) {
        d->coverage.clear();
        emit coverageChanged();
    }
    // "But atteint" was said of the program that ran: a changed one has earned nothing yet.
    const bool judged = d->verdict.has_value();
    d->verdict.reset();
    const bool recorded = !d->recording.isEmpty() && !runInProgress();
    dropRecording();
    if (judged && !recorded)
        changed();
}

void RunSession::setCoverage(const std::vector<const VisitCounts*>& boards)
{
    d->coverage.clear();
    for (const VisitCounts* counts : boards)
        d->coverage.addBoard(*counts);
    watchEdits();
    emit coverageChanged();
}

const Procedures& RunSession::procedures() const
{
    return d->procedures;
}

const Coverage& RunSession::coverage() const
{
    return d->coverage;
}

void RunSession::forgetRecording()
{
    if (d->shown)
        d->world.restore(d->live);
    d->shown = 0;
    d->recording.clear();
    d->recordingDropped = false;
}

void RunSession::dropRecording()
{
    if (d->recording.isEmpty() || runInProgress())
        return;
    forgetRecording();
    d->recordingDropped = state() == RunState::Finished;
    changed();
}

void RunSession::setVisitObserver(VisitObserver observer)
{
    m_observer = std::move(observer);
    d->interpreter.onVisit = m_observer;
}
