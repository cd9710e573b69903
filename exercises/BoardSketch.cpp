/*
 * Paints a fixed board into an image, layer over layer: the grey grid, the cell pictures, the
 * goal's green dots and frame, then the walls, which must come last to stay visible over the rest.
 * The image size and the painting both take the line thickness from the same function, so they
 * agree on where a cell starts.
 */
#include "BoardSketch.h"

#include "FixedBoard.h"
#include "Pictures.h"

#include <QPainter>

namespace {

int wallThickness(int cellSize)
{
    // An eighth of the cell, but at least 2 pixels: 16 gives 2, 40 gives 5.
    return std::max(2, cellSize / 8);
}

} // namespace

QSize sketchSize(const FixedBoard& board, int cellSize)
{
    const int line = wallThickness(cellSize);
    // One thickness more than the cells, as there is one more grid line than cells: 10 columns of
    // 16 make 162 pixels.
    return {board.cols * cellSize + line, board.rows * cellSize + line};
}

QImage sketchBoard(const FixedBoard& board, int cellSize, const std::optional<QPoint>& arrival,
                   const QList<QPoint>& finalMarks)
{
    const int line = wallThickness(cellSize);
    QImage image(sketchSize(board, cellSize), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const auto cell = [cellSize, line](int x, int y) {
        // Shifted by half a line, so that a wall centred on the outer edge is not cut off by the
        // image's border.
        return QRect(x * cellSize + line / 2, y * cellSize + line / 2, cellSize, cellSize);
    };
    painter.setPen(QColor(200, 200, 200));
    for (int x = 0; x <= board.cols; ++x)
        painter.drawLine(x * cellSize + line / 2, 0, x * cellSize + line / 2, image.height());
    for (int y = 0; y <= board.rows; ++y)
        painter.drawLine(0, y * cellSize + line / 2, image.width(), y * cellSize + line / 2);

    const auto picture = [&](int x, int y, CellPicture what) {
        const QImage own = cellImage(what);
        if (own.isNull())
            return;
        // Kept one line thickness clear of each edge: a cell of 16 leaves 12 by 12 for the
        // picture.
        const QRect room = cell(x, y).adjusted(line, line, -line, -line);
        const QSize size = own.size().scaled(room.size(), Qt::KeepAspectRatio);
        painter.drawImage(QRect(room.center() - QPoint(size.width() / 2, size.height() / 2), size),
                          own);
    };
    // The robot's cell is skipped, since the robot's own picture is chosen according to the mark
    // under it.
    for (int y = 0; y < board.rows; ++y)
        for (int x = 0; x < board.cols; ++x)
            if (board.marque(x, y) && QPoint(x, y) != board.robot)
                picture(x, y, CellPicture::Marque);
    if (board.tresor)
        picture(board.tresor->x(), board.tresor->y(),
                board.marque(board.tresor->x(), board.tresor->y()) ? CellPicture::TresorMarque
                                                                   : CellPicture::Tresor);
    picture(board.robot.x(), board.robot.y(),
            robotPicture(board.direction, board.marque(board.robot.x(), board.robot.y())));

    const QColor goal(0, 140, 60);
    painter.setBrush(goal);
    painter.setPen(Qt::NoPen);
    for (const QPoint& mark : finalMarks) {
        const QRect c = cell(mark.x(), mark.y());
        painter.drawEllipse(
            QRect(c.left() + 2, c.bottom() - cellSize / 4 - 1, cellSize / 4, cellSize / 4));
    }
    // Without this the arrival's frame would be filled and hide the picture inside.
    painter.setBrush(Qt::NoBrush);
    if (arrival) {
        painter.setPen(QPen(goal, line));
        painter.drawRect(cell(arrival->x(), arrival->y()).adjusted(line, line, -line, -line));
    }

    // Square caps lengthen each end by half the thickness, which closes the corners where two
    // walls meet.
    painter.setPen(QPen(QColor(60, 40, 20), line, Qt::SolidLine, Qt::SquareCap));
    for (int y = 0; y < board.rows; ++y) {
        for (int x = 0; x < board.cols; ++x) {
            const QRect c = cell(x, y);
            // QRect's right and bottom are the last pixel inside, hence the + 1 to reach the edge
            // shared with the next cell. Side 1 is drawn at the right, 2 at the bottom, 3 at the
            // left and 0 at the top.
            if (board.walls.has(x, y, 1))
                painter.drawLine(c.right() + 1, c.top(), c.right() + 1, c.bottom() + 1);
            if (board.walls.has(x, y, 2))
                painter.drawLine(c.left(), c.bottom() + 1, c.right() + 1, c.bottom() + 1);
            // Left and top sides are drawn only along the board's border; further in, the same
            // edge is the right or bottom side of the neighbour.
            if (x == 0 && board.walls.has(x, y, 3))
                painter.drawLine(c.left(), c.top(), c.left(), c.bottom() + 1);
            if (y == 0 && board.walls.has(x, y, 0))
                painter.drawLine(c.left(), c.top(), c.right() + 1, c.top());
        }
    }
    return image;
}
