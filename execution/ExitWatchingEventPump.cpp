#include "ExitWatchingEventPump.h"

#include <QEventLoop>
#include <QTimer>

ExitWatchingEventPump::ExitWatchingEventPump(EventPump& inner, std::function<void()> onExit)
    : m_inner(inner), m_onExit(std::move(onExit))
{
}

void ExitWatchingEventPump::processEvents()
{
    m_inner.processEvents();
    if (++m_passesSinceLook >= lookEvery)
        watch();
}

void ExitWatchingEventPump::sleep(int ms)
{
    m_inner.sleep(ms);
    if (ms > 0)
        watch();
}

bool ExitWatchingEventPump::applicationExiting()
{
    // Qt has no query for a pending exit, but it refuses to start an event loop once one
    // is pending: exec() then returns -1 at once. Otherwise this loop handles what is
    // pending and the timer ends it normally, with 0.
    QEventLoop look;
    QTimer::singleShot(0, &look, &QEventLoop::quit);
    return look.exec() == -1;
}

void ExitWatchingEventPump::watch()
{
    m_passesSinceLook = 0;
    if (applicationExiting() && m_onExit)
        m_onExit();
}
