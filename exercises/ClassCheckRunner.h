#pragma once

#include "Exercise.h"
#include "PupilResult.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

// A class check in the background: the folder read and every file checked on a thread of
// its own (each file's boards on every core, as "Vérifier" runs them), while the interface
// stays live. Progress comes file by file; a cancel is answered at the next visit of the
// boards being run.
class ClassCheckRunner : public QObject {
    Q_OBJECT
public:
    explicit ClassCheckRunner(QObject* parent = nullptr);
    // Cancels a check in progress and waits for its threads.
    ~ClassCheckRunner() override;

    // Refused, returning false, while one runs.
    bool start(const QString& folder, const QList<Exercise>& exercises, int threads = 0);
    void cancel();
    bool isRunning() const;
    // The last check's rows, as ClassCheck::checkFolder gives them; empty when cancelled.
    const QList<PupilResult>& results() const;
    bool cancelled() const;

signals:
    // done of total entries of the folder.
    void progressChanged(int done, int total);
    void finished();

private:
    struct Private;
    const std::unique_ptr<Private> d;
};
