#pragma once

#include "BoardsJob.h"

#include <QObject>

#include <atomic>
#include <memory>

class Procedures;

// Runs a BoardsJob in the background: the boards are run on worker threads while the
// interface stays live. The run's owner holds one; runBoard and runAll run the same boards
// without it, for tests and benchmarks.
class BoardsRunner : public QObject {
    Q_OBJECT
public:
    explicit BoardsRunner(const Procedures& procedures, QObject* parent = nullptr);
    // Cancels a job in progress and waits for its threads.
    ~BoardsRunner() override;

    // Starts the job; refused, returning false, while one runs. The trees are read from
    // other threads until finished(): every edit must be refused meanwhile.
    bool start(const BoardsJob& job);
    // The boards still running end at their next visit, the others are not run;
    // finished() follows, with a cancelled result.
    void cancel();
    // Cancels a job in progress and waits until its threads no longer read the trees:
    // before the trees go away.
    void abandon();
    bool isRunning() const;
    // The last job's, once finished() has been emitted.
    const BoardsResult& result() const;

    // Board `index` of the job, run on this thread. A set cancel flag ends the run at its
    // next visit.
    static BoardRun runBoard(const Procedures& procedures, const BoardsJob& job, int index,
                             const std::atomic<bool>* cancel = nullptr);
    // Every board of the job, on job.threads threads; returns once all are done. A set
    // cancel flag ends each run at its next visit, and the result is cancelled.
    static BoardsResult runAll(const Procedures& procedures, const BoardsJob& job,
                               const std::atomic<bool>* cancel = nullptr);

signals:
    // done of total boards run; at most a few times a second, and once at the end.
    void progressChanged(int done, int total);
    void finished();

private:
    struct Private;
    std::unique_ptr<Private> d;
};
