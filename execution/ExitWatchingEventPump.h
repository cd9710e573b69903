#pragma once

#include "EventPump.h"

#include <functional>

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

    // True once QCoreApplication::exit() or quit() has been called and the main loop has
    // not returned yet. Handles the events pending meanwhile.
    static bool applicationExiting();

private:
    void watch();

    EventPump& m_inner;
    std::function<void()> m_onExit;
    // The look costs a pass of the event loop: after plain event passes it is taken once in
    // lookEvery, a fraction of a millisecond at full speed.
    static constexpr int lookEvery = 64;
    int m_passesSinceLook = 0;
};
