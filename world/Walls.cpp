/*
 * Stores each inner edge once, as the east or south side of a cell, so two neighbours can't
 * disagree about the wall between them. West and north sides are looked up on the neighbour. The
 * outer border isn't stored but worked out from the size.
 */
#include "Walls.h"

#include <algorithm>

namespace {
// Indexed by side: north, east, south, west; y grows southwards.
const int dx[] = {0, 1, 0, -1};
const int dy[] = {-1, 0, 1, 0};
} // namespace

Walls::Walls(int rows, int cols)
    : m_rows(std::max(0, rows)), m_cols(std::max(0, cols)),
      m_east(size_t(m_rows) * size_t(m_cols), false),
      m_south(size_t(m_rows) * size_t(m_cols), false)
{
}

bool Walls::isBorder(int x, int y, int side) const
{
    // Cells off the board count as all border, so has reports walls there and set refuses them.
    if (x < 0 || y < 0 || x >= m_cols || y >= m_rows)
        return true;
    side &= 3;
    const int nx = x + dx[side];
    const int ny = y + dy[side];
    return nx < 0 || ny < 0 || nx >= m_cols || ny >= m_rows;
}

bool Walls::has(int x, int y, int side) const
{
    // Must precede the shift to the neighbour, which then can't leave the grid.
    if (isBorder(x, y, side))
        return true;
    side &= 3;
    // West and north sides are the east and south sides of the neighbour.
    if (side == 3)
        --x;
    if (side == 0)
        --y;
    // With 4 columns, the north side of (2, 1) is m_south[2], the south side of (2, 0).
    const size_t i = size_t(y) * size_t(m_cols) + size_t(x);
    return (side == 1 || side == 3) ? m_east[i] : m_south[i];
}

bool Walls::edgeOf(int x, int y, int side, std::vector<bool>*& line, size_t& index)
{
    if (isBorder(x, y, side))
        return false;
    side &= 3;
    if (side == 3)
        --x;
    if (side == 0)
        --y;
    // Same mapping as in has; the two must change together.
    index = size_t(y) * size_t(m_cols) + size_t(x);
    line = (side == 1 || side == 3) ? &m_east : &m_south;
    return true;
}

bool Walls::set(int x, int y, int side, bool present)
{
    std::vector<bool>* line = nullptr;
    size_t index = 0;
    if (!edgeOf(x, y, side, line, index))
        return false;
    (*line)[index] = present;
    return true;
}

bool Walls::none() const
{
    return std::none_of(m_east.begin(), m_east.end(), [](bool b) { return b; }) &&
           std::none_of(m_south.begin(), m_south.end(), [](bool b) { return b; });
}

Walls Walls::resized(int rows, int cols) const
{
    Walls result(rows, cols);
    // East and south sides cover each inner edge once; set drops those that lie on the new border.
    for (int y = 0; y < std::min(m_rows, result.m_rows); ++y)
        for (int x = 0; x < std::min(m_cols, result.m_cols); ++x) {
            // The old border is no inner wall of a larger board.
            for (int side : {1, 2})
                if (!isBorder(x, y, side) && has(x, y, side))
                    result.set(x, y, side, true);
        }
    return result;
}
