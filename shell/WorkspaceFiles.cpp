/*
 * Carries out the frame's file commands on the workspace: starting anew, opening, saving, naming
 * the pupil, and making or restoring a recovery copy. Three things are kept in step here: the
 * path, the pupil's name and the exercise, if there is one. After the workspace is replaced the
 * name is set first, then the path, because setPath hands both to the frame, and the exercise
 * last. Saving goes the other way: the captured workspace gets the name and the exercise's pupil
 * copy before it is written.
 */
#include "WorkspaceFiles.h"

#include "Dialogs.h"
#include "ExerciseReader.h"
#include "ExerciseWriter.h"
#include "MDIQuimbol.h"
#include "ProgramFormat.h"
#include "PupilName.h"
#include "PupilSettings.h"
#include "RecoveryCopy.h"
#include "Workspace.h"
#include "WorkspaceData.h"

WorkspaceFiles::WorkspaceFiles(Workspace& workspace, Dialogs& dialogs, MDIQuimbol& frame)
    : QObject(&workspace), m_workspace(workspace), m_dialogs(dialogs), m_frame(frame)
{
    connect(&frame, &MDIQuimbol::newRequested, this, &WorkspaceFiles::newWorkspace);
    // A lambda, since open has two overloads and this one asks for the path.
    connect(&frame, &MDIQuimbol::openRequested, this, [this] { open(); });
    connect(&frame, &MDIQuimbol::saveRequested, this, &WorkspaceFiles::save);
    connect(&frame, &MDIQuimbol::saveAsRequested, this, &WorkspaceFiles::saveAs);
    connect(&frame, &MDIQuimbol::pupilNameRequested, this, &WorkspaceFiles::changePupilName);
    m_pupil = PupilSettings::name();
    setPath(QString());
}

// The answer is stored even when empty, but a work that already bears a name, such as another
// pupil's file, keeps it.
void WorkspaceFiles::askNameOnce()
{
    if (!m_exercise || PupilSettings::asked())
        return;
    const QString name =
        PupilName::cleaned(m_dialogs.input(tr("Ton prénom et ton nom :"), tr("Mon nom")));
    PupilSettings::setName(name);
    if (m_pupil.isEmpty() && !name.isEmpty()) {
        m_pupil = name;
        setPath(m_path);
    }
}

void WorkspaceFiles::changePupilName()
{
    const QString typed =
        m_dialogs.inputText(tr("Ton prénom et ton nom :"), tr("Mon nom"), PupilSettings::name());
    const QString name = PupilName::cleaned(typed);
    // An empty answer (or "Annuler") keeps the name as it was.
    if (name.isEmpty() || name == PupilSettings::name())
        return;
    PupilSettings::setName(name);
    // With "Ana" in the settings and a file of "Léo" open, typing "Léo" changes the settings
    // alone: the work already bears that name and stays unmodified.
    if (m_pupil != name) {
        m_pupil = name;
        // The work is the new name's: the next save writes it.
        m_workspace.setModified(true);
        setPath(m_path);
    }
    emit pupilChanged();
}

QString WorkspaceFiles::withExtension(const QString& path)
{
    const QString extension = QLatin1String(ProgramFormat::Extension);
    return path.endsWith(extension, Qt::CaseInsensitive) ? path : path + extension;
}

// True when the present work may be dropped. After "Oui" that takes a completed save: a cancelled
// file dialog or a failed write gives false, and the work stays.
bool WorkspaceFiles::mayReplace()
{
    if (!m_workspace.modified())
        return true;
    switch (m_dialogs.question(tr("Enregistrer les modifications ?"))) {
    case Dialogs::Answer::Oui:
        return save();
    case Dialogs::Answer::Non:
        return true;
    case Dialogs::Answer::Annuler:
        break;
    }
    return false;
}

void WorkspaceFiles::newWorkspace()
{
    if (m_workspace.frozen() || !mayReplace())
        return;
    m_workspace.reset();
    m_pupil = PupilSettings::name();
    setPath(QString());
    setExercise(std::nullopt);
}

