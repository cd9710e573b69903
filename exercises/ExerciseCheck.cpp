#include "ExerciseCheck.h"

#include "Exercise.h"
#include "GoalCheck.h"
#include "HeadlessServices.h"
#include "Interpreter.h"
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
    // A fixed board draws nothing; a robot that draws would be a fault, so the draws are
    // seeded all the same.
    SeededRandom random(0);
    HeadlessServices unseen;
    World world(random, unseen, unseen, unseen);
    world.setUp(board);

    Interpreter interpreter(procedures, world, unseen, [] { return 0; });
    int visits = 0;
    qint16 lastNumero = 0;
    const ProgramNode* last = nullptr;
    bool cancelled = false;
    interpreter.onVisit = [&](qint16 numero, ProgramNode* node) {
        lastNumero = numero;
        last = node;
        ++visits;
        if (cancel && cancel->load(std::memory_order_relaxed)) {
            cancelled = true;
            world.Arret() = -1;
        }
        // The node reported is still carried out; the run ends at the next visit.
        if (visits >= cap)
            world.Arret() = -1;
    };
    interpreter.Executer(0);

    RunEnd end;
    end.steps = visits;
    const bool atFin = last && lastNumero == 0 && kindOf(*last) == NodeKind::Fin;
    if (world.bumped())
        end.outcome = RunEnd::Outcome::Bump;
    else if (atFin || !last)
        end.outcome = RunEnd::Outcome::Fin; // FIN, even as the last visit allowed; or empty
    else if (cancelled)
        end.outcome = RunEnd::Outcome::Cancelled;
    else
        end.outcome = RunEnd::Outcome::Cap;
    end.robot = QPoint(world.XRobot(), world.YRobot());
    end.direction = world.Direction();
    end.sensors = {world.DevantMarque(), world.SurMarque(), world.DevantTresor(),
                   world.DevantMur()};
    for (int y = 0; y < world.Rows(); ++y)
        for (int x = 0; x < world.Cols(); ++x)
            if (world.marque(x, y))
                end.marques << QPoint(x, y);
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
