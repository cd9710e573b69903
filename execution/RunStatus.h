#pragma once

#include "RunState.h"

#include <QString>

class World;

// How a run ended.
enum class RunEnding { Finished, Stopped, Bumped };

// The execution window's status line, in the words a pupil reads. A step ("étape") is a
// visit, FIN's included, counted from 1: "pas" would read as the robot's footsteps.
namespace RunStatus {

// Read from the world once Executer has returned: a bump and a Stop both set Arret.
RunEnding endingOf(const World& world);

QString ready();
QString running();
// step: the visit being held.
QString paused(int step);
// moved: the cells the robot went forward, told for a run that reached its end.
QString ended(RunEnding ending, int steps, int moved = 0);
// The line for a run in that state on that world, steps visits in.
QString of(RunState state, const World& world, int steps);
// A held line followed by why the condition it stands on goes the way it does.
QString withCondition(const QString& line, const QString& why);
// "1 étape", "38 étapes"; 0 takes the singular, as in French.
QString stepCount(int steps);

} // namespace RunStatus
