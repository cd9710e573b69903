#pragma once

#include "Walls.h"

#include <QPoint>
#include <QtGlobal>

#include <optional>
#include <vector>

// A board described whole, as a teacher sets it: its size, the robot's cell and heading,
// the chest's cell or none, the marks and the walls. The world draws it the same at its
// set-up and at every "Recommencer". Cells are (x, y): x the column from the west, y the
// row from the north, both from 0.
struct FixedBoard {
    static constexpr int MinRows = 1;
    static constexpr int MaxRows = 15;
    static constexpr int MinCols = 1;
    static constexpr int MaxCols = 20;

    // An empty board of that size (clamped into range): the robot in the north-west
    // corner heading east, no chest, no mark, no inner wall.
    static FixedBoard empty(int rows, int cols);

    int rows = 1;
    int cols = 1;
    QPoint robot{0, 0};
    int direction = 1; // 0 north, 1 east, 2 south, 3 west
    std::optional<QPoint> tresor;
    std::vector<bool> marks = std::vector<bool>(1, false); // rows x cols, row by row
    Walls walls{1, 1};

    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < cols && y < rows; }
    bool marque(int x, int y) const;
    void setMarque(int x, int y, bool present);
    bool hasMarks() const;

    // The same board at another size (clamped into range): what lies off the new board
    // goes, but the robot, which is brought back onto it.
    FixedBoard resized(int rows, int cols) const;

    friend bool operator==(const FixedBoard&, const FixedBoard&) = default;
};
