#pragma once

#include "EventPump.h"

#include <functional>
#include <limits>

// The pump of a run: another pump's events and pauses, and a word to onExit as soon as
// the application has been told to quit. A run walks inside a click handler, so the main
// loop cannot return, and the application cannot end, until the walk does. The frame's
// own "Quitter" stops the run directly; this catches every other way out, such as an
// exit() from anywhere.
class ExitWatchingEventPump final : public EventPump {
public:
    ExitWatchingEventPump(EventPump& inner, std::function<void()> onExit);
    void processEvents() override;
    void sleep(int ms) override;
    // Passed on, so that an early wake reaches the pump that sleeps.
    void wake() override { m_inner.wake(); }
    bool handledEvents() const override { return m_inner.handledEvents(); }

    // True once QCoreApplication::exit() or quit() has been called and the main loop has
    // not returned yet, including by one of the events pending meanwhile, which it handles.
    static bool applicationExiting();

    // The look costs about three passes of the event loop, several visits at full speed.
    // An exit comes from code run while events are handled: the look follows the passes
    // that handled some, at most once in lookSpacing calls while events keep coming. Code
    // run by the visit itself (a message box, a slot of the visit's signal) can call it
    // too: a look is taken at least once in lookEvery calls.
    static constexpr int lookSpacing = 16;
    static constexpr int lookEvery = 128;

private:
    void watch();

    // What the look's own loop ends with; an exit() handled by the look ends it with
    // another code.
    static constexpr int lookEnded = std::numeric_limits<int>::min();

    EventPump& m_inner;
    std::function<void()> m_onExit;
    int m_callsSinceLook = 0;
    bool m_lookOwed = false; // a pass handled events since the last look
};
