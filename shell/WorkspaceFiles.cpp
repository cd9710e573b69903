#include "WorkspaceFiles.h"

#include "Dialogs.h"
#include "MDIQuimbol.h"
#include "ProgramFormat.h"
#include "ProgramReader.h"
#include "ProgramWriter.h"
#include "Workspace.h"
#include "WorkspaceData.h"

WorkspaceFiles::WorkspaceFiles(Workspace& workspace, Dialogs& dialogs, MDIQuimbol& frame)
    : QObject(&workspace), m_workspace(workspace), m_dialogs(dialogs), m_frame(frame)
{
    connect(&frame, &MDIQuimbol::newRequested, this, &WorkspaceFiles::newWorkspace);
    connect(&frame, &MDIQuimbol::openRequested, this, [this] { open(); });
    connect(&frame, &MDIQuimbol::saveRequested, this, &WorkspaceFiles::save);
    connect(&frame, &MDIQuimbol::saveAsRequested, this, &WorkspaceFiles::saveAs);
}

QString WorkspaceFiles::withExtension(const QString& path)
{
    const QString extension = QLatin1String(ProgramFormat::Extension);
    return path.endsWith(extension, Qt::CaseInsensitive) ? path : path + extension;
}

bool WorkspaceFiles::mayReplace()
{
    if (!m_workspace.modified())
        return true;
    switch (m_dialogs.question(QStringLiteral("Enregistrer les modifications ?"))) {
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
    if (m_workspace.runInProgress() || !mayReplace())
        return;
    m_workspace.reset();
    setPath(QString());
}

void WorkspaceFiles::open()
{
    if (m_workspace.runInProgress() || !mayReplace())
        return;
    const QString path = m_dialogs.openFileName();
    if (!path.isEmpty())
        open(path);
}

bool WorkspaceFiles::open(const QString& path)
{
    if (m_workspace.runInProgress())
        return false;
    const ProgramReader::Result read = ProgramReader::readFile(path);
    if (!read.workspace) {
        m_dialogs.message(read.error);
        return false;
    }
    m_workspace.replaceWith(*read.workspace);
    setPath(path);
    return true;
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
    const QString error = ProgramWriter::save(path, m_workspace.capture());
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
    m_frame.setFilePath(path);
}
