/*
 * Runs the main program on many boards, each with its own world, random source and interpreter, so
 * that workers share only the procedures, the job and the cancel flag. runBoard() does one board
 * from set-up to readings; runAll() maps it over a private pool and blocks, while start() does the
 * same in the background and reports through a future watcher. A cancelled job gives no boards,
 * even those already finished.
 */
#include "BoardsRunner.h"

#include "HeadlessServices.h"
#include "Interpreter.h"
#include "NodeKind.h"
#include "ProgramNode.h"
#include "SeededRandom.h"
#include "World.h"

#include <QFutureWatcher>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>

namespace {

// Each run carries its index beforehand, since a worker is handed only the element it must fill.
std::vector<BoardRun> boardsOf(const BoardsJob& job)
{
    std::vector<BoardRun> boards(size_t(std::max(0, job.boards)));
    for (size_t i = 0; i < boards.size(); ++i)
        boards[i].index = int(i);
    return boards;
}

int threadsOf(const BoardsJob& job)
{
    return job.threads > 0 ? job.threads : QThread::idealThreadCount();
}

} // namespace

BoardRun BoardsRunner::runBoard(const Procedures& procedures, const BoardsJob& job, int index,
                                const std::atomic<bool>* cancel)
{
    BoardRun board;
    board.index = index;
    board.seed = job.seed ? job.seed(index) : 0;
    SeededRandom random(board.seed);
    HeadlessServices unseen;
    World world(random, unseen, unseen, unseen);
    if (job.setUp)
        job.setUp(world, index);
    board.start = BoardSetup::of(world);

    Interpreter interpreter(procedures, world, unseen, [] { return 0; });
    int visits = 0;
    qint16 lastNumero = 0;
    const ProgramNode* last = nullptr;
    const bool counting = job.countVisits;
    // Called at each visit. Keeps the last node for judging the ending, and asks the world to stop
    // once the cap is reached or the job cancelled. With a cap of 3, the third node is still
    // carried out.
    interpreter.onVisit = [&](qint16 numero, ProgramNode* node) {
        lastNumero = numero;
        last = node;
        if (counting)
            board.counts.add(numero, node);
        // The node reported is still carried out; the run ends at the next visit.
        if (++visits >= job.cap || (cancel && cancel->load(std::memory_order_relaxed)))
            world.Arret() = -1;
    };
    interpreter.Executer(0);

    // The order matters: a bump wins over everything, and a FIN reached on the very last visit
    // allowed counts as arrived, not as capped. Only a FIN in procedure 0, the main program,
    // qualifies.
    if (world.bumped())
        board.ending = BoardEnding::Bump;
    else if (last && lastNumero == 0 && kindOf(*last) == NodeKind::Fin)
        board.ending = BoardEnding::Fin; // even when FIN was the last visit allowed
    else if (visits >= job.cap)
        board.ending = BoardEnding::Cap;
    else
        board.ending = BoardEnding::Fin; // an empty program, or a walk that lost its way
    board.visits = visits;
    board.end = BoardSetup::of(world);
    // Facing the chest when bumped or capped does not count.
    board.tresor = board.ending == BoardEnding::Fin && world.DevantTresor() != 0;
    for (int y = 0; y < world.Rows(); ++y)
        for (int x = 0; x < world.Cols(); ++x)
            if (world.marque(x, y))
                board.marks << QPoint(x, y);
    for (int sensor = 0; sensor < Sensors::count; ++sensor)
        board.sensors[size_t(sensor)] = world.sense(sensor);
    return board;
}

BoardsResult BoardsRunner::runAll(const Procedures& procedures, const BoardsJob& job,
                                  const std::atomic<bool>* cancel)
{
    BoardsResult result;
    result.boards = boardsOf(job);
    QThreadPool pool;
    pool.setMaxThreadCount(threadsOf(job));
    QtConcurrent::blockingMap(&pool, result.boards, [&](BoardRun& board) {
        board = runBoard(procedures, job, board.index, cancel);
    });
    // The boards stopped halfway look like ordinary runs, so the whole set is dropped.
    if (cancel && cancel->load()) {
        result.boards.clear();
        result.cancelled = true;
    }
    return result;
}

struct BoardsRunner::Private {
    // Held by reference: the procedures must outlive the runner and stay unchanged while a job
    // runs.
    const Procedures& procedures;
    BoardsJob job;
    // Each worker writes only its own board; read once every worker is done.
    std::vector<BoardRun> boards;
    std::atomic<bool> cancelled{false};
    BoardsResult result;
    // From start() until finished() is emitted; the future ends a little before.
    bool running = false;
    QFutureWatcher<void> watcher;
    // Last, so that it is destroyed first, waiting for its threads while the boards
    // and the flag they use are still there.
    QThreadPool pool;

    explicit Private(const Procedures& p) : procedures(p) {}
};

BoardsRunner::BoardsRunner(const Procedures& procedures, QObject* parent)
    : QObject(parent), d(std::make_unique<Private>(procedures))
{
    connect(&d->watcher, &QFutureWatcher<void>::progressValueChanged, this,
            [this](int done) { emit progressChanged(done, std::max(0, d->job.boards)); });
    connect(&d->watcher, &QFutureWatcher<void>::finished, this, [this] {
        // The flag is looked at here, so a cancel arriving after the last board but before this
        // call still empties the result.
        d->result = BoardsResult();
        if (d->cancelled)
            d->result.cancelled = true;
        else
            d->result.boards = std::move(d->boards);
        d->boards.clear();
        // Cleared before the signal, so that a slot of finished() may start the next job.
        d->running = false;
        emit finished();
    });
}

BoardsRunner::~BoardsRunner()
{
    // Makes the running boards stop at their next visit, which keeps the wait short.
    cancel();
    d->pool.waitForDone();
}

bool BoardsRunner::start(const BoardsJob& job)
{
    if (isRunning())
        return false;
    // A cancelled job's last boards may still be ending their run.
    d->pool.waitForDone();
    d->running = true;
    d->job = job;
    d->cancelled = false;
    d->boards = boardsOf(job);
    d->pool.setMaxThreadCount(threadsOf(job));
    // Started last: the workers read the job, the flag and the boards as soon as they are mapped.
    d->watcher.setFuture(QtConcurrent::map(&d->pool, d->boards, [this](BoardRun& board) {
        board = runBoard(d->procedures, d->job, board.index, &d->cancelled);
    }));
    return true;
}

void BoardsRunner::cancel()
{
    if (!isRunning())
        return;
    // The flag stops boards under way; the watcher's cancel keeps waiting ones from beginning. The
    // runner still counts as running until finished() is emitted.
    d->cancelled = true;
    d->watcher.cancel();
}

void BoardsRunner::abandon()
{
    // On return no worker reads the procedures any more, though finished() may still be to come.
    cancel();
    d->pool.waitForDone();
}

bool BoardsRunner::isRunning() const
{
    return d->running;
}

const BoardsResult& BoardsRunner::result() const
{
    // Keeps the previous job's result until the next one finishes.
    return d->result;
}
