#pragma once

#include "TrialResult.h"
#include "TrialSettings.h"

#include <QObject>

#include <memory>

class Procedures;

// "Essayer sur 100 plateaux" in the background: the boards are tried on worker threads
// while the window stays live, showing progress and offering "Annuler".
class TrialRunner : public QObject {
    Q_OBJECT
public:
    explicit TrialRunner(const Procedures& procedures, QObject* parent = nullptr);
    // Cancels a trial in progress and waits for its threads.
    ~TrialRunner() override;

    // Starts trying the main program; refused, returning false, while a trial runs. The
    // trees are read from other threads until finished(): refuse every edit meanwhile, as
    // during a run.
    bool start(const TrialSettings& settings);
    // The boards still running end at their next visit, the others are not tried;
    // finished() follows, with a cancelled result.
    void cancel();
    // Cancels a trial in progress and waits until its threads no longer read the trees:
    // before the trees go away.
    void abandon();
    bool isRunning() const;
    // The last trial's, once finished() has been emitted.
    const TrialResult& result() const;

signals:
    // done of total boards tried; at most a few times a second, and once at the end.
    void progressChanged(int done, int total);
    void finished();

private:
    struct Private;
    std::unique_ptr<Private> d;
};
