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
// A run that reached its end on a task's board: "Terminé en 38 étapes — but atteint !", or,
// with what is missing, "Terminé en 38 étapes — pas encore : il devait finir devant le trésor."
QString againstGoal(int steps, const QString& missing);
// The line for a run in that state on that world, steps visits in.
QString of(RunState state, const World& world, int steps);
// A past visit shown: "En pause — étape 12 sur 38".
QString pausedAt(int step, int last);
// The timeline's value: "étape 12 sur 38".
QString stepOf(int step, int last);
// "Étapes 1 à 200 000 oubliées": the oldest visits of a long run, no longer recorded.
QString forgotten(int steps);
// The recording of a run gone with an edit of the program.
QString recordingDropped();
// A count with its thousands apart: "200 000", never cut across two lines.
QString number(int n);
// A held line followed by why the condition it stands on goes the way it does.
QString withCondition(const QString& line, const QString& why);
// "1 étape", "38 étapes"; 0 takes the singular, as in French.
QString stepCount(int steps);

} // namespace RunStatus
