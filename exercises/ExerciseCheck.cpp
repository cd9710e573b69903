/*
 * Runs a program unseen on the boards of an exercise and judges each end against the goal. check()
 * first screens the tools used and stops there on a refusal; otherwise it draws the boards, hands
 * the distinct ones to BoardsRunner, gives each duplicate its twin's run and passes the lot to
 * judge(). Fixed boards take the first indices and random ones follow, an order that drawing,
 * labels and judging all rely on. Drawing depends only on the exercise and the index, so a board
 * can be drawn again and come out the same.
 */
#include "ExerciseCheck.h"

#include "BoardsRunner.h"
#include "Exercise.h"
#include "GoalCheck.h"
#include "HeadlessServices.h"
#include "LoadedProgram.h"
#include "NodeKind.h"
#include "Procedures.h"
#include "ProgramNode.h"
#include "ProgramTree.h"
#include "ProgramWords.h"
#include "SeededRandom.h"
#include "Sensors.h"
#include "ToolCheck.h"
#include "Trials.h"
#include "World.h"

#include <QCoreApplication>

#include <algorithm>
#include <memory>
#include <vector>

TrialFamily ExerciseCheck::trialFamily(const RandomFamily& family)
{
    return {family.placement, family.rowsMin, family.rowsMax, family.colsMin, family.colsMax};
}

int ExerciseCheck::stepCap(const Exercise& exercise)
{
    // The smallest limit wins: step rules of 50 and 30 give 30, while a single rule of 200000
    // leaves the cap at 100000.
    int cap = StepCap;
    for (const GoalRule& rule : exercise.goal)
        if (rule.kind == GoalRule::Kind::MaxSteps)
            cap = std::min(cap, rule.limit);
    return cap;
}

FixedBoard ExerciseCheck::boardAt(const Exercise& exercise, int index)
{
    if (index < exercise.boards.size())
        return exercise.boards[index].board;
    // An index past the fixed boards needs a random family, as it is read unchecked. With two
    // fixed boards, index 2 is the family's board 0, so adding a fixed board does not change what
    // the family draws.
    const RandomFamily& family = *exercise.random;
    SeededRandom random(Trials::boardSeed(family.seed, index - int(exercise.boards.size())));
    HeadlessServices unseen;
    World world(random, unseen, unseen, unseen);
    Trials::drawFamilyBoard(world, trialFamily(family));
    return world.setUpBoard();
}

namespace {

// Where a placement keyword may put a cell on a board of that size; any cell for "Hasard"
// and for a keyword the world does not know (it keeps the cell it had).
bool placedAs(const QString& keyword, QPoint cell, int cols, int rows)
{
    const bool north = cell.y() == 0, south = cell.y() == rows - 1;
    const bool west = cell.x() == 0, east = cell.x() == cols - 1;
    const struct {
        QLatin1String name;
        bool holds;
    } places[] = {{Words::BordNord, north},
                  {Words::BordSud, south},
                  {Words::BordEst, east},
                  {Words::BordOuest, west},
                  {Words::CoinNE, north && east},
                  {Words::CoinSE, south && east},
                  {Words::CoinSO, south && west},
                  {Words::CoinNO, north && west},
                  {Words::UnBord, north || south || east || west},
                  {Words::UnCoin, (north || south) && (east || west)}};
    for (const auto& place : places)
        if (keyword == place.name)
            return place.holds;
    return true;
}

} // namespace

bool ExerciseCheck::fitsFamily(const RandomFamily& family, const FixedBoard& board)
{
    // The bounds are inclusive. The robot's heading is not compared, only its cell.
    if (board.rows < family.rowsMin || board.rows > family.rowsMax || board.cols < family.colsMin ||
        board.cols > family.colsMax)
        return false;
    if (!placedAs(family.placement.robotPosition, board.robot, board.cols, board.rows))
        return false;
    // A board without a chest fits whatever the chest's keyword says.
    return !board.tresor ||
           placedAs(family.placement.tresorPosition, *board.tresor, board.cols, board.rows);
}

