#pragma once

#include "BoardView.h"
#include "SensorBoxes.h"
#include "Sensors.h"

#include <QList>

#include <array>
#include <set>
#include <tuple>
#include <vector>

// What the run session draws on and reads from, whether an execution window shows it or
// not: the board, the sensor boxes and the speed. Everything drawn is kept here and passed
// on to the window's grid and boxes while one is attached; a window attached later is
// shown the board as it stands. The session lives as long as the program, its windows come
// and go.
class RunDisplay final : public BoardView, public SensorBoxes {
public:
    // Shows the board and the sensors on that window's grid and boxes from now on; the
    // boxes' ticks are the sensors' values while they are attached.
    void attach(BoardView* board, SensorBoxes* sensors);
    // That window goes: its boxes' values stay. Nothing when another window is attached.
    void detach(const BoardView* board);

    // The slider's value, read by the run at every visit.
    int speed() const { return m_speed; }
    void setSpeed(int speed) { m_speed = speed; }

    void setGridSize(int rows, int cols) override;
    void setColumnWidth(int col, int widthTwips) override;
    void setRowHeight(int row, int heightTwips) override;
    int gridWidth() const override;
    int gridHeight() const override;
    int gridLineWidth() const override;
    void showPicture(int x, int y, CellPicture picture) override;
    void clearCell(int x, int y) override;
    void setWall(int x, int y, int side, bool present) override;
    void clearWalls() override;

    int value(int sensor) const override;
    void setValue(int sensor, int value) override;

private:
    CellPicture& cell(int x, int y);

    BoardView* m_board = nullptr;
    SensorBoxes* m_sensors = nullptr;
    // The execution window's grid, as designed, until a window says its own.
    int m_gridWidth = 6375;
    int m_gridHeight = 4455;
    int m_gridLineWidth = 2;
    int m_rows = 0;
    int m_cols = 0;
    QList<int> m_columnWidths;
    QList<int> m_rowHeights;
    std::vector<CellPicture> m_cells;            // row by row
    std::set<std::tuple<int, int, int>> m_walls; // x, y, side
    Sensors::PerSensor<int> m_values{};
    int m_speed = 1;
};
