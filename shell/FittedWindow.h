#pragma once

#include <QSize>

class QMdiSubWindow;

// A child window larger than the workspace shows gets a smaller size, its controls scrolling
// inside it, so that its title bar, close box and every control stay within the screen; given
// room again, it grows back to its designed size.
namespace FittedWindow {

// The size the window is designed to have, title bar and borders included.
QSize designed(const QMdiSubWindow* window);
// Makes the window no larger than `room`, nor larger than designed.
void fit(QMdiSubWindow* window, QSize room);

} // namespace FittedWindow
