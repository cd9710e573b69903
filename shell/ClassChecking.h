#pragma once

#include "Exercise.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

class ClassCheckRunner;
class ClassWindow;
class Dialogs;
class QMdiArea;
class QMdiSubWindow;
class QProgressDialog;

// "Vérifier une classe…": chooses a folder and shows every pupil's file of it checked, in the
// "Classe" window, against the teacher's own copy of the exercise: the one open in the
// workspace, or else one read from the file the teacher chooses first. The check runs in
// the background, with its progress shown and "Annuler" to stop it.
class ClassChecking : public QObject {
    Q_OBJECT
public:
    // openExercise gives the exercise open in the workspace, if any.
    ClassChecking(Dialogs& dialogs, QMdiArea& area,
                  std::function<std::optional<Exercise>()> openExercise, QObject* parent);
    ~ClassChecking() override;

    void checkClass();
    // Starts checking that folder against that exercise; the table shows once it is done.
    // Refused while a check runs.
    bool check(const QString& folder, const Exercise& exercise);
    bool checking() const;
    // Stops the check in progress; the table stays as it was.
    void cancel();
    ClassWindow* window() const;
    // The progress of the check in progress; nullptr when none runs.
    QProgressDialog* progress() const;

signals:
    // A check ended, cancelled or not.
    void finished();

private:
    // The teacher's copy: the open exercise, or the one in a file the teacher chooses.
    std::optional<Exercise> teachersCopy();
    void checkFinished();

    Dialogs& m_dialogs;
    QMdiArea& m_area;
    std::function<std::optional<Exercise>()> m_openExercise;
    ClassCheckRunner* m_runner;
    // The exercise and folder of the last check, for "Vérifier à nouveau".
    std::optional<Exercise> m_exercise;
    QString m_folder;
    QPointer<ClassWindow> m_window;
    QPointer<QMdiSubWindow> m_subWindow;
    QPointer<QProgressDialog> m_progress;
};
