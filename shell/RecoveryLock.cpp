#include "RecoveryLock.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// QLockFile keeps its lock file open with a lock of the system on it for as long as its
// program holds it; a process that died holds none.
enum class Probe { Free, Held, Unknown };

Probe probe(const QString& lockPath)
{
    const int fd = ::open(QFile::encodeName(lockPath).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? Probe::Free : Probe::Unknown;
    Probe result = Probe::Free;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        result = errno == EWOULDBLOCK ? Probe::Held : Probe::Unknown;
    ::close(fd);
    return result;
}

} // namespace

QString RecoveryLock::hostName()
{
    QString name = QSysInfo::machineHostName();
    for (QChar& c : name)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'.' && c != u'_')
            c = u'_';
    return name.isEmpty() ? QStringLiteral("machine") : name;
}

bool RecoveryLock::held(const QString& lockPath)
{
    const QFileInfo info(lockPath);
    if (!info.exists())
        return false;
    qint64 pid = 0;
    QString host;
    QString application;
    QLockFile lock(lockPath);
    if (!lock.getLockInfo(&pid, &host, &application))
        // Being written this very moment, or damaged: a program may be starting.
        return info.lastModified().secsTo(QDateTime::currentDateTime()) < 60;
    if (!host.isEmpty() && host != QSysInfo::machineHostName()) {
        const qint64 age = info.lastModified().secsTo(QDateTime::currentDateTime());
        return age < std::chrono::seconds(otherHostStale).count();
    }
    switch (probe(lockPath)) {
    case Probe::Free:
        return false;
    case Probe::Held:
        return true;
    case Probe::Unknown:
        break;
    }
    // A file system without such locks: the pid is all there is.
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}
