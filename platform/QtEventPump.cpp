#include "QtEventPump.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

void QtEventPump::processEvents()
{
    QCoreApplication::processEvents();
}

void QtEventPump::sleep(int ms)
{
    if (ms <= 0)
        return;
    // A local loop sleeps in the event dispatcher instead of spinning, and returns
    // at once when the application is quitting.
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}
