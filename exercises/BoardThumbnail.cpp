#include "BoardThumbnail.h"

#include "Pictures.h"

#include <QPainter>

namespace {

// A picture fitted into a cell, its proportions kept, centred.
QRectF fitted(const QRectF& cell, const QImage& image)
{
    if (image.isNull())
        return {};
    const qreal scale =
        std::min(cell.width() / image.width(), cell.height() / image.height()) * 0.9;
    const QSizeF size(image.width() * scale, image.height() * scale);
    return {cell.center() - QPointF(size.width() / 2, size.height() / 2), size};
}

} // namespace

BoardThumbnail::BoardThumbnail(const FixedBoard& board, const QString& name, QWidget* parent)
    : QWidget(parent), m_board(board)
{
    setAccessibleName(name);
    setAccessibleDescription(tr("%1 lignes, %2 colonnes").arg(board.rows).arg(board.cols));
    setFixedSize(sizeHint());
}

QSize BoardThumbnail::sizeHint() const
{
    return {m_board.cols * cellSize + 3, m_board.rows * cellSize + 3};
}

void BoardThumbnail::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    auto cellRect = [](int x, int y) {
        return QRectF(1.5 + x * cellSize, 1.5 + y * cellSize, cellSize, cellSize);
    };
    painter.setPen(QPen(QColor(200, 200, 200), 1));
    for (int y = 0; y < m_board.rows; ++y)
        for (int x = 0; x < m_board.cols; ++x)
            painter.drawRect(cellRect(x, y));

    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    auto draw = [&](int x, int y, CellPicture picture) {
        const QImage image = cellImage(picture);
        painter.drawImage(fitted(cellRect(x, y), image), image);
    };
    for (int y = 0; y < m_board.rows; ++y)
        for (int x = 0; x < m_board.cols; ++x)
            if (m_board.marque(x, y) && QPoint(x, y) != m_board.robot)
                draw(x, y, CellPicture::Marque);
    if (m_board.tresor)
        draw(m_board.tresor->x(), m_board.tresor->y(), CellPicture::Tresor);
    draw(m_board.robot.x(), m_board.robot.y(),
         robotPicture(m_board.direction, m_board.marque(m_board.robot.x(), m_board.robot.y())));

    // Walls last, thick and dark, over everything; the border among them.
    painter.setPen(QPen(QColor(40, 40, 40), 3, Qt::SolidLine, Qt::SquareCap));
    painter.drawRect(QRectF(1.5, 1.5, m_board.cols * cellSize, m_board.rows * cellSize));
    for (int y = 0; y < m_board.rows; ++y)
        for (int x = 0; x < m_board.cols; ++x) {
            const QRectF c = cellRect(x, y);
            if (!m_board.walls.isBorder(x, y, 1) && m_board.walls.has(x, y, 1))
                painter.drawLine(c.topRight(), c.bottomRight());
            if (!m_board.walls.isBorder(x, y, 2) && m_board.walls.has(x, y, 2))
                painter.drawLine(c.bottomLeft(), c.bottomRight());
        }
}
