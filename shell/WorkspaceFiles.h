#pragma once

#include <QObject>
#include <QString>

class Dialogs;
class MDIQuimbol;
class Workspace;

// The "Fichier" menu's work on program files: a new workspace, opening one, saving it.
// A file holds the whole workspace; opening checks all of it before anything changes.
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
    // The file the workspace was last opened from or saved to; empty when none.
    QString path() const { return m_path; }

    // The name a pupil typed, with the program files' extension when left out.
    static QString withExtension(const QString& path);

private:
    // False when the pupil would rather keep the workspace as it is.
    bool mayReplace();
    bool writeTo(const QString& path);
    // The workspace's file, shown in the frame's title.
    void setPath(const QString& path);

    Workspace& m_workspace;
    Dialogs& m_dialogs;
    MDIQuimbol& m_frame;
    QString m_path;
};
