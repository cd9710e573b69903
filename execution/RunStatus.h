#pragma once

#include "RunState.h"

#include <QString>

class World;

// How a run ended.
enum class RunEnding { Finished, Stopped, Bumped };

// The execution window's status line, in the words a pupil reads. A step is a visit,
// FIN's included, counted from 1.
namespace RunStatus {

// Read from the world once Executer has returned: a bump and a Stop both set Arret.
RunEnding endingOf(const World& world);

QString ready();
QString running();
// step: the visit being held.
QString paused(int step);
QString ended(RunEnding ending, int steps);
// A number of steps, as the lines above count them: "12 pas".
QString steps(int steps);
// The line for a run in that state on that world, steps visits in.
QString of(RunState state, const World& world, int steps);

} // namespace RunStatus
