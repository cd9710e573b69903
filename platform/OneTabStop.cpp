#include "OneTabStop.h"

#include "AccessibleEvents.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QFocusEvent>

OneTabStop::OneTabStop(QButtonGroup* group) : QObject(group), m_group(group)
{
    for (QAbstractButton* button : group->buttons())
        button->installEventFilter(this);
}

bool OneTabStop::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        QAbstractButton* checked = m_group->checkedButton();
        if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) && checked &&
            checked != watched && checked->isEnabled() && checked->isVisible()) {
            checked->setFocus(reason);
            AccessibleEvents::tellFocusLater(this);
            // The button passed over must not go on to make itself the group's tab stop in
            // place of the checked one: Shift+Tab would then come back to it for ever.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
