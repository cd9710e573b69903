#pragma once

// What the interpreter needs to keep the interface alive between two visits.
class EventPump {
public:
    virtual ~EventPump() = default;
    virtual void processEvents() = 0;
    // Waits ms milliseconds while still handling events, so the board repaints
    // and "Stop" registers during a long pause.
    virtual void sleep(int ms) = 0;
};
