#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

class Dialogs;
struct RecoveryCopy;
class WorkspaceFiles;

// A copy of unsaved work, so that a crash or a kill loses at most half a minute: every
// 30 s, and when asked (a signal from the system), a changed workspace is written to this
// program's own file in the folder, with the exercise it is for and the file it belongs
// to; a save, or a quit that keeps nothing, removes it. Each program holds a lock beside
// its file, so two programs never write each other's file, and the next start finds the
// files whose program is gone.
class RecoveryFile : public QObject {
    Q_OBJECT
public:
    static constexpr int intervalMs = 30'000;

    // The copies go to folder; those an older program left in oldFolder are moved there
    // at the next offer.
    RecoveryFile(WorkspaceFiles& files, Dialogs& dialogs, const QString& folder,
                 const QString& oldFolder = QString(), QObject* parent = nullptr);
    // Removes the file, unless kept.
    ~RecoveryFile() override;

    // $XDG_STATE_HOME/quimbol, by default ~/.local/state/quimbol.
    static QString stateFolder();
    // Where copies went before: the program's data folder.
    static QString formerFolder();

    // At start: the work a program that ended without saving left, if any, offered with
    // "Le Quimbol s'est arrêté sans enregistrer. Récupérer le travail ?"; a copy that bears
    // another pupil's name than the one at the machine waits for that pupil. Returns whether
    // it was taken (then the workspace holds it, unsaved). A copy offered is removed once
    // refused, or once taken and this program's own copy holds it; the program being told
    // to end meanwhile leaves it for the next start.
    bool offer();
    // Writes the workspace now if it changed since it was last written.
    void write();
    // Written now and left for the next start: the program ends without its pupil.
    void keep();
    // keep() was asked: the program is ending.
    bool ending() const { return m_ending; }
    QString path() const { return m_path; }

    static QString cannotKeepMessage();

signals:
    // A copy could not be written (a full disk, a folder that cannot be written, a
    // workspace too big for a file); said once until a copy is written again.
    void cannotKeep(const QString& message);

private:
    // A copy with no pupil's name, or with the name of the pupil at the machine.
    static bool isThisPupils(const RecoveryCopy& copy);
    void moveFormerCopies();
    void forget();
    void dropAdopted();

    WorkspaceFiles& m_files;
    Dialogs& m_dialogs;
    QString m_folder;
    QString m_formerFolder;
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
    // A copy taken at start, kept until this program's own copy holds its work.
    QString m_adopted;
    std::unique_ptr<QLockFile> m_adoptedLock;
    QTimer m_timer;
    bool m_pending = false; // changed since last written
    bool m_kept = false;
    bool m_ending = false;
    bool m_failureTold = false;
};
