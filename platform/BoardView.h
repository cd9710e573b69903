#pragma once

#include "CellPicture.h"

// The board display: a grid with one picture per cell. Sizes are in twips.
class BoardView {
public:
    virtual ~BoardView() = default;
    virtual void setGridSize(int rows, int cols) = 0;
    virtual void setColumnWidth(int col, int widthTwips) = 0;
    virtual void setRowHeight(int row, int heightTwips) = 0;
    virtual int gridWidth() const = 0;     // twips
    virtual int gridHeight() const = 0;    // twips
    virtual int gridLineWidth() const = 0; // twips
    // x is the column, y the row.
    virtual void showPicture(int x, int y, CellPicture picture) = 0;
    virtual void clearCell(int x, int y) = 0;
    // Inner walls, drawn on the cells' edges; side is a heading (0 north … 3 west). A new
    // grid size takes every wall down. A display that shows no walls ignores them.
    virtual void setWall(int x, int y, int side, bool present)
    {
        (void)x, (void)y, (void)side, (void)present;
    }
    virtual void clearWalls() {}
};
