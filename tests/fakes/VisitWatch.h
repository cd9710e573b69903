#pragma once

#include "RunSession.h"

#include <functional>
#include <utility>

// Tells `watch` of every visit a session reports, after whoever it already tells (the
// running mark first, as the program has it). Returns a call that leaves the session as it
// was.
inline std::function<void()> watchVisits(RunSession& session, RunSession::VisitObserver watch)
{
    RunSession::VisitObserver before = session.visitObserver();
    session.setVisitObserver([before, watch = std::move(watch)](qint16 numero, ProgramNode* node) {
        if (before)
            before(numero, node);
        watch(numero, node);
    });
    return [&session, before] { session.setVisitObserver(before); };
}
