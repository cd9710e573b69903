#pragma once

#include "FixedBoard.h"

#include <QPoint>

// What the board editor's tools do to a fixed board: pure functions, so a step can be
// told from a tool use that changed nothing.
namespace BoardTools {

enum class Tool { Mur, Marque, Tresor, Robot, Effacer };

// A click or Space on a cell: "Marque" toggles its mark; "Trésor" moves the chest there or
// takes it away from there; "Robot" puts the robot there, or turns it right when it is
// there already; "Effacer" takes its mark, the chest and its inner walls away (the robot
// stays: a board always has one). With "Mur", `side` is the edge toggled (0 north …
// 3 west), -1 for none; the border never changes.
FixedBoard applied(const FixedBoard& board, Tool tool, QPoint cell, int side = -1);

} // namespace BoardTools
