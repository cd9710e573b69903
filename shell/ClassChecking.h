#pragma once

#include "Exercise.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

class BilanWindow;
class ClassCheckRunner;
class ClassWindow;
class Dialogs;
class QMdiArea;
class QMdiSubWindow;
class QProgressDialog;

// "Vérifier une classe…": chooses a folder and shows every pupil's file of it checked, in the
// "Classe" window, against the teacher's own copy of the exercise: the one open in the
// workspace, or else one read from the file the teacher chooses first. "Bilan de la
// classe…": the folder checked against the term's exercises, in the "Bilan" window. Either
// runs in the background, with its progress shown and "Annuler" to stop it.
class ClassChecking : public QObject {
    Q_OBJECT
public:
    // openExercise gives the exercise open in the workspace, if any.
    ClassChecking(Dialogs& dialogs, QMdiArea& area,
                  std::function<std::optional<Exercise>()> openExercise, QObject* parent);
    ~ClassChecking() override;

    void checkClass();
    // "Bilan de la classe…": the class folder, then the term's exercises.
    void checkBilan();
    // Starts checking that folder against those exercises for the term's table.
    bool checkBilan(const QString& folder, const QList<Exercise>& exercises);
    BilanWindow* bilanWindow() const;
    // The term's exercise files the teacher keeps, out of those offered (the shipped ones);
    // empty when cancelled. A dialog by default; tests put their own answer here.
    std::function<QStringList(const QStringList& offered)> chooseExercises;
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
    // The progress dialog's title says which of the two is running.
    bool start(const QString& folder, const QList<Exercise>& exercises, const QString& title);
    void checkFinished();
    void showClass();
    void showBilan();

    Dialogs& m_dialogs;
    QMdiArea& m_area;
    std::function<std::optional<Exercise>()> m_openExercise;
    ClassCheckRunner* m_runner;
    // The exercise and folder of the last check, for "Vérifier à nouveau".
    std::optional<Exercise> m_exercise;
    QString m_folder;
    // The term's exercises of the check in progress; empty for one exercise's.
    QList<Exercise> m_bilanExercises;
    bool m_forBilan = false;
    QPointer<ClassWindow> m_window;
    QPointer<QMdiSubWindow> m_subWindow;
    QPointer<BilanWindow> m_bilan;
    QPointer<QMdiSubWindow> m_bilanSubWindow;
    QPointer<QProgressDialog> m_progress;
};
