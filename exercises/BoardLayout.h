#pragma once

#include <QList>
#include <QtGlobal>

#include <optional>

// A cell of a board: column x from the west edge, row y from the north edge, from 0.
struct Cell {
    qint16 x = 0;
    qint16 y = 0;

    friend bool operator==(const Cell&, const Cell&) = default;
    friend auto operator<=>(const Cell&, const Cell&) = default;
};

// A wall on the edge between a cell and its neighbour to the east (east = true) or to
// the south.
struct Wall {
    Cell cell;
    bool east = true;

    friend bool operator==(const Wall&, const Wall&) = default;
};

// A board described whole: size, robot and heading, chest or none, marks and inner walls.
struct BoardLayout {
    qint16 rows = 1;
    qint16 cols = 1;
    Cell robot;
    qint16 direction = 1;
    std::optional<Cell> tresor;
    QList<Cell> marques;
    QList<Wall> walls;

    bool contains(Cell cell) const
    {
        return cell.x >= 0 && cell.y >= 0 && cell.x < cols && cell.y < rows;
    }

    friend bool operator==(const BoardLayout&, const BoardLayout&) = default;
};
