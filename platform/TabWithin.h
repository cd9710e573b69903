#pragma once

class QWidget;

// Tab and Shift+Tab kept to a window's own controls, going round them: a window that the
// frame hosts, with one control or few, never hands the keyboard to its frame. Call it from
// the window's focusNextPrevChild.
namespace TabWithin {

bool move(QWidget* window, bool next);

} // namespace TabWithin
