#include "ExitWatchingEventPump.h"

#include <QEventLoop>
#include <QTimer>

namespace {
// What the probe loop returns when it ran to its own end; any other value means that
// the application told every loop to leave.
constexpr int probeDone = 0x51554254;
} // namespace

ExitWatchingEventPump::ExitWatchingEventPump(EventPump& inner, std::function<void()> onExit)
    : m_inner(inner), m_onExit(std::move(onExit))
{
}

void ExitWatchingEventPump::processEvents()
{
    m_inner.processEvents();
    if (++m_passesSinceProbe >= probeEvery)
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
    // Qt offers no query for a pending exit, but every event loop hears of it: a running
    // loop is left with exit()'s code, and a loop started afterwards returns at once.
    QEventLoop probe;
    QTimer::singleShot(0, &probe, [&probe] { probe.exit(probeDone); });
    return probe.exec() != probeDone;
}

void ExitWatchingEventPump::watch()
{
    m_passesSinceProbe = 0;
    if (applicationExiting() && m_onExit)
        m_onExit();
}
