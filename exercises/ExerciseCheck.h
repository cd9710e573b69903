#pragma once

#include "BoardCheck.h"
#include "FixedBoard.h"

#include <atomic>

class Procedures;
struct Exercise;

// Checking a program against an exercise: the main program run unseen on every board of
// the exercise, each on a world of its own, and the goal checked at each end. Only reads
// the trees: they must not change while it runs. Never touches a window.
namespace ExerciseCheck {

// A run still going after this many visits never ends.
inline constexpr int StepCap = 100000;

// Board `index` as drawn: a fixed board as given, a random one drawn from the family's
// seed and its number, the same at every check.
FixedBoard boardAt(const Exercise& exercise, int index);
// "Plateau 3 (exemple)", "(caché)", "(au hasard)"; numbered from 1.
QString boardLabel(const Exercise& exercise, int index);
// Instructions in every procedure: actions, calls, "SI" and "TQ"; the fixed nodes do not
// count.
int instructionCount(const Procedures& procedures);

// Runs the main program on that board, with no display and no pause. A set cancel flag
// ends the run at its next visit.
RunEnd runOn(const Procedures& procedures, const FixedBoard& board, int cap = StepCap,
             const std::atomic<bool>* cancel = nullptr);
BoardCheck checkBoard(const Procedures& procedures, const Exercise& exercise, int index,
                      int instructions, const std::atomic<bool>* cancel = nullptr);

// Every board, on `threads` threads (0: one per core), and waits for the result.
CheckResult check(const Procedures& procedures, const Exercise& exercise, int threads = 0);

} // namespace ExerciseCheck
