#pragma once

#include "BoardView.h"
#include "FramePacer.h"

#include <QPixmap>
#include <QRegion>
#include <QWidget>

#include <array>
#include <optional>
#include <vector>

// The board: a grid of cells, one picture in each, painted by the widget itself (opaque
// tiles, and only the cells that change). White, grid lines shown, walls as thick dark
// lines on the cells' edges (the border is one), no header, scroll bar or border. Sizes
// come in twips; cells keep their contents by position when the grid is resized. Screen
// readers see a table named "Terrain" whose cells say what they show and their walls.
//
// With a current cell (setCurrentCellShown), the grid takes the focus: the arrow keys move
// the current cell, drawn framed and told to screen readers as the focused cell; Space
// activates it and Shift+arrow names one of its sides; R goes to the robot's cell, T to the
// chest's. A click names its cell, and the
// side within a quarter of a cell of the click, if any.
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
    void setWall(int x, int y, int side, bool present) override;
    void clearWalls() override;

    int rows() const { return m_rows; }
    int cols() const { return m_cols; }
    int columnWidth(int col) const;
    int rowHeight(int row) const;
    // Empty outside the board.
    CellPicture picture(int x, int y) const;
    // The inside of cell (x, y), grid lines excluded, in the widget's pixels.
    QRect cellRect(int x, int y) const;
    // The sides of cell (x, y) with an inner wall, as bits 1 << side; the border is none.
    int innerWalls(int x, int y) const;
    // What a cell says to a screen reader: what it shows, then its inner walls, e.g.
    // "Robot Est sur marque", "Marque, mur au sud", "vide, murs au nord et à l'ouest".
    static QString cellName(CellPicture picture, int innerWalls = 0);
    QString cellName(int x, int y) const;

    // The current cell, moved by the keyboard; off, the grid takes no focus. Framed only
    // while the grid has the focus when asked so (a board that is run, not edited).
    // A small sign of success on that cell (the robot's, at the end of a run that met its
    // goal); none when empty.
    void setGoalSign(std::optional<QPoint> cell);
    std::optional<QPoint> goalSign() const { return m_goalSign; }
    void setCurrentCellShown(bool shown, bool framedUnfocused = true);
    bool currentCellShown() const { return m_currentShown; }
    QPoint currentCell() const { return m_current; }
    void setCurrentCell(QPoint cell);

signals:
    void currentCellChanged(QPoint cell);
    // Space on the current cell.
    void cellActivated(int x, int y);
    // Shift+arrow on the current cell: its side that way (0 north … 3 west).
    void sideActivated(int x, int y, int side);
    // A click on cell (x, y); nearSide is the side within a quarter of the cell's size of
    // the click, -1 when none is that near.
    void cellClicked(int x, int y, int nearSide);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool contains(int x, int y) const;
    void layoutEdges();
    void tellNameChanged(int x, int y);
    void tellFocus();
    // Told as a cell newly focused, though the focus is on it already.
    void tellFocusAgain();
    // The cell showing the robot (or else the chest), if any.
    std::optional<QPoint> cellShowing(bool robot) const;
    void paintWalls(QPainter& painter, const QRect& dirty) const;
    void paintCurrentCell(QPainter& painter) const;
    void paintGoalSign(QPainter& painter) const;
    // A run at full speed changes cells far more often than a screen shows frames: the
    // changed cells are noted, and their rectangles worked out, repainted and told to a
    // screen reader together, at most once a frame.
    void repaintCell(const QRect& cell);
    void requestFlush();
    void flushRepaints();
    QRect m_dirty;                   // besides the changed cells: cheaper to grow than a region
    std::vector<int> m_changedCells; // indexes into m_cells, each once
    std::vector<bool> m_changed;     // row by row: in m_changedCells
    bool m_flushOwed = false;        // the pacer will flush
    FramePacer m_pacer{[this] { flushRepaints(); }};

    int m_rows = 0;
    int m_cols = 0;
    std::vector<int> m_columnWidths; // twips
    std::vector<int> m_rowHeights;   // twips
    std::vector<int> m_xEdges;       // pixels: the grid line left of each column, and the last
    std::vector<int> m_yEdges;
    std::vector<CellPicture> m_cells; // row by row
    std::vector<quint8> m_walls;      // row by row: the sides with an inner wall, as bits
    bool m_currentShown = false;
    std::optional<QPoint> m_goalSign;
    bool m_framedUnfocused = true;
    QPoint m_current{0, 0};
    std::array<QPixmap, cellPictureCount> m_pixmaps;
};
