/*
 * Sends accessibility events to Qt and, when one is set, to a recorder that sees them first. Focus
 * events are prepared only while somebody listens.
 */
#include "AccessibleEvents.h"

#include <QApplication>
#include <QWidget>

namespace {

std::function<void(QAccessibleEvent&)>& recorder()
{
    // A local static, made on first use; an empty function means that nothing is recorded.
    static std::function<void(QAccessibleEvent&)> r;
    return r;
}

} // namespace

bool AccessibleEvents::listening()
{
    return QAccessible::isActive() || recorder();
}

void AccessibleEvents::send(QAccessibleEvent& event)
{
    if (recorder())
        recorder()(event);
    QAccessible::updateAccessibility(&event);
}

void AccessibleEvents::setRecorder(std::function<void(QAccessibleEvent&)> r)
{
    recorder() = std::move(r);
}

void AccessibleEvents::tellFocusLater(QObject* context)
{
    if (!listening())
        return;
    // Queued, so the focus is read once control is back in the event loop, not as it stands now;
    // the call is dropped if context is destroyed before then.
    QMetaObject::invokeMethod(
        context,
        [] {
            QWidget* focus = QApplication::focusWidget();
            // Listening may have ended while the call was waiting.
            if (!focus || !listening())
                return;
            QAccessibleInterface* told = QAccessible::queryAccessibleInterface(focus);
            if (!told)
                return;
            // A view with rows tells of the row that has the focus.
            if (QAccessibleInterface* row = told->focusChild())
                told = row;
            QAccessibleEvent event(told, QAccessible::Focus);
            send(event);
        },
        Qt::QueuedConnection);
}

void AccessibleEvents::focusAgain(QObject* object)
{
    if (!object || !listening())
        return;
    // Drops the cached interface, so that the event below is answered by a newly made one.
    if (QAccessibleInterface* old = QAccessible::queryAccessibleInterface(object))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(old));
    QAccessibleEvent focus(object, QAccessible::Focus);
    send(focus);
}
