#include "TrialRunner.h"

#include "Trials.h"

#include <QFutureWatcher>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <atomic>
#include <vector>

struct TrialRunner::Private {
    const Procedures& procedures;
    TrialSettings settings;
    // Each worker writes only its own board; read once every worker is done.
    std::vector<TrialBoard> boards;
    std::atomic<bool> cancelled{false};
    TrialResult result;
    // From start() until finished() is emitted; the future ends a little before.
    bool running = false;
    QFutureWatcher<void> watcher;
    // Last, so that it is destroyed first, waiting for its threads while the boards
    // and the flag they use are still there.
    QThreadPool pool;

    explicit Private(const Procedures& p) : procedures(p) {}
};

TrialRunner::TrialRunner(const Procedures& procedures, QObject* parent)
    : QObject(parent), d(std::make_unique<Private>(procedures))
{
    connect(&d->watcher, &QFutureWatcher<void>::progressValueChanged, this,
            [this](int done) { emit progressChanged(done, int(d->boards.size())); });
    connect(&d->watcher, &QFutureWatcher<void>::finished, this, [this] {
        if (d->cancelled) {
            d->result = TrialResult();
            d->result.settings = d->settings;
            d->result.cancelled = true;
        } else {
            d->result = TrialResult::of(d->settings, d->boards);
        }
        d->running = false;
        emit finished();
    });
}

TrialRunner::~TrialRunner()
{
    cancel();
    d->pool.waitForDone();
}

bool TrialRunner::start(const TrialSettings& settings)
{
    if (isRunning())
        return false;
    // A cancelled trial's last boards may still be ending their run.
    d->pool.waitForDone();
    d->running = true;
    d->settings = settings;
    d->cancelled = false;
    d->boards.assign(size_t(std::max(0, settings.boards)), TrialBoard());
    for (size_t i = 0; i < d->boards.size(); ++i)
        d->boards[i].seed = Trials::boardSeed(settings.baseSeed, int(i));
    d->pool.setMaxThreadCount(settings.threads > 0 ? settings.threads
                                                   : QThread::idealThreadCount());
    d->watcher.setFuture(QtConcurrent::map(&d->pool, d->boards, [this](TrialBoard& board) {
        board = Trials::tryBoard(d->procedures, d->settings, board.seed, &d->cancelled);
    }));
    return true;
}

void TrialRunner::cancel()
{
    if (!isRunning())
        return;
    d->cancelled = true;
    d->watcher.cancel();
}

void TrialRunner::abandon()
{
    cancel();
    d->pool.waitForDone();
}

bool TrialRunner::isRunning() const
{
    return d->running;
}

const TrialResult& TrialRunner::result() const
{
    return d->result;
}
