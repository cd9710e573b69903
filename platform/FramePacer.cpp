/*
 * Lets a frame through once 16 ms have passed since the last one, and otherwise arms a single-shot
 * timer that delivers it.
 */
#include "FramePacer.h"

FramePacer::FramePacer(std::function<void()> deliver) : m_deliver(std::move(deliver))
{
    m_due.setSingleShot(true);
    m_due.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_due, &QTimer::timeout, [this] {
        m_pending = false;
        m_sinceFrame.start();
        m_deliver();
    });
}

bool FramePacer::requestDue()
{
    // Before the first frame the clock is invalid and the request counts as due; 10 ms after one,
    // the timer gets 6.
    const qint64 elapsed = m_sinceFrame.isValid() ? m_sinceFrame.elapsed() : frameMs;
    if (elapsed >= frameMs) {
        m_sinceFrame.start();
        return true;
    }
    m_due.start(int(frameMs - elapsed));
    m_pending = true;
    return false;
}
