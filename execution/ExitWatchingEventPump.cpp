#include "ExitWatchingEventPump.h"

#include <QEventLoop>
#include <QMetaObject>

#include <utility>

ExitWatchingEventPump::ExitWatchingEventPump(EventPump& inner, std::function<void()> onExit)
    : m_inner(inner), m_onExit(std::move(onExit))
{
}

void ExitWatchingEventPump::walk(const std::function<void()>& walk)
{
    QEventLoop loop;
    QEventLoop* const outer = std::exchange(m_loop, &loop);
    const bool told = std::exchange(m_told, false);
    bool walked = false;
    // Posted, the walk starts at the loop's first pass, inside it.
    QMetaObject::invokeMethod(
        &loop,
        [&] {
            walked = true;
            m_inner.walk(walk);
            loop.quit();
        },
        Qt::QueuedConnection);
    loop.exec();
    if (!walked) {
        // exec() refuses to start while an exit is pending.
        m_told = true;
        if (m_onExit)
            m_onExit();
        m_inner.walk(walk);
    }
    m_loop = outer;
    m_told = told;
}

void ExitWatchingEventPump::processEvents()
{
    m_inner.processEvents();
    look();
}

void ExitWatchingEventPump::sleep(int ms)
{
    m_inner.sleep(ms);
    look();
}

void ExitWatchingEventPump::look()
{
    // An exit() ended the walk's loop; the walk goes on until it reaches its stop.
    if (m_loop && !m_told && !m_loop->isRunning()) {
        m_told = true;
        if (m_onExit)
            m_onExit();
    }
}
