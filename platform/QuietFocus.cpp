#include "QuietFocus.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

// The child window's own handler of the application's focus changes: it activates the
// window when the focus comes into it, which is already done here, and repaints the frame.
const char* const focusSignal = SIGNAL(focusChanged(QWidget*, QWidget*));
const char* const windowSlot = SLOT(_q_processFocusChanged(QWidget*, QWidget*));

QMdiSubWindow* childWindowOf(QWidget* widget)
{
    for (QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* window = qobject_cast<QMdiSubWindow*>(w))
            return window;
    return nullptr;
}

} // namespace

void QuietFocus::moveWithin(QWidget* target, Qt::FocusReason reason)
{
    QMdiSubWindow* window = childWindowOf(target);
    const QWidget* focus = QApplication::focusWidget();
    const bool within =
        window && focus && focus != target && window->isAncestorOf(focus) && window->mdiArea() &&
        window->mdiArea()->activeSubWindow() == window &&
        window->metaObject()->indexOfSlot("_q_processFocusChanged(QWidget*,QWidget*)") >= 0;
    if (!within || !QObject::disconnect(qApp, focusSignal, window, windowSlot)) {
        target->setFocus(reason);
        return;
    }
    target->setFocus(reason);
    QObject::connect(qApp, focusSignal, window, windowSlot);
}
