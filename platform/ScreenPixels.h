#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

// Where a screen reader or a magnifier looks, the screen's own pixels: Qt 6.4 hands them the
// positions of its scaled pixels as they are, half the real ones at a scale of 2. The
// program's own accessible objects report and take positions through these.
namespace ScreenPixels {

// A rectangle in the widget's coordinates, on the screen.
QRect rectOf(const QWidget* widget, const QRect& local);
// A point on the screen, in the widget's coordinates.
QPoint pointIn(const QWidget* widget, QPoint screen);

} // namespace ScreenPixels
