#pragma once

// What the interpreter needs to keep the interface alive between two visits.
class EventPump {
public:
    virtual ~EventPump() = default;
    virtual void processEvents() = 0;
    // Waits ms milliseconds while still handling events, so the board repaints
    // and "Stop" registers during a long pause.
    virtual void sleep(int ms) = 0;
    // Makes the sleep in progress return at once; nothing when none is. Called from an
    // event handled during that sleep, so that a Stop or a Pause need not wait for the
    // end of a pause of up to a quarter of a second.
    virtual void wake() {}
    // A visit's turn: its events, then its wait. The interpreter asks it once a visit,
    // millions of times a second at full speed; a pump over another one goes through its
    // own layer once for both.
    virtual void visit(int ms)
    {
        processEvents();
        sleep(ms);
    }
    // Whether the last processEvents() handled an event, and so may have run code that
    // asked the application to quit. A pump that cannot tell says it did.
    virtual bool handledEvents() const { return true; }
};
