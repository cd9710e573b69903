#pragma once

#include "Twips.h"

#include <QRect>
#include <QWidget>

#include <functional>
#include <initializer_list>

// A window's design: each control's place, written once, in twips, as the designer laid
// it out. Every window places its controls and itself through these.
struct ControlDesign {
    const char* name; // the control's objectName
    int left, top, width, height;

    QRect rect() const { return twipsRect(left, top, width, height); }
};

// Where a control goes: by default its own geometry in its parent.
using PlaceControl = std::function<void(QWidget* control, const QRect& rect)>;

// Places every control of the table, found by name among the window's descendants.
// A name with no control is a fault in the window's code.
void applyDesign(QWidget* window, std::initializer_list<ControlDesign> design,
                 const PlaceControl& place = {});

// A window's own place and size in its parent, in twips.
struct WindowDesign {
    int left, top, width, height;

    QRect rect() const { return twipsRect(left, top, width, height); }
};

// Sizes the window's inside and puts its frame's corner at the design's place.
void placeWindow(QWidget* window, const WindowDesign& design);
