#pragma once

#include "EventPump.h"

#include <functional>

class QEventLoop;

// The pump of a run: another pump's events and pauses, and a word to onExit as soon as
// the application has been told to quit. A run walks inside a click handler, so the main
// loop cannot return, and the application cannot end, until the walk does. The frame's
// own "Quitter" stops the run directly; this catches every other way out, such as an
// exit() from anywhere.
//
// Qt has no query for a pending exit, but an exit() ends every event loop running at the
// time: the walk runs inside a loop of its own, and the pump looks at it at every call,
// for the price of a flag.
class ExitWatchingEventPump final : public EventPump {
public:
    ExitWatchingEventPump(EventPump& inner, std::function<void()> onExit);
    // Runs the walk inside the watched loop. When an exit is already pending, no loop can
    // start: onExit is told at once, and the walk runs to its stop.
    void walk(const std::function<void()>& walk) override;
    void processEvents() override;
    void sleep(int ms) override;
    // Passed on, so that an early wake reaches the pump that sleeps.
    void wake() override { m_inner.wake(); }
    // Passed on: an exit comes from the events of a pass, looked at right after it, or from
    // the walk's own code, looked at by the next call made.
    int takeIdleCalls() override { return m_inner.takeIdleCalls(); }

private:
    void look();

    EventPump& m_inner;
    std::function<void()> m_onExit;
    QEventLoop* m_loop = nullptr; // the walk's loop, while it walks
    bool m_told = false;          // onExit told during this walk
};
