#pragma once

#include <QAccessible>

#include <functional>

class QObject;

// The events this program sends to screen readers go through here, so that a test can see
// them: Qt hands events on only while a screen reader listens, and never on the offscreen
// platform.
namespace AccessibleEvents {

// A screen reader, or a test's recorder, is there to be told.
bool listening();
void send(QAccessibleEvent& event);
// Every event sent, also when no screen reader listens; empty to stop.
void setRecorder(std::function<void(QAccessibleEvent& event)> recorder);

// Tells that the object has the focus again, for a screen reader to speak it once more: one
// keeps quiet about a second focus event for the object it has already, so the object is
// given a new accessible identity first.
void focusAgain(QObject* object);

// A control that passes the focus on from within its own focus change (a frame to its
// child, an option button to the one checked) is told of by Qt after the one it passed the
// focus to, and a screen reader ends on the wrong one: once the change is done, tells of
// the focus as it stands.
void tellFocusLater(QObject* context);

} // namespace AccessibleEvents
