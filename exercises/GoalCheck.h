#pragma once

#include <QString>

struct Exercise;
struct RunEnd;

// The goal of an exercise checked on one board's end: all its rules, in order, after the
// run reached FIN. Says, as the pupil reads it, the first one that does not hold.
namespace GoalCheck {

// Empty when every rule holds. board is the board's number (from 0, fixed boards
// first); instructions counts the program's instructions, every procedure's.
QString firstFailure(const Exercise& exercise, int board, const RunEnd& end, int instructions);

// Which rule firstFailure() says is broken, to tell two failures apart whatever their
// numbers: the rule's index in the goal, Holds when all hold, or how the run ended short of
// FIN (Bump, Cap, Cancelled).
enum Broken { Holds = -1, Bump = -2, Cap = -3, Cancelled = -4 };
int firstBroken(const Exercise& exercise, int board, const RunEnd& end, int instructions);

// "ligne 2, colonne 5": counted from 1.
QString cellText(int x, int y);
// "tourné vers l'est".
QString headingText(int direction);

} // namespace GoalCheck
