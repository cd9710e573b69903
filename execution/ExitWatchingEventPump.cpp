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
    ++m_callsSinceLook;
    m_lookOwed = m_lookOwed || m_inner.handledEvents();
    if ((m_lookOwed && m_callsSinceLook >= lookSpacing) || m_callsSinceLook >= lookEvery)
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
    // pending and the timer ends it with lookEnded, unless an exit() handled meanwhile has
    // ended it first, with its own code.
    QEventLoop look;
    QTimer::singleShot(0, &look, [&look] {
        if (look.isRunning())
            look.exit(lookEnded);
    });
    return look.exec() != lookEnded;
}

void ExitWatchingEventPump::watch()
{
    m_callsSinceLook = 0;
    m_lookOwed = false;
    if (applicationExiting() && m_onExit)
        m_onExit();
}
