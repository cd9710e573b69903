#pragma once

#include "EventPump.h"
#include "RunState.h"

#include <QtGlobal>

#include <functional>

// Pause, step and stop for a run: the pump the interpreter is given, over the window's
// own. The interpreter processes events and then sleeps once at every visit; a pause
// holds the walk inside that sleep, the visited node shown but not yet carried out,
// handling events until "Continuer", "Pas à pas" or "Stop". Outside a pause every call
// is passed on as it came, so a run keeps its visits and pauses.
class RunControl final : public EventPump {
public:
    // arret: the stop flag of the world the walk runs on.
    RunControl(EventPump& inner, qint16& arret);

    // Runs walk (an Executer with this pump) from its first visit, or held at it when
    // held is set ("Pas à pas" while ready). Refused, returning false, during a run.
    // from: the visits before that one go by unseen and unpaced (a run walked again up to
    // where the pupil went back to), not held; the run goes on from there.
    bool run(const std::function<void()>& walk, bool held = false, int from = 1);

    // During a run: holds the walk in the pause of the current visit.
    void pause();
    // "Continuer": the held visit is carried out and the run goes on at the slider's speed.
    void resume();
    // While paused, exactly one more visit happens and the walk holds again. While
    // running, as pause().
    void step();
    // Sets Arret and cuts the wait in progress, held or timed: the node being visited is
    // still carried out and the run ends at its next visit.
    void stop();

    // Ready, Running or Paused: whether a walk is going on, and whether it is held.
    RunState state() const;
    // Visits so far in this run, FIN's included: while paused, the number of the visit
    // being held. Kept after the run, for its ending.
    int steps() const { return m_steps; }

    // Told when state() changes, and when steps() does while paused.
    std::function<void()> onChanged;

    // Held, a walk looks at the buttons this often (an early wake ends the wait sooner).
    static constexpr int holdWaitMs = 16;

    void processEvents() override;
    void sleep(int ms) override;
    void wake() override;
    void visit(int ms) override;

private:
    void hold();
    void changed();

    EventPump& m_inner;
    qint16& m_arret;
    bool m_running = false;
    bool m_paused = false;
    bool m_stepGranted = false;
    int m_steps = 0;
    int m_from = 1;
    // Calls of the inner pump left out, which it said would do nothing.
    int m_idleCalls = 0;
};
