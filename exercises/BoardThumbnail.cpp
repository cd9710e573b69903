/*
 * Paints a fixed board as a small picture, cached between paints and redrawn when the screen's
 * pixel ratio changes.
 */
#include "BoardThumbnail.h"

#include "BoardSketch.h"

#include <QPainter>

BoardThumbnail::BoardThumbnail(const FixedBoard& board, const QString& name, QWidget* parent)
    : QWidget(parent), m_board(board)
{
    setAccessibleName(name);
    setAccessibleDescription(tr("%1 lignes, %2 colonnes").arg(board.rows).arg(board.cols));
    setFixedSize(sizeHint());
}

QSize BoardThumbnail::sizeHint() const
{
    // Before the first paint, a throwaway sketch at ratio 1 gives the size. Afterwards the cached
    // image's pixels are divided by its ratio: at ratio 2, cells of 32 pixels still count as 16.
    return m_sketch.isNull() ? sketchBoard(m_board, cellSize).size()
                             : m_sketch.deviceIndependentSize().toSize();
}

void BoardThumbnail::paintEvent(QPaintEvent*)
{
    // Drawn once at the screen's own resolution, so the pictures stay sharp at 200 %.
    const qreal ratio = devicePixelRatioF();
    if (m_sketch.isNull() || !qFuzzyCompare(m_sketch.devicePixelRatio(), ratio)) {
        m_sketch = sketchBoard(m_board, qRound(cellSize * ratio));
        m_sketch.setDevicePixelRatio(ratio);
    }
    QPainter(this).drawImage(QPoint(0, 0), m_sketch);
}
