#pragma once

#include "BoardView.h"
#include "FramePacer.h"

#include <QPixmap>
#include <QRegion>
#include <QWidget>

#include <array>
#include <vector>

// The board: a grid of cells, one picture in each, painted by the widget itself (opaque
// tiles, and only the cells that change). White, grid lines shown, no header, scroll bar
// or border. Sizes come in twips; cells keep their contents by position when the grid is
// resized. Screen readers see a table named "Terrain" whose cells say what they show.
class GrdTerrain final : public QWidget, public BoardView {
    Q_OBJECT
public:
    explicit GrdTerrain(QWidget* parent = nullptr);

    // The picture a cell shows for each kind of content; the grid only copies it.
    void setCellPixmap(CellPicture picture, const QPixmap& pixmap);

    void setGridSize(int rows, int cols) override;
    void setColumnWidth(int col, int widthTwips) override;
    void setRowHeight(int row, int heightTwips) override;
    int gridWidth() const override;
    int gridHeight() const override;
    int gridLineWidth() const override;
    void showPicture(int x, int y, CellPicture picture) override;
    void clearCell(int x, int y) override;

    int rows() const { return m_rows; }
    int cols() const { return m_cols; }
    int columnWidth(int col) const;
    int rowHeight(int row) const;
    // Empty outside the board.
    CellPicture picture(int x, int y) const;
    // The inside of cell (x, y), grid lines excluded, in the widget's pixels.
    QRect cellRect(int x, int y) const;
    // What a cell says to a screen reader, e.g. "Robot Est sur marque".
    static QString cellName(CellPicture picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool contains(int x, int y) const;
    void layoutEdges();
    void tellNameChanged(int x, int y);
    // A run at full speed changes cells far more often than a screen shows frames: the
    // changed cells are repainted together, at most once a frame.
    void repaintCell(const QRect& cell);
    void flushRepaints();
    QRect m_dirty; // the bounding box of the changed cells: cheaper to grow than a region
    FramePacer m_pacer{[this] { flushRepaints(); }};

    int m_rows = 0;
    int m_cols = 0;
    std::vector<int> m_columnWidths; // twips
    std::vector<int> m_rowHeights;   // twips
    std::vector<int> m_xEdges;       // pixels: the grid line left of each column, and the last
    std::vector<int> m_yEdges;
    std::vector<CellPicture> m_cells; // row by row
    std::array<QPixmap, 10> m_pixmaps;
};
