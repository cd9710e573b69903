#include "ExerciseCheck.h"

#include "BoardsRunner.h"
#include "Exercise.h"
#include "GoalCheck.h"
#include "HeadlessServices.h"
#include "NodeKind.h"
#include "Procedures.h"
#include "ProgramNode.h"
#include "ProgramTree.h"
#include "SeededRandom.h"
#include "Trials.h"
#include "World.h"

#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>

#include <vector>

FixedBoard ExerciseCheck::boardAt(const Exercise& exercise, int index)
{
    if (index < exercise.boards.size())
        return exercise.boards[index].board;
    const RandomFamily& family = *exercise.random;
    SeededRandom random(Trials::boardSeed(family.seed, index - int(exercise.boards.size())));
    const int rows = family.rowsMin + int((family.rowsMax - family.rowsMin + 1) * random.next());
    const int cols = family.colsMin + int((family.colsMax - family.colsMin + 1) * random.next());
    HeadlessServices unseen;
    World world(random, unseen, unseen, unseen);
    world.setUp(FixedBoard::empty(rows, cols));
    world.InitPrg(family.placement);
    return world.setUpBoard();
}

QString ExerciseCheck::boardLabel(const Exercise& exercise, int index)
{
    QString role = QStringLiteral("au hasard");
    if (index < exercise.boards.size())
        role = exercise.boards[index].role == ExerciseBoard::Role::Exemple
                   ? QStringLiteral("exemple")
                   : QStringLiteral("caché");
    return QStringLiteral("Plateau %1 (%2)").arg(index + 1).arg(role);
}

int ExerciseCheck::instructionCount(const Procedures& procedures)
{
    int count = 0;
    for (int n = 0; n < procedures.count(); ++n) {
        const ProgramTree* tree = procedures.tree(n);
        if (!tree)
            continue;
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

RunEnd ExerciseCheck::runOn(const Procedures& procedures, const FixedBoard& board, int cap,
                            const std::atomic<bool>* cancel)
{
    // One board of a job of the run's owner: a fixed board draws nothing; a robot that draws
    // would be a fault, so the draws are seeded all the same.
    RunEnd end;
    BoardsJob job;
    job.boards = 1;
    job.cap = cap;
    job.seed = [](int) { return quint64(0); };
    job.setUp = [&board](World& world, int) { world.setUp(board); };
    job.atEnd = [&end](const World& world, int) {
        end.robot = QPoint(world.XRobot(), world.YRobot());
        end.direction = world.Direction();
        end.sensors = {world.DevantMarque(), world.SurMarque(), world.DevantTresor(),
                       world.DevantMur()};
        for (int y = 0; y < world.Rows(); ++y)
            for (int x = 0; x < world.Cols(); ++x)
                if (world.marque(x, y))
                    end.marques << QPoint(x, y);
    };
    const BoardRun run = BoardsRunner::runBoard(procedures, job, 0, cancel);
    end.steps = run.visits;
    if (run.ending == BoardEnding::Bump)
        end.outcome = RunEnd::Outcome::Bump;
    else if (run.atFin || run.visits == 0)
        end.outcome = RunEnd::Outcome::Fin; // FIN, even as the last visit allowed; or empty
    else if (run.cancelled)
        end.outcome = RunEnd::Outcome::Cancelled;
    else
        end.outcome = RunEnd::Outcome::Cap;
    return end;
}

BoardCheck ExerciseCheck::checkBoard(const Procedures& procedures, const Exercise& exercise,
                                     int index, int instructions, const std::atomic<bool>* cancel)
{
    BoardCheck check;
    check.board = index;
    check.label = boardLabel(exercise, index);
    check.end = runOn(procedures, boardAt(exercise, index), StepCap, cancel);
    check.failure = GoalCheck::firstFailure(exercise, index, check.end, instructions);
    return check;
}

CheckResult ExerciseCheck::check(const Procedures& procedures, const Exercise& exercise,
                                 int threads)
{
    const int instructions = instructionCount(procedures);
    std::vector<BoardCheck> boards(size_t(exercise.boardCount()));
    for (size_t i = 0; i < boards.size(); ++i)
        boards[i].board = int(i);
    QThreadPool pool;
    pool.setMaxThreadCount(threads > 0 ? threads : QThread::idealThreadCount());
    QtConcurrent::blockingMap(&pool, boards, [&](BoardCheck& board) {
        board = checkBoard(procedures, exercise, board.board, instructions);
    });
    CheckResult result;
    result.boards = QList<BoardCheck>(boards.begin(), boards.end());
    return result;
}
