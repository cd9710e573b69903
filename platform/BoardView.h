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
};
