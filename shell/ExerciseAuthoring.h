#pragma once

#include "Exercise.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

class Dialogs;
class ExerciseWindow;
class QMdiArea;
class QMdiSubWindow;
class Workspace;

// "Nouvel exercice…" and "Modifier l'exercice…": the "Exercice" window, fed from the
// workspace (its board as the board editor shows it, its procedures as the solution or the
// start), and the exercise's file, written only once the exercise holds together: its
// reference solution passes its own check, and its starting program does not (unless the
// teacher says so).
class ExerciseAuthoring : public QObject {
    Q_OBJECT
public:
    // openExercise gives the exercise open in the workspace, if any.
    ExerciseAuthoring(Workspace& workspace, Dialogs& dialogs, QMdiArea& area,
                      std::function<std::optional<Exercise>()> openExercise, QObject* parent);
    ~ExerciseAuthoring() override;

    void newExercise();
    void editExercise();
    ExerciseWindow* window() const;

    // "Enregistrer l'exercice sous…"; whether the file was written.
    bool saveAs();
    // "Exporter pour les élèves…": the open exercise, or one read from a file chosen first,
    // written without its solution and its hidden boards; whether the file was written.
    bool exportForPupils();
    // "Importer un monde…": a world of another teaching tool, chosen by the teacher, shown in
    // the "Exercice" window as a new exercise; the reader's refusal in a message otherwise.
    void importWorld();
    // Why this exercise cannot be written, in French; empty when it can. The starting
    // program that already passes is asked about apart.
    static QString refusal(const Exercise& exercise);
    // The file the exercise was last written to or read from.
    QString path() const { return m_path; }

private:
    void show(const Exercise& exercise);
    // The board the teacher sees: the board editor's when it is open, else the fixed one.
    std::optional<FixedBoard> shownBoard() const;
    // The open exercise, or else one read from a file the teacher chooses (path says which).
    std::optional<Exercise> chosenExercise(const QString& title, QString& path);
    // A file name the teacher chooses, with the program files' extension.
    QString chosenPath(const QString& title, const QString& suggested);

    Workspace& m_workspace;
    Dialogs& m_dialogs;
    QMdiArea& m_area;
    std::function<std::optional<Exercise>()> m_openExercise;
    QPointer<ExerciseWindow> m_window;
    QPointer<QMdiSubWindow> m_subWindow;
    QString m_path;
};
