#include "RecoveryFile.h"

#include "Dialogs.h"
#include "ProgramReader.h"
#include "ProgramWriter.h"
#include "PupilSettings.h"
#include "RecoveryCopy.h"
#include "RecoveryLock.h"
#include "Workspace.h"
#include "WorkspaceData.h"
#include "WorkspaceFiles.h"
#include "WorkspaceSnapshot.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString prefix = QStringLiteral("recuperation-");
const QString extension = QStringLiteral(".quimbol");

QString lockOf(const QString& file)
{
    // recuperation-42.quimbol gives recuperation-42.lock.
    return file.chopped(extension.size()) + QStringLiteral(".lock");
}

QFileInfoList copiesIn(const QString& folder)
{
    return QDir(folder).entryInfoList({prefix + QStringLiteral("*") + extension}, QDir::Files,
                                      QDir::Time);
}

// Only taken once RecoveryLock found no program behind it: QLockFile alone would take a
// lock naming this program's own pid for a live one.
std::unique_ptr<QLockFile> takeLock(const QString& path)
{
    if (RecoveryLock::held(path))
        return nullptr;
    QFile::remove(path);
    auto lock = std::make_unique<QLockFile>(path);
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return nullptr;
    return lock;
}

} // namespace

RecoveryFile::RecoveryFile(WorkspaceFiles& files, Dialogs& dialogs, const QString& folder,
                           const QString& formerFolder, QObject* parent)
    : QObject(parent), m_files(files), m_dialogs(dialogs), m_folder(folder),
      m_formerFolder(formerFolder)
{
    QDir().mkpath(folder);
    // Named after the machine and the process; a name a copy or a live lock already bears
    // (a program of the same pid before, or beside in another sandbox) is left to it.
    const QString base = prefix + RecoveryLock::hostName() + u'-' +
                         QString::number(QCoreApplication::applicationPid());
    QString name = base;
    for (int n = 2;; ++n) {
        m_path = QDir(folder).filePath(name + extension);
        if (!QFileInfo::exists(m_path) && !RecoveryLock::held(lockOf(m_path)))
            break;
        name = base + u'-' + QString::number(n);
    }
    // Taken before the file is first written: until then there is nothing to guard, and a
    // start need not wait for it.
    m_lock = std::make_unique<QLockFile>(lockOf(m_path));
    m_lock->setStaleLockTime(0);
    Workspace& workspace = files.workspace();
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
    if (!m_kept) {
        QFile::remove(m_path);
        dropAdopted();
    }
    m_lock->unlock();
}

QString RecoveryFile::stateFolder()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || QDir::isRelativePath(state))
        state = QDir::home().filePath(QStringLiteral(".local/state"));
    return QDir(state).filePath(QStringLiteral("quimbol"));
}

QString RecoveryFile::formerFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString RecoveryFile::cannotKeepMessage()
{
    return tr("Le Quimbol ne peut pas garder de copie de secours : enregistrez votre travail.");
}

void RecoveryFile::moveFormerCopies()
{
    if (m_formerFolder.isEmpty() ||
        QFileInfo(m_formerFolder).absoluteFilePath() == QFileInfo(m_folder).absoluteFilePath())
        return;
    for (const QFileInfo& file : copiesIn(m_formerFolder)) {
        const std::unique_ptr<QLockFile> theirs = takeLock(lockOf(file.absoluteFilePath()));
        if (!theirs)
            continue;
        QString target = QDir(m_folder).filePath(file.fileName());
        for (int n = 2; QFileInfo::exists(target); ++n)
            target = QDir(m_folder).filePath(file.completeBaseName() + u'-' + QString::number(n) +
                                             extension);
        // Another file system: copied, then removed once the copy is whole.
        if (!QFile::rename(file.absoluteFilePath(), target) &&
            QFile::copy(file.absoluteFilePath(), target))
            QFile::remove(file.absoluteFilePath());
    }
}

bool RecoveryFile::isThisPupils(const RecoveryCopy& copy)
{
    const QString whose = copy.workspace.eleve;
    return whose.isEmpty() || whose.compare(PupilSettings::name(), Qt::CaseInsensitive) == 0;
}

bool RecoveryFile::offer()
{
    moveFormerCopies();
    for (const QFileInfo& file : copiesIn(m_folder)) {
        const QString left = file.absoluteFilePath();
        if (left == QFileInfo(m_path).absoluteFilePath())
            continue;
        // Its program still runs: its file is its own.
        std::unique_ptr<QLockFile> theirs = takeLock(lockOf(left));
        if (!theirs)
            continue;
        const ProgramReader::Loaded loaded = ProgramReader::load(left);
        const std::optional<RecoveryCopy> copy =
            loaded.bytes ? RecoveryCopy::read(*loaded.bytes) : std::nullopt;
        // On a login a class shares, another pupil's work waits for its pupil's name.
        if (copy && !isThisPupils(*copy))
            continue;
        const bool taken = copy && m_dialogs.confirm(tr("Le Quimbol s'est arrêté sans "
                                                        "enregistrer. Récupérer le travail ?"));
        // Told to end while the question was up: the copy waits for the next start.
        if (m_ending)
            return false;
        if (taken) {
            m_files.recover(copy->workspace, copy->exercise, copy->file, copy->saved);
            m_pending = true;
            m_adopted = left;
            m_adoptedLock = std::move(theirs);
            // Removed once this program's own copy holds the work.
            write();
            return true;
        }
        QFile::remove(left);
    }
    return false;
}

void RecoveryFile::write()
{
    if (!m_pending || !m_files.workspace().modified())
        return;
    if (!m_lock->isLocked())
        m_lock->tryLock(0);
    const QString error =
        QDir().mkpath(m_folder)
            ? ProgramWriter::save(m_path, m_files.recoveryCopy().write())
            : tr("le dossier %1 ne peut pas être créé").arg(QDir::toNativeSeparators(m_folder));
    if (error.isEmpty()) {
        m_pending = false;
        m_failureTold = false;
        dropAdopted();
        return;
    }
    if (!m_failureTold) {
        m_failureTold = true;
        emit cannotKeep(cannotKeepMessage());
    }
}

void RecoveryFile::keep()
{
    m_ending = true;
    write();
    m_kept = QFile::exists(m_path) || !m_adopted.isEmpty();
}

void RecoveryFile::forget()
{
    m_pending = false;
    QFile::remove(m_path);
    dropAdopted();
}

void RecoveryFile::dropAdopted()
{
    if (m_adopted.isEmpty())
        return;
    QFile::remove(m_adopted);
    m_adopted.clear();
    m_adoptedLock.reset();
}
