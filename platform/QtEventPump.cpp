#include "QtEventPump.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <utility>

QtEventPump::QtEventPump()
{
    // The dispatcher's own word on whether a pass did anything leaves out timers that fire
    // at every pass: the events themselves are counted instead.
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

bool QtEventPump::eventFilter(QObject*, QEvent*)
{
    if (m_inPass)
        ++m_delivered;
    return false;
}

void QtEventPump::processEvents()
{
    if (m_delivered == 0 && m_sincePass.isValid()) {
        if (++m_callsSincePass < m_nextRead)
            return;
        m_nextRead = std::min(2 * m_nextRead, m_nextRead + readSpacing);
        if (m_sincePass.nsecsElapsed() < sliceNs)
            return;
    }
    pass();
}

int QtEventPump::takeIdleCalls()
{
    if (m_delivered != 0 || !m_sincePass.isValid())
        return 0;
    const int idle = std::max(0, m_nextRead - m_callsSincePass - 1);
    m_callsSincePass += idle;
    return idle;
}

void QtEventPump::pass()
{
    m_delivered = 0;
    m_inPass = true;
    QCoreApplication::processEvents();
    m_inPass = false;
    m_sincePass.start();
    m_callsSincePass = 0;
    m_nextRead = 1;
}

void QtEventPump::sleep(int ms)
{
    if (ms <= 0)
        return;
    // A local loop sleeps in the event dispatcher instead of spinning, and returns
    // at once when the application is quitting, or when wake() ends it early.
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    QEventLoop* const outer = std::exchange(m_sleeping, &loop);
    loop.exec();
    m_sleeping = outer;
    // The wait handled events, as a pass would have: what they posted is served at the
    // next call.
    m_delivered = 1;
}

void QtEventPump::wake()
{
    if (m_sleeping)
        m_sleeping->quit();
}
