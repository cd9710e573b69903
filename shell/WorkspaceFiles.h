#pragma once

#include "Exercise.h"

#include <QObject>
#include <QString>

#include <optional>

class Dialogs;
class MDIQuimbol;
class Workspace;
struct RecoveryCopy;
struct WorkspaceData;

// The "Fichier" menu's work on program files: a new workspace, opening one, saving it.
// A file holds the whole workspace, and the exercise the pupil is doing if any; opening
// checks all of it before anything changes.
class WorkspaceFiles : public QObject {
    Q_OBJECT
public:
    WorkspaceFiles(Workspace& workspace, Dialogs& dialogs, MDIQuimbol& frame);

    // Each asks first, when the workspace changed, whether to save it. newWorkspace and open
    // are refused during a run.
    void newWorkspace();
    void open();
    // Return whether the workspace was saved.
    bool save();
    bool saveAs();

    // Opens that file in place of the workspace; a bad file gives its message and
    // leaves the workspace as it was.
    bool open(const QString& path);
    // An exercise's file in place of the workspace: its starting program, with nothing
    // saved yet. Asks first, as "Nouveau" does; refused during a run.
    bool openExercise(const QString& path);
    // The exercise the workspace's program is for; nullptr when none.
    const Exercise* exercise() const { return m_exercise ? &*m_exercise : nullptr; }

    // Before the program ends: with unsaved changes, asks whether to save them first.
    // False when the pupil would rather go on ("Annuler", or a save that failed).
    bool mayQuit() { return mayReplace(); }

    // The file the workspace was last opened from or saved to; empty when none.
    QString path() const { return m_path; }
    Workspace& workspace() const { return m_workspace; }

    // The whole work for a recovery copy: the workspace, the exercise as a pupil may hold
    // it, the file and whether it is saved there.
    RecoveryCopy recoveryCopy() const;
    // The work of a recovery copy in place of the workspace, with no question asked: its
    // exercise, and its file in the title, unsaved unless it was saved there.
    void recover(const WorkspaceData& workspace, const std::optional<Exercise>& exercise,
                 const QString& path, bool saved);
    // Whose work it is: the name in the file opened, else the pupil's at the machine.
    QString pupil() const { return m_pupil; }
    // "Mon nom…": the pupil at the machine types a name, which the work takes too.
    void changePupilName();

    // The name a pupil typed, with the program files' extension when left out.
    static QString withExtension(const QString& path);

signals:
    // The workspace took another exercise, or none; `fresh` when it is the exercise's own
    // starting program, not a pupil's file.
    void exerciseChanged(bool fresh);
    // "Mon nom…" gave another name: another pupil is at the machine.
    void pupilChanged();

public:
    // False when the pupil would rather keep the workspace as it is.
    bool mayReplace();

private:
    void setExercise(std::optional<Exercise> exercise, bool fresh = false);
    bool writeTo(const QString& path);
    // The workspace's file, shown in the frame's title.
    void setPath(const QString& path);
    // The first save of work on an exercise asks the pupil's name, once.
    void askNameOnce();

    Workspace& m_workspace;
    Dialogs& m_dialogs;
    MDIQuimbol& m_frame;
    QString m_path;
    QString m_pupil;
    std::optional<Exercise> m_exercise;
};
