#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

class Dialogs;
class Workspace;

// A copy of unsaved work, so that a crash or a kill loses at most half a minute: every
// 30 s, and when asked (a signal from the system), a changed workspace is written to this
// program's own file in the folder; a save, or a quit that keeps nothing, removes it. Each
// program holds a lock beside its file, so two programs never write each other's file,
// and the next start finds the files whose program is gone.
class RecoveryFile : public QObject {
    Q_OBJECT
public:
    static constexpr int intervalMs = 30'000;

    RecoveryFile(Workspace& workspace, Dialogs& dialogs, const QString& folder,
                 QObject* parent = nullptr);
    // Removes the file, unless kept.
    ~RecoveryFile() override;

    // At start: the work a program that ended without saving left, if any, offered with
    // "Le Quimbol s'est arrêté sans enregistrer. Récupérer le travail ?". Returns whether
    // it was taken (then the workspace holds it, unsaved).
    bool offer();
    // Writes the workspace now if it changed since it was last written.
    void write();
    // Written now and left for the next start: the program ends without its pupil.
    void keep();
    QString path() const { return m_path; }

private:
    void forget();

    Workspace& m_workspace;
    Dialogs& m_dialogs;
    QString m_folder;
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
    QTimer m_timer;
    bool m_pending = false; // changed since last written
    bool m_kept = false;
};
