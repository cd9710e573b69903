#pragma once

#include "ExitWatchingEventPump.h"
#include "QtEventPump.h"
#include "RunDisplay.h"
#include "RunSession.h"

#include <functional>
#include <memory>

class Dialogs;
class Procedures;
class Random;
struct Initialisations;

// The one run session of the program and what it runs on: the display that keeps its board,
// sensors and speed while no execution window shows them, and the pump that stops a walk
// as soon as the program is told to end. Made once and kept for the program's life; the
// execution windows that come and go only show it.
class RunHost {
public:
    // placement: the main program's Initialisations, read at every new board.
    RunHost(Procedures& procedures, Random& random, Dialogs& dialogs,
            std::function<Initialisations()> placement);

    RunSession& session() { return *m_session; }
    const RunSession& session() const { return *m_session; }
    RunDisplay& display() { return m_display; }

private:
    // Declared in the order each needs the one before.
    RunDisplay m_display;
    QtEventPump m_qtEvents;
    ExitWatchingEventPump m_events;
    std::unique_ptr<RunSession> m_session;
};
