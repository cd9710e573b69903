#include "ScreenPixels.h"

#include <QWidget>
#include <QWindow>

namespace {

// The scale between Qt's pixels and the screen's; one screen, its corner at the origin.
qreal scaleOf(const QWidget* widget)
{
    const QWindow* window = widget->window()->windowHandle();
    return window ? window->devicePixelRatio() : widget->devicePixelRatioF();
}

} // namespace

QRect ScreenPixels::rectOf(const QWidget* widget, const QRect& local)
{
    const qreal scale = scaleOf(widget);
    const QRect global(widget->mapToGlobal(local.topLeft()), local.size());
    return QRectF(QPointF(global.topLeft()) * scale, QSizeF(global.size()) * scale).toRect();
}

QPoint ScreenPixels::pointIn(const QWidget* widget, QPoint screen)
{
    return widget->mapFromGlobal((QPointF(screen) / scaleOf(widget)).toPoint());
}
