/*
 * Wires the session to its display and event pump; the stop callback reads m_session only when
 * called, after it is built.
 */
#include "RunHost.h"

#include "Initialisations.h"

RunHost::RunHost(Procedures& procedures, Random& random, Dialogs& dialogs,
                 std::function<Initialisations()> placement)
    : m_events(m_qtEvents, [this] { m_session->stop(); }),
      m_session(std::make_unique<RunSession>(
          procedures, RunSession::Services{random, dialogs, m_display, m_display, m_events},
          std::move(placement), [this] { return m_display.speed(); }))
{
}
