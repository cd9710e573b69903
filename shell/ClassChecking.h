#pragma once

#include "Exercise.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

class ClassWindow;
class Dialogs;
class QMdiArea;
class QMdiSubWindow;

// "Vérifier une classe…": chooses a folder and shows every pupil's file of it checked, in the
// "Classe" window, against the teacher's own copy of the exercise: the one open in the
// workspace, or else one read from the file the teacher chooses first.
class ClassChecking : public QObject {
    Q_OBJECT
public:
    // openExercise gives the exercise open in the workspace, if any.
    ClassChecking(Dialogs& dialogs, QMdiArea& area,
                  std::function<std::optional<Exercise>()> openExercise, QObject* parent);
    ~ClassChecking() override;

    void checkClass();
    // Checks that folder against that exercise and shows the table.
    void check(const QString& folder, const Exercise& exercise);
    ClassWindow* window() const;

private:
    // The teacher's copy: the open exercise, or the one in a file the teacher chooses.
    std::optional<Exercise> teachersCopy();

    Dialogs& m_dialogs;
    QMdiArea& m_area;
    std::function<std::optional<Exercise>()> m_openExercise;
    // The exercise of the last check, for "Vérifier à nouveau".
    std::optional<Exercise> m_exercise;
    QPointer<ClassWindow> m_window;
    QPointer<QMdiSubWindow> m_subWindow;
};
