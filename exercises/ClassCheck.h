#pragma once

#include "PupilResult.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>

struct Exercise;

// The class check: every pupil's program file of a class folder checked against the
// teacher's own copy of its exercise. What a pupil's file says its exercise is (its boards,
// its rules) is never used: only its id, to tell which exercise it is for, and its
// procedures. Runs on any thread; the window runs it in the background.
class ClassCheck {
public:
    // Checks against these exercises, each file against the one of its id; on `threads`
    // threads a file (0: one a core).
    explicit ClassCheck(const QList<Exercise>& exercises, int threads = 0);
    ~ClassCheck();

    // Set from another thread: the check ends at the next visit of the board being run, and
    // the rows not yet made are not made.
    void setCancelFlag(const std::atomic<bool>* cancel);
    bool cancelled() const;
    // Told after each entry: done of total.
    void setProgress(std::function<void(int done, int total)> progress);

    // One row for each program file of the folder and of its pupils' folders, one for what
    // stands in a program file's place and cannot be read (with the reason), and one for
    // a pupil's folder holding none; in the order a person sorts the pupils' names.
    // Nothing comes back once cancelled.
    QList<PupilResult> checkFolder(const QString& folder);
    // One file's row.
    PupilResult checkFile(const QString& path);

    // The rows as the "Classe" table shows them for one exercise: a pupil's files for it
    // numbered, the most recent first and marked latest, the files for other exercises in
    // a pupil's folder counted on the pupil's row, a row for a pupil with none.
    static QList<PupilResult> forExercise(const QList<PupilResult>& rows, const QString& id);

    // The same, with one exercise and no cancelling.
    static QList<PupilResult> checkFolder(const QString& folder, const Exercise& exercise,
                                          int threads = 0);
    static PupilResult checkFile(const QString& path, const Exercise& exercise, int threads = 0);

private:
    struct Private;
    const std::unique_ptr<Private> d;
};
