#include "RunControl.h"

#include <algorithm>

RunControl::RunControl(EventPump& inner, qint16& arret) : m_inner(inner), m_arret(arret) {}

bool RunControl::run(const std::function<void()>& walk, bool held, int from)
{
    if (m_running)
        return false;
    m_running = true;
    m_from = std::max(from, 1);
    m_paused = held;
    m_stepGranted = false;
    m_steps = 0;
    // The visits going by unseen leave the inner pump out, as calls it would say do nothing.
    m_idleCalls = m_from - 1;
    changed();
    m_inner.walk(walk);
    m_running = false;
    m_paused = false;
    m_stepGranted = false;
    changed();
    return true;
}

void RunControl::pause()
{
    if (!m_running || m_paused)
        return;
    m_paused = true;
    m_inner.wake();
    changed();
}

void RunControl::resume()
{
    if (!m_paused)
        return;
    m_paused = false;
    m_stepGranted = false;
    m_inner.wake();
    changed();
}

void RunControl::step()
{
    if (!m_running)
        return;
    if (!m_paused) {
        pause();
        return;
    }
    m_stepGranted = true;
    m_inner.wake();
}

void RunControl::stop()
{
    if (!m_running)
        return;
    m_arret = -1;
    const bool wasPaused = m_paused;
    m_paused = false;
    m_stepGranted = false;
    m_inner.wake();
    if (wasPaused)
        changed();
}

RunState RunControl::state() const
{
    if (!m_running)
        return RunState::Ready;
    return m_paused ? RunState::Paused : RunState::Running;
}

void RunControl::processEvents()
{
    // The interpreter processes events once a visit, before its pause.
    ++m_steps;
    if (m_paused)
        changed();
    // At full speed, the inner pump is asked once in a few dozen visits.
    if (m_idleCalls > 0) {
        --m_idleCalls;
        return;
    }
    m_inner.processEvents();
    m_idleCalls = m_inner.takeIdleCalls();
}

void RunControl::sleep(int ms)
{
    // Stopped, the run ends at the next visit: waiting first would only delay it.
    if (m_arret == -1)
        return;
    if (!m_paused) {
        // A wait of nothing is nothing to any pump: at full speed it is not passed on; nor
        // is any wait of the visits going by unseen.
        if (ms > 0 && m_steps >= m_from) {
            m_idleCalls = 0;
            m_inner.sleep(ms);
        }
        // A Pause handled during the wait holds the walk right here.
        if (!m_paused || m_arret == -1)
            return;
    }
    hold();
}

void RunControl::visit(int ms)
{
    // One call a visit instead of two through this layer.
    RunControl::processEvents();
    RunControl::sleep(ms);
}

void RunControl::wake()
{
    m_inner.wake();
}

void RunControl::hold()
{
    // Arret is looked at too: whoever sets it (a quit, say) ends the hold.
    m_idleCalls = 0;
    while (m_paused && !m_stepGranted && m_arret != -1) {
        m_inner.processEvents();
        m_inner.sleep(holdWaitMs);
    }
    m_stepGranted = false;
}

void RunControl::changed()
{
    if (onChanged)
        onChanged();
}
