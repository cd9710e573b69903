#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QSize>

#include <optional>

struct FixedBoard;

// A fixed board drawn small, with the cell pictures, its walls as thick lines, and what an
// exercise asks of it: the arrival cell framed in green, the final marks as green dots.
// The size of that picture: the cells and a wall's thickness.
QSize sketchSize(const FixedBoard& board, int cellSize);

QImage sketchBoard(const FixedBoard& board, int cellSize,
                   const std::optional<QPoint>& arrival = std::nullopt,
                   const QList<QPoint>& finalMarks = {});