QString ExerciseCheck::boardLabel(const Exercise& exercise, int index)
{
    QString role = QCoreApplication::translate("ExerciseCheck", "au hasard");
    if (index < exercise.boards.size())
        role = exercise.boards[index].role == ExerciseBoard::Role::Example
                   ? QCoreApplication::translate("ExerciseCheck", "exemple")
                   : QCoreApplication::translate("ExerciseCheck", "caché");
    return QCoreApplication::translate("ExerciseCheck", "Plateau %1 (%2)").arg(index + 1).arg(role);
}

int ExerciseCheck::instructionCount(const Procedures& procedures)
{
    int count = 0;
    for (int n = 0; n < procedures.count(); ++n) {
        const ProgramTree* tree = procedures.tree(n);
        // A procedure without a tree adds nothing.
        if (!tree)
            continue;
        // Items are numbered from 1, so Count() itself is the last index.
        for (int i = 1; i <= tree->Count(); ++i)
            switch (kindOf(*tree->Item(i))) {
            case NodeKind::Action:
            case NodeKind::Call:
            case NodeKind::Si:
            case NodeKind::Tq:
                ++count;
                break;
            default:
                break;
            }
    }
    return count;
}

BoardsJob ExerciseCheck::job(const Exercise& exercise, int threads)
{
    // Every board drawn before the job starts: the workers only place them.
    auto boards = std::make_shared<std::vector<FixedBoard>>();
    // The boards are shared with the setUp function, which holds its own reference: the job is
    // returned and run after this function has ended.
    for (int i = 0; i < exercise.boardCount(); ++i)
        boards->push_back(boardAt(exercise, i));
    BoardsJob job;
    job.boards = exercise.boardCount();
    job.cap = stepCap(exercise);
    job.threads = threads;
    job.setUp = [boards](World& world, int index) { world.setUp((*boards)[size_t(index)]); };
    return job;
}

RunEnd ExerciseCheck::endOf(const BoardRun& run)
{
    RunEnd end;
    switch (run.ending) {
    case BoardEnding::Fin:
        end.outcome = RunEnd::Outcome::Fin;
        break;
    case BoardEnding::Bump:
        end.outcome = RunEnd::Outcome::Bump;
        break;
    case BoardEnding::Cap:
        end.outcome = RunEnd::Outcome::Cap;
        break;
    }
    // The visits made on the board are the steps that a step rule limits.
    end.steps = run.visits;
    end.robot = QPoint(run.end.xRobot, run.end.yRobot);
    end.direction = run.end.direction;
    end.sensors = run.sensors;
    end.marques = run.marks;
    return end;
}

RunEnd ExerciseCheck::endOn(const World& world, int steps)
{
    // The outcome is not set here, so RunEnd's default stands; call this only for a run that
    // reached FIN.
    RunEnd end;
    end.steps = steps;
    end.robot = QPoint(world.XRobot(), world.YRobot());
    end.direction = world.Direction();
    for (int sensor = 0; sensor < Sensors::count; ++sensor)
        end.sensors[size_t(sensor)] = world.sense(sensor);
    // Scanning row by row gives the marks in row then column order, the order in which a board's
    // finalMarks are kept.
    for (int y = 0; y < world.Rows(); ++y)
        for (int x = 0; x < world.Cols(); ++x)
            if (world.marque(x, y))
                end.marques << QPoint(x, y);
    return end;
}

