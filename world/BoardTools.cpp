/*
 * Applies one editor tool to a copy of the board, so the caller can compare result and input; a
 * cell off the board gives an unchanged copy.
 */
#include "BoardTools.h"

FixedBoard BoardTools::applied(const FixedBoard& board, Tool tool, QPoint cell, int side)
{
    FixedBoard result = board;
    const int x = cell.x();
    const int y = cell.y();
    if (!board.contains(x, y))
        return result;
    switch (tool) {
    case Tool::Mur:
        // Walls masks sides with 3, which turns -1 into 3, west.
        if (side >= 0)
            result.walls.toggle(x, y, side);
        break;
    case Tool::Marque:
        result.setMarque(x, y, !board.marque(x, y));
        break;
    case Tool::Tresor:
        if (board.tresor == cell)
            result.tresor.reset();
        else
            result.tresor = cell;
        break;
    case Tool::Robot:
        // Headings wrap: 3 (west) becomes 0 (north).
        if (board.robot == cell)
            result.direction = (board.direction + 1) % 4;
        else
            result.robot = cell;
        break;
    case Tool::Effacer:
        result.setMarque(x, y, false);
        if (board.tresor == cell)
            result.tresor.reset();
        // Border edges are refused by set, so only inner walls go.
        for (int s = 0; s < 4; ++s)
            result.walls.set(x, y, s, false);
        break;
    }
    return result;
}
