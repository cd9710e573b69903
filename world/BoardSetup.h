#pragma once

#include <QtGlobal>

class World;

// A board as drawn, before anything runs on it: its size, the robot and its heading, the
// chest. Two boards with the same set-up are the same board.
struct BoardSetup {
    qint16 rows = 0;
    qint16 cols = 0;
    qint16 xRobot = 0;
    qint16 yRobot = 0;
    qint16 direction = 0;
    qint16 xTresor = 0;
    qint16 yTresor = 0;

    static BoardSetup of(const World& world);
    // Puts the robot, its heading and the chest where the set-up has them; the size is
    // the grid's and is only ever drawn.
    void placeIn(World& world) const;

    friend bool operator==(const BoardSetup&, const BoardSetup&) = default;
};
