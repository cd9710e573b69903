/*
 * Keeps a copy of what a run shows, so that the board and the sensor boxes can come and go. Calls
 * that change something update the copy and are passed on to whatever is attached; with nothing
 * attached they end at the copy. attach replays the copy onto the new board and boxes, and detach
 * reads the sensor values back before letting go.
 */
#include "RunDisplay.h"

void RunDisplay::attach(BoardView* board, SensorBoxes* sensors)
{
    m_board = board;
    m_sensors = sensors;
    if (m_board) {
        // Remembered so that gridWidth() and its like still have an answer once the board is
        // detached.
        m_gridWidth = m_board->gridWidth();
        m_gridHeight = m_board->gridHeight();
        m_gridLineWidth = m_board->gridLineWidth();
        // The size goes first: setting it takes the walls down, so they are put up after it.
        m_board->setGridSize(m_rows, m_cols);
        for (int col = 0; col < m_columnWidths.size(); ++col)
            m_board->setColumnWidth(col, m_columnWidths[col]);
        for (int row = 0; row < m_rowHeights.size(); ++row)
            m_board->setRowHeight(row, m_rowHeights[row]);
        for (int y = 0; y < m_rows; ++y)
            for (int x = 0; x < m_cols; ++x)
                if (const CellPicture picture = cell(x, y); picture != CellPicture::Empty)
                    m_board->showPicture(x, y, picture);
        for (const auto& [x, y, side] : m_walls)
            m_board->setWall(x, y, side, true);
    }
    if (m_sensors)
        for (size_t i = 0; i < m_values.size(); ++i)
            m_sensors->setValue(int(i), m_values[i]);
}

void RunDisplay::detach(const BoardView* board)
{
    // A board already replaced by another may detach late; that must not cut off its successor.
    if (!board || board != m_board)
        return;
    // Takes over what the boxes hold now, which may differ from the copy, so that the next attach
    // shows it again.
    if (m_sensors)
        for (size_t i = 0; i < m_values.size(); ++i)
            m_values[i] = m_sensors->value(int(i));
    m_board = nullptr;
    m_sensors = nullptr;
}

CellPicture& RunDisplay::cell(int x, int y)
{
    // Row by row and unchecked, so callers test the bounds first: with 5 columns, x = 2 and y = 1
    // give index 7.
    return m_cells[size_t(y) * size_t(m_cols) + size_t(x)];
}

void RunDisplay::setGridSize(int rows, int cols)
{
    m_rows = rows;
    m_cols = cols;
    // Widths and heights fall back to 0, so they have to be set again after each new size.
    m_columnWidths = QList<int>(cols, 0);
    m_rowHeights = QList<int>(rows, 0);
    m_cells.assign(size_t(rows) * size_t(cols), CellPicture::Empty);
    // A new grid size takes every wall down, as the grid does.
    m_walls.clear();
    if (m_board)
        m_board->setGridSize(rows, cols);
}

void RunDisplay::setColumnWidth(int col, int widthTwips)
{
    // An index outside the grid is not stored, yet the call still reaches the board.
    if (col >= 0 && col < m_columnWidths.size())
        m_columnWidths[col] = widthTwips;
    if (m_board)
        m_board->setColumnWidth(col, widthTwips);
}

void RunDisplay::setRowHeight(int row, int heightTwips)
{
    if (row >= 0 && row < m_rowHeights.size())
        m_rowHeights[row] = heightTwips;
    if (m_board)
        m_board->setRowHeight(row, heightTwips);
}

int RunDisplay::gridWidth() const
{
    return m_board ? m_board->gridWidth() : m_gridWidth;
}

int RunDisplay::gridHeight() const
{
    return m_board ? m_board->gridHeight() : m_gridHeight;
}

int RunDisplay::gridLineWidth() const
{
    return m_board ? m_board->gridLineWidth() : m_gridLineWidth;
}

void RunDisplay::showPicture(int x, int y, CellPicture picture)
{
    if (x >= 0 && x < m_cols && y >= 0 && y < m_rows)
        cell(x, y) = picture;
    if (m_board)
        m_board->showPicture(x, y, picture);
}

void RunDisplay::clearCell(int x, int y)
{
    if (x >= 0 && x < m_cols && y >= 0 && y < m_rows)
        cell(x, y) = CellPicture::Empty;
    if (m_board)
        m_board->clearCell(x, y);
}

void RunDisplay::setWall(int x, int y, int side, bool present)
{
    if (present)
        m_walls.insert({x, y, side});
    else
        m_walls.erase({x, y, side});
    if (m_board)
        m_board->setWall(x, y, side, present);
}

void RunDisplay::clearWalls()
{
    m_walls.clear();
    if (m_board)
        m_board->clearWalls();
}

int RunDisplay::value(int sensor) const
{
    // Attached boxes take precedence, as their content can change without passing through
    // setValue.
    return m_sensors ? m_sensors->value(sensor) : m_values[size_t(sensor)];
}

void RunDisplay::setValue(int sensor, int value)
{
    m_values[size_t(sensor)] = value;
    if (m_sensors)
        m_sensors->setValue(sensor, value);
}
