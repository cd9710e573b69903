#include "FrameLimiter.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

FrameLimiter::FrameLimiter(QObject* parent) : QObject(parent)
{
    m_pending.setSingleShot(true);
    m_pending.setTimerType(Qt::PreciseTimer);
    connect(&m_pending, &QTimer::timeout, this, &FrameLimiter::deliver);
}

void FrameLimiter::limit(QWidget* window)
{
    release();
    m_window = window;
    if (!m_window)
        return;
    m_window->installEventFilter(this);
    m_sinceLastFrame.start();
}

void FrameLimiter::release()
{
    if (!m_window)
        return;
    m_window->removeEventFilter(this);
    // Whatever was held back is shown now.
    if (m_pending.isActive()) {
        m_pending.stop();
        QCoreApplication::postEvent(m_window, new QEvent(QEvent::UpdateRequest),
                                    Qt::LowEventPriority);
    }
    m_window = nullptr;
}

bool FrameLimiter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_window || event->type() != QEvent::UpdateRequest)
        return false;
    const qint64 elapsed = m_sinceLastFrame.elapsed();
    if (elapsed >= frameMs) {
        m_sinceLastFrame.restart();
        return false;
    }
    // The window keeps believing a request is on its way until it repaints, so it posts
    // no other: deliver one ourselves when the frame is due.
    if (!m_pending.isActive())
        m_pending.start(int(frameMs - elapsed));
    return true;
}

void FrameLimiter::deliver()
{
    if (!m_window)
        return;
    m_sinceLastFrame.restart();
    QEvent request(QEvent::UpdateRequest);
    m_window->removeEventFilter(this);
    QCoreApplication::sendEvent(m_window, &request);
    m_window->installEventFilter(this);
}
