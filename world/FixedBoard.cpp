/*
 * Builds, reads and resizes whole boards, keeping the mark list and the walls at the same size as
 * rows and cols. Resizing starts from a fresh empty board and copies over what still fits.
 */
#include "FixedBoard.h"

#include <algorithm>

FixedBoard FixedBoard::empty(int rows, int cols)
{
    FixedBoard board;
    board.rows = std::clamp(rows, MinRows, MaxRows);
    board.cols = std::clamp(cols, MinCols, MaxCols);
    // Uses the clamped sizes, so each cell has exactly one mark.
    board.marks.assign(size_t(board.rows) * size_t(board.cols), false);
    board.walls = Walls(board.rows, board.cols);
    return board;
}

bool FixedBoard::marque(int x, int y) const
{
    // The bounds test must come first: with 5 columns, x = 5, y = 0 would otherwise read cell (0,
    // 1).
    return contains(x, y) && marks[size_t(y) * size_t(cols) + size_t(x)];
}

void FixedBoard::setMarque(int x, int y, bool present)
{
    if (contains(x, y))
        marks[size_t(y) * size_t(cols) + size_t(x)] = present;
}

bool FixedBoard::hasMarks() const
{
    return std::find(marks.begin(), marks.end(), true) != marks.end();
}

FixedBoard FixedBoard::resized(int newRows, int newCols) const
{
    FixedBoard board = empty(newRows, newCols);
    board.direction = direction;
    // A robot at x = 9 lands on x = 5 when the board shrinks to 6 columns.
    board.robot =
        QPoint(std::clamp(robot.x(), 0, board.cols - 1), std::clamp(robot.y(), 0, board.rows - 1));
    if (tresor && board.contains(tresor->x(), tresor->y()))
        board.tresor = tresor;
    for (int y = 0; y < std::min(rows, board.rows); ++y)
        for (int x = 0; x < std::min(cols, board.cols); ++x)
            board.setMarque(x, y, marque(x, y));
    board.walls = walls.resized(board.rows, board.cols);
    return board;
}