CheckResult ExerciseCheck::judge(const Exercise& exercise, const BoardsResult& result,
                                 int instructions)
{
    CheckResult check;
    check.cancelled = result.cancelled;
    // A cancelled check carries no board at all, so a partial result cannot be read as a verdict.
    if (result.cancelled)
        return check;
    for (const BoardRun& run : result.boards) {
        BoardCheck board;
        board.board = run.index;
        board.label = boardLabel(exercise, run.index);
        // The size test comes first because a random board's index lies past the fixed ones; such
        // a board is never marked hidden.
        board.hidden = run.index < exercise.boards.size() &&
                       exercise.boards[run.index].role == ExerciseBoard::Role::Hidden;
        board.end = endOf(run);
        // The run's index goes along because the goal may depend on the board, by its arrival cell
        // or final marks. The instruction count belongs to the program and is the same for each
        // board.
        board.failure = GoalCheck::firstFailure(exercise, run.index, board.end, instructions);
        check.boards << board;
    }
    return check;
}

CheckResult ExerciseCheck::screen(const Procedures& procedures, const QStringList& names,
                                  const Exercise& exercise)
{
    CheckResult said;
    said.refusal = ToolCheck::firstForbidden(procedures, names, exercise.allowed);
    said.notes = ToolCheck::unknownTests(procedures);
    return said;
}

CheckResult ExerciseCheck::check(const LoadedProgram& program, const Exercise& exercise,
                                 int threads, const std::atomic<bool>* cancel)
{
    return check(program.procedures(), program.names(), exercise, threads, cancel);
}

CheckResult ExerciseCheck::check(const Procedures& procedures, const QStringList& names,
                                 const Exercise& exercise, int threads,
                                 const std::atomic<bool>* cancel)
{
    const CheckResult said = screen(procedures, names, exercise);
    // The refused result keeps its notes but has no boards.
    if (!said.refusal.isEmpty())
        return said;
    // Kept whole beside the shortened job made below, since its setUp still places a board by its
    // number in the exercise.
    const BoardsJob all = job(exercise, threads);
    // The walk depends on the board alone: a board drawn twice is run once, and its end
    // told for both.
    std::vector<FixedBoard> drawn;
    std::vector<int> first;    // each board's first equal board, the one that is run
    std::vector<int> distinct; // the boards that are run
    for (int i = 0; i < exercise.boardCount(); ++i) {
        drawn.push_back(boardAt(exercise, i));
        // The search leaves out the board just added. When no earlier one is equal, find returns
        // end() - 1, which is that board itself, so its first index is its own. Boards A, B, A
        // give first = 0, 1, 0 and distinct = 0, 1.
        const auto same = std::find(drawn.begin(), drawn.end() - 1, drawn.back());
        first.push_back(int(same - drawn.begin()));
        if (first.back() == i)
            distinct.push_back(i);
    }
    BoardsJob runs = all;
    runs.boards = int(distinct.size());
    // The runner counts 0, 1, 2… over the distinct boards, and this turns its number back into the
    // exercise's. With boards A, A, B, run 1 places board 2. Capturing by reference holds because
    // runAll() is called while these locals are alive.
    runs.setUp = [&](World& world, int index) { all.setUp(world, distinct[size_t(index)]); };
    BoardsResult result = BoardsRunner::runAll(procedures, runs, cancel);
    // A cancelled result is left as it came: it may lack runs, and judge() does not look at them.
    if (!result.cancelled) {
        std::vector<BoardRun> boards;
        for (int i = 0; i < exercise.boardCount(); ++i) {
            // Finds which run stands for board i. For A, B, A, board 2 has first = 0 and takes a
            // copy of run 0.
            const auto run = std::find(distinct.begin(), distinct.end(), first[size_t(i)]);
            boards.push_back(result.boards[size_t(run - distinct.begin())]);
            // The copy must bear its own number: twin boards may have different roles or arrival
            // cells, and judge() looks these up by index.
            boards.back().index = i;
        }
        result.boards = std::move(boards);
    }
    CheckResult judged = judge(exercise, result, instructionCount(procedures));
    // judge() starts from a fresh result, so the notes from the screening are put back afterwards.
    judged.notes = said.notes;
    return judged;
}
