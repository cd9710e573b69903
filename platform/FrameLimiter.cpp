#include "FrameLimiter.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

FrameLimiter::FrameLimiter(QObject* parent) : QObject(parent), m_pacer([this] { deliver(); }) {}

void FrameLimiter::limit(QWidget* window)
{
    release();
    m_window = window;
    if (!m_window)
        return;
    m_window->installEventFilter(this);
}

void FrameLimiter::release()
{
    if (!m_window)
        return;
    m_window->removeEventFilter(this);
    // Whatever was held back is shown now.
    if (m_pacer.pending()) {
        m_pacer.cancel();
        QCoreApplication::postEvent(m_window, new QEvent(QEvent::UpdateRequest),
                                    Qt::LowEventPriority);
    }
    m_window = nullptr;
}

bool FrameLimiter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_window || event->type() != QEvent::UpdateRequest)
        return false;
    // A held-back request is not posted again: the window believes it on its way until it
    // repaints. The pacer delivers one when the frame is due.
    return !m_pacer.request();
}

void FrameLimiter::deliver()
{
    if (!m_window)
        return;
    QEvent request(QEvent::UpdateRequest);
    m_window->removeEventFilter(this);
    QCoreApplication::sendEvent(m_window, &request);
    m_window->installEventFilter(this);
}
