#pragma once

#include "BoardCheck.h"
#include "BoardsJob.h"
#include "FixedBoard.h"
#include "TrialSettings.h"

#include <atomic>

class LoadedProgram;
class Procedures;
class World;
struct Exercise;
struct RandomFamily;

// Checking a program against an exercise: one more kind of work of the run's owner, the
// main program run unseen on many boards (a BoardsJob), here on every board of the
// exercise, and the goal judged at each end. Only reads the trees: they must not change
// while it runs. Never touches a window.
namespace ExerciseCheck {

// A run still going after this many visits never ends.
inline constexpr int StepCap = 100000;

// The family's boards as a trial draws them.
TrialFamily trialFamily(const RandomFamily& family);

// The most visits a run may make on the exercise's boards: its own step limit when it has
// one, else StepCap.
int stepCap(const Exercise& exercise);

// Board `index` as drawn: a fixed board as given, a random one drawn from the family's
// seed and its number, the same at every check.
FixedBoard boardAt(const Exercise& exercise, int index);
// Whether a board is one the family could give: its size within the family's bounds, the
// robot and the chest where its placement keywords put them.
bool fitsFamily(const RandomFamily& family, const FixedBoard& board);
// "Plateau 3 (exemple)", "(caché)", "(au hasard)"; numbered from 1.
QString boardLabel(const Exercise& exercise, int index);
// Instructions in every procedure: actions, calls, "SI" and "TQ"; the fixed nodes do not
// count.
int instructionCount(const Procedures& procedures);

// The job that runs the main program on every board of the exercise (threads: 0, one per
// core).
BoardsJob job(const Exercise& exercise, int threads = 0);
// How a board's run ended and the world it left, as the goal reads it.
RunEnd endOf(const BoardRun& run);
// How a run shown on a board ended, as the goal reads it: it reached FIN after that many
// visits.
RunEnd endOn(const World& world, int steps);
// The job's result judged against the goal, board by board.
CheckResult judge(const Exercise& exercise, const BoardsResult& result, int instructions);

// The whole check on this thread's behalf, on `threads` threads; returns once all is done,
// or, once the cancel flag is set, at the next visit, cancelled. Boards that are the same
// are run once: a program that never ends costs its step cap once a board.
// What the program uses is checked first: a tool the exercise does not allow fails it
// before any board is run. names[n] is procedure n's name.
CheckResult check(const Procedures& procedures, const QStringList& names, const Exercise& exercise,
                  int threads = 0, const std::atomic<bool>* cancel = nullptr);
CheckResult check(const LoadedProgram& program, const Exercise& exercise, int threads = 0,
                  const std::atomic<bool>* cancel = nullptr);
// What is said before any board is run: the refusal of a tool the exercise does not allow
// (then no board is to be run), and the notes on typed tests that are no sensor.
CheckResult screen(const Procedures& procedures, const QStringList& names,
                   const Exercise& exercise);

} // namespace ExerciseCheck
