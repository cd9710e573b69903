/*
 * Gathers the window's enabled, visible tab stops in focus-chain order, then focuses the neighbour
 * of the focused one, wrapping at both ends.
 */
#include "TabWithin.h"

#include <QApplication>
#include <QList>
#include <QWidget>

bool TabWithin::move(QWidget* window, bool next)
{
    QList<QWidget*> stops;
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if (window->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() &&
            w->isVisibleTo(window) && !w->focusProxy())
            stops << w;
    if (stops.isEmpty())
        return false;
    const qsizetype at = stops.indexOf(QApplication::focusWidget());
    const qsizetype count = stops.size();
    // Of three stops, going back from 0 gives (0 + 2) % 3 = 2; focus outside the list enters at an
    // end.
    const qsizetype to = at < 0 ? (next ? 0 : count - 1) : (at + (next ? 1 : count - 1)) % count;
    if (stops[to] != QApplication::focusWidget())
        stops[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}
