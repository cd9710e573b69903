/*
 * Schedules a later focus announcement each time the watched control gains the focus, and lets the
 * event through; the control owns its filter.
 */
#include "FocusHandOver.h"

#include "AccessibleEvents.h"

#include <QEvent>

FocusHandOver::FocusHandOver(QObject* watched) : QObject(watched)
{
    watched->installEventFilter(this);
}

bool FocusHandOver::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn)
        AccessibleEvents::tellFocusLater(this);
    return QObject::eventFilter(watched, event);
}
