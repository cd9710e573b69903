#pragma once

#include <Qt>

class QWidget;

// A child window of the frame repaints its title bar and borders at every focus change inside
// it, even when it stays the active one and nothing of them changes: a quarter of a
// millisecond at each start and end of a run, where the focus goes from button to button.
namespace QuietFocus {

// Gives target the focus; when the focus moves from one control to another of the active
// child window holding both, that window is not told, and so does not repaint its frame.
// Anywhere else, exactly setFocus().
void moveWithin(QWidget* target, Qt::FocusReason reason = Qt::OtherFocusReason);

} // namespace QuietFocus
