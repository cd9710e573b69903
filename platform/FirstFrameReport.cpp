#include "FirstFrameReport.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>

#include <time.h>

#include <cstdio>

namespace {

// The process's own peak resident memory. Unlike getrusage(), which a child inherits
// from its parent across fork and exec, this starts afresh with each program.
long peakMemoryKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    // Files of /proc tell no size: read to the end rather than ask where it is.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

qint64 monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

class FirstFrameReport : public QObject {
public:
    explicit FirstFrameReport(qint64 launchedNs) : m_launchedNs(launchedNs) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A window paints itself as it handles its first exposure; the report waits for
        // that handling to be over.
        if (!m_seen && event->type() == QEvent::Expose && watched->isWindowType()) {
            m_seen = true;
            QMetaObject::invokeMethod(this, &FirstFrameReport::report, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void report()
    {
        std::printf("%.3f %ld\n", double(monotonicNs() - m_launchedNs) / 1e6, peakMemoryKiB());
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }

    qint64 m_launchedNs;
    bool m_seen = false;
};

} // namespace

void reportFirstFrameIfAsked()
{
    bool ok = false;
    const qint64 launched = qEnvironmentVariable("QUIMBOL_FIRST_FRAME").toLongLong(&ok);
    if (!ok || !QCoreApplication::instance())
        return;
    auto* report = new FirstFrameReport(launched);
    report->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(report);
}
