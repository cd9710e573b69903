#include "AccessibleEvents.h"

namespace {

std::function<void(QAccessibleEvent&)>& recorder()
{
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

void AccessibleEvents::focusAgain(QObject* object)
{
    if (!object || !listening())
        return;
    if (QAccessibleInterface* old = QAccessible::queryAccessibleInterface(object))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(old));
    QAccessibleEvent focus(object, QAccessible::Focus);
    send(focus);
}
