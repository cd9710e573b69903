#pragma once

#include <functional>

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
    // The number of coming processEvents() calls that would surely do nothing, taken as
    // made: a caller asking at every visit leaves them out. None by default.
    virtual int takeIdleCalls() { return 0; }
    // Runs a walk that calls this pump at its visits; a pump may hold the walk inside
    // something of its own (an event loop).
    virtual void walk(const std::function<void()>& walk) { walk(); }
};
