#pragma once

#include <QtGlobal>

#include <vector>

// The walls of a board of rows x cols cells. A wall stands on the edge between two
// cells; the border is a wall all round and is never stored nor changed. A side is a
// heading: 0 north, 1 east, 2 south, 3 west.
class Walls {
public:
    Walls() = default;
    Walls(int rows, int cols);

    int rows() const { return m_rows; }
    int cols() const { return m_cols; }

    // A wall on that side of cell (x, y): the border, or an inner wall. Off the board,
    // every side is a wall.
    bool has(int x, int y, int side) const;
    // Whether that side of cell (x, y) is the board's border (or the cell is off it).
    bool isBorder(int x, int y, int side) const;
    // Puts up or takes down the inner wall on that side; false, and nothing changed, for
    // the border.
    bool set(int x, int y, int side, bool present);
    bool toggle(int x, int y, int side) { return set(x, y, side, !has(x, y, side)); }
    // No inner wall at all.
    bool none() const;

    // The same walls on a board of another size, those that still stand between two cells.
    Walls resized(int rows, int cols) const;

    friend bool operator==(const Walls&, const Walls&) = default;

private:
    // The inner edge on that side of (x, y), as the east or south side of one cell.
    bool edgeOf(int x, int y, int side, std::vector<bool>*& line, size_t& index);

    int m_rows = 0;
    int m_cols = 0;
    std::vector<bool> m_east;  // the east side of each cell, row by row
    std::vector<bool> m_south; // the south side of each cell, row by row
};
