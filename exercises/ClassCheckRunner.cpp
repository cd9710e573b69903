/*
 * Runs a class check on a single background thread and brings its result back to the runner's own
 * thread. start() launches the check, progress and the end arrive through the event loop, and the
 * results are set just before finished() is emitted. The only state the two threads share is the
 * atomic cancel flag.
 */
#include "ClassCheckRunner.h"

#include "ClassCheck.h"

#include <QFutureWatcher>
#include <QPointer>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <atomic>

struct ClassCheckRunner::Private {
    std::atomic<bool> cancel{false};
    QList<PupilResult> results;
    bool cancelled = false;
    bool running = false;
    QFutureWatcher<QList<PupilResult>> watcher;
    // Last, so that it is destroyed first, waiting for its thread while the flag it reads
    // is still there.
    QThreadPool pool;
};

ClassCheckRunner::ClassCheckRunner(QObject* parent)
    : QObject(parent), d(std::make_unique<Private>())
{
    d->pool.setMaxThreadCount(1);
    connect(&d->watcher, &QFutureWatcher<QList<PupilResult>>::finished, this, [this] {
        d->running = false;
        // The flag decides, not the list, since an empty folder also gives no rows. A cancel that
        // comes after the last file still discards the results.
        d->cancelled = d->cancel.load();
        d->results = d->cancelled ? QList<PupilResult>() : d->watcher.result();
        emit finished();
    });
}

ClassCheckRunner::~ClassCheckRunner()
{
    // Raised before waiting, so that the wait is short. The thread uses this object and its flag,
    // so it must end first.
    d->cancel = true;
    d->pool.waitForDone();
}

bool ClassCheckRunner::start(const QString& folder, const QList<Exercise>& exercises, int threads)
{
    if (d->running)
        return false;
    // A cancelled check may still be ending its last board.
    d->pool.waitForDone();
    d->running = true;
    // Lowered only after the wait above: sooner, a check still ending would miss its cancel.
    d->cancel = false;
    d->results.clear();
    QPointer<ClassCheckRunner> self(this);
    d->watcher.setFuture(QtConcurrent::run(&d->pool, [this, self, folder, exercises, threads] {
        ClassCheck check(exercises, threads);
        check.setCancelFlag(&d->cancel);
        check.setProgress([this, self](int done, int total) {
            // Queued to the runner's thread, where the window reads it.
            QMetaObject::invokeMethod(
                this,
                [self, done, total] {
                    if (self)
                        emit self->progressChanged(done, total);
                },
                Qt::QueuedConnection);
        });
        return check.checkFolder(folder);
    }));
    return true;
}

void ClassCheckRunner::cancel()
{
    // Only asks: the runner stays running, and start() keeps refusing, until finished() is on its
    // way.
    if (d->running)
        d->cancel = true;
}

bool ClassCheckRunner::isRunning() const
{
    return d->running;
}

const QList<PupilResult>& ClassCheckRunner::results() const
{
    return d->results;
}

bool ClassCheckRunner::cancelled() const
{
    return d->cancelled;
}