void WorkspaceFiles::open()
{
    if (m_workspace.frozen() || !mayReplace())
        return;
    const QString path = m_dialogs.openFileName();
    if (!path.isEmpty())
        open(path);
}

// Asks nothing about unsaved changes: the overload without a path does so before calling. The file
// is read before anything is replaced, so one that can't be read leaves the work as it was.
bool WorkspaceFiles::open(const QString& path)
{
    if (m_workspace.frozen())
        return false;
    const ExerciseReader::Result read = ExerciseReader::readFile(path);
    if (!read.workspace) {
        m_dialogs.message(read.error);
        return false;
    }
    m_workspace.replaceWith(*read.workspace);
    // A pupil's file keeps its pupil's name, whoever opens it.
    m_pupil = read.workspace->eleve.isEmpty() ? PupilSettings::name() : read.workspace->eleve;
    setPath(path);
    setExercise(read.exercise);
    return true;
}

// The file is checked before the pupil is asked about unsaved work, so a wrong file costs only a
// message.
bool WorkspaceFiles::openExercise(const QString& path)
{
    if (m_workspace.frozen())
        return false;
    ExerciseReader::Result read = ExerciseReader::readFile(path);
    if (read.workspace && !read.exercise)
        read.error = tr("Ce fichier est un programme, pas un exercice : ouvrez-le "
                        "avec « Ouvrir… » du menu Fichier.");
    if (!read.exercise) {
        m_dialogs.message(read.error);
        return false;
    }
    if (!mayReplace())
        return false;
    m_workspace.replaceWith(*read.workspace);
    m_pupil = PupilSettings::name();
    // The pupil's work is a file of its own, not the exercise's.
    setPath(QString());
    setExercise(read.exercise, true);
    return true;
}

RecoveryCopy WorkspaceFiles::recoveryCopy() const
{
    RecoveryCopy copy;
    copy.workspace = m_workspace.capture();
    copy.workspace.eleve = m_pupil;
    if (m_exercise)
        copy.exercise = m_exercise->pupilCopy();
    copy.file = m_path;
    copy.saved = !m_workspace.modified();
    return copy;
}

// The modified flag comes last, so it holds whatever the replacement did to it.
void WorkspaceFiles::recover(const WorkspaceData& workspace,
                             const std::optional<Exercise>& exercise, const QString& path,
                             bool saved)
{
    m_workspace.replaceWith(workspace);
    m_pupil = workspace.eleve.isEmpty() ? PupilSettings::name() : workspace.eleve;
    setPath(path);
    setExercise(exercise);
    m_workspace.setModified(!saved);
}

void WorkspaceFiles::setExercise(std::optional<Exercise> exercise, bool fresh)
{
    m_exercise = std::move(exercise);
    // Sent once the member is set, so a listener that asks for the exercise gets the new one.
    emit exerciseChanged(fresh);
}

bool WorkspaceFiles::save()
{
    return m_path.isEmpty() ? saveAs() : writeTo(m_path);
}

bool WorkspaceFiles::saveAs()
{
    const QString path = m_dialogs.saveFileName();
    return !path.isEmpty() && writeTo(withExtension(path));
}

bool WorkspaceFiles::writeTo(const QString& path)
{
    // Before the name is copied into the work, so a name given now is in this very file.
    askNameOnce();
    WorkspaceData work = m_workspace.capture();
    work.eleve = m_pupil;
    // A pupil's work never carries the exercise's answers, whatever copy was opened.
    const std::optional<Exercise> handed =
        m_exercise ? std::optional(m_exercise->pupilCopy()) : std::nullopt;
    const QString error = ExerciseWriter::save(path, work, handed ? &*handed : nullptr);
    // On failure the path and the modified flag stay as they were, so the work still counts as
    // unsaved.
    if (!error.isEmpty()) {
        m_dialogs.message(error);
        return false;
    }
    setPath(path);
    m_workspace.setModified(false);
    return true;
}

void WorkspaceFiles::setPath(const QString& path)
{
    m_path = path;
    m_frame.setFilePath(path, m_pupil);
}
