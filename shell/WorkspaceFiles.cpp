#include "WorkspaceFiles.h"

#include "Dialogs.h"
#include "MDIQuimbol.h"
#include "ProgramFormat.h"
#include "ProgramReader.h"
#include "ProgramWriter.h"
#include "Workspace.h"
#include "WorkspaceData.h"

WorkspaceFiles::WorkspaceFiles(Workspace& workspace, Dialogs& dialogs, MDIQuimbol& frame)
    : QObject(&workspace), m_workspace(workspace), m_dialogs(dialogs)
{
    connect(&frame, &MDIQuimbol::nouveauRequested, this, &WorkspaceFiles::Nouveau);
    connect(&frame, &MDIQuimbol::ouvrirRequested, this, &WorkspaceFiles::Ouvrir);
    connect(&frame, &MDIQuimbol::enregistrerRequested, this, &WorkspaceFiles::Enregistrer);
    connect(&frame, &MDIQuimbol::enregistrerSousRequested, this, &WorkspaceFiles::EnregistrerSous);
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
        return Enregistrer();
    case Dialogs::Answer::Non:
        return true;
    case Dialogs::Answer::Annuler:
        break;
    }
    return false;
}

void WorkspaceFiles::Nouveau()
{
    if (m_workspace.runInProgress() || !mayReplace())
        return;
    m_workspace.reset();
    m_path.clear();
}

void WorkspaceFiles::Ouvrir()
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
    m_path = path;
    return true;
}

bool WorkspaceFiles::Enregistrer()
{
    return m_path.isEmpty() ? EnregistrerSous() : save(m_path);
}

bool WorkspaceFiles::EnregistrerSous()
{
    const QString path = m_dialogs.saveFileName();
    return !path.isEmpty() && save(withExtension(path));
}

bool WorkspaceFiles::save(const QString& path)
{
    const QString error = ProgramWriter::save(path, m_workspace.capture());
    if (!error.isEmpty()) {
        m_dialogs.message(error);
        return false;
    }
    m_path = path;
    m_workspace.setModified(false);
    return true;
}
