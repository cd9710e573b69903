#include "QtEventPump.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <utility>

void QtEventPump::processEvents()
{
    QCoreApplication::processEvents();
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
}

void QtEventPump::wake()
{
    if (m_sleeping)
        m_sleeping->quit();
}
