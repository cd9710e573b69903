/*
 * Changes in the workspace only raise a pending flag; the timer's tick does the writing, and a
 * workspace that turns unmodified deletes the file. The file is named after the process id, and
 * the lock with the same stem tells other starts whether its owner still runs. At start, offer()
 * goes through the files of other programs, newest first, until one is taken.
 */
#include "RecoveryFile.h"

#include "Dialogs.h"
#include "ProgramReader.h"
#include "ProgramWriter.h"
#include "Workspace.h"
#include "WorkspaceData.h"
#include "WorkspaceSnapshot.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

const QString prefix = QStringLiteral("recuperation-");
const QString extension = QStringLiteral(".quimbol");

QString lockOf(const QString& file)
{
    // recuperation-42.quimbol gives recuperation-42.lock.
    return file.chopped(extension.size()) + QStringLiteral(".lock");
}

// Stale once its program is gone, however long it has been held.
std::unique_ptr<QLockFile> lockFile(const QString& path)
{
    auto lock = std::make_unique<QLockFile>(path);
    // Zero turns off expiry by age: otherwise a lock held longer than QLockFile's default limit
    // could be taken from a program still running.
    lock->setStaleLockTime(0);
    return lock;
}

} // namespace

RecoveryFile::RecoveryFile(Workspace& workspace, Dialogs& dialogs, const QString& folder,
                           QObject* parent)
    : QObject(parent), m_workspace(workspace), m_dialogs(dialogs), m_folder(folder)
{
    QDir().mkpath(folder);
    m_path = QDir(folder).filePath(prefix + QString::number(QCoreApplication::applicationPid()) +
                                   extension);
    // Taken before the file is first written: until then there is nothing to guard, and a
    // start need not wait for it.
    m_lock = lockFile(lockOf(m_path));
    connect(&workspace.snapshot(), &WorkspaceSnapshot::changed, this, [this] { m_pending = true; });
    connect(&workspace.snapshot(), &WorkspaceSnapshot::modifiedChanged, this,
            [this](bool modified) {
                if (!modified)
                    forget();
            });
    m_timer.setInterval(intervalMs);
    connect(&m_timer, &QTimer::timeout, this, &RecoveryFile::write);
    m_timer.start();
}

RecoveryFile::~RecoveryFile()
{
    if (!m_kept)
        QFile::remove(m_path);
    // Unlocked last: while the file is still there to be removed, no other start may take it for
    // abandoned work.
    m_lock->unlock();
}

bool RecoveryFile::offer()
{
    QDir dir(m_folder);
    QFileInfoList left =
        dir.entryInfoList({prefix + QStringLiteral("*") + extension}, QDir::Files, QDir::Time);
    for (const QFileInfo& file : left) {
        if (file.absoluteFilePath() == QFileInfo(m_path).absoluteFilePath())
            continue;
        // Its program still runs: its file is its own.
        std::unique_ptr<QLockFile> theirs = lockFile(lockOf(file.absoluteFilePath()));
        if (!theirs->tryLock(0))
            continue;
        const ProgramReader::Result read = ProgramReader::readFile(file.absoluteFilePath());
        bool taken = false;
        // A file that yields no workspace is removed without a question, and a refused one is
        // removed too.
        if (read.workspace &&
            m_dialogs.confirm(QStringLiteral(
                "Le Quimbol s'est arrêté sans enregistrer. Récupérer le travail ?"))) {
            m_workspace.replaceWith(*read.workspace);
            // Recovered, not saved: the title shows it and the next write keeps it.
            m_workspace.setModified(true);
            // Set by hand because write() returns at once without it. The work goes to this
            // program's own file before the old one is removed.
            m_pending = true;
            write();
            taken = true;
        }
        QFile::remove(file.absoluteFilePath());
        theirs->unlock();
        // The first one taken ends the search; older files stay for a later start.
        if (taken)
            return true;
    }
    return false;
}

void RecoveryFile::write()
{
    if (!m_pending || !m_workspace.modified())
        return;
    if (!m_lock->isLocked())
        m_lock->tryLock(0);
    // An empty result means success. After anything else the flag stays up, so the next tick tries
    // again.
    if (ProgramWriter::save(m_path, ProgramWriter::write(m_workspace.capture())).isEmpty())
        m_pending = false;
}

void RecoveryFile::keep()
{
    write();
    // A copy from an earlier tick counts too, even when write() had nothing new to save.
    m_kept = QFile::exists(m_path);
}

void RecoveryFile::forget()
{
    m_pending = false;
    QFile::remove(m_path);
}
