#pragma once

#include <QImage>
#include <QList>
#include <QPoint>

#include <optional>

struct FixedBoard;

// A fixed board drawn small, with the cell pictures, its walls as thick lines, and what an
// exercise asks of it: the arrival cell framed in green, the final marks as green dots.
QImage sketchBoard(const FixedBoard& board, int cellSize,
                   const std::optional<QPoint>& arrivee = std::nullopt,
                   const QList<QPoint>& marquesFinales = {});
