/*
 * Draws a smiling face from shapes scaled to the width of the target, so it has no size of its
 * own. paint() draws straight into the caller's painter, while pixmap() runs the same drawing into
 * a transparent image and keeps the result for the next request of that side. Mode and state do
 * not alter the drawing.
 */
#include "FaceIconEngine.h"

#include <QPainter>
#include <QPainterPath>

FaceIconEngine::FaceIconEngine(bool redMouth) : m_redMouth(redMouth) {}

void FaceIconEngine::paintFace(QPainter& painter, const QRect& rect, bool redMouth)
{
    painter.setRenderHint(QPainter::Antialiasing);
    // Every proportion comes from the width, so the rect should be square. At s = 100 the face is
    // inset by 4 and its outline is 5 wide.
    const qreal s = rect.width();
    const QRectF face = QRectF(rect).adjusted(s * 0.04, s * 0.04, -s * 0.04, -s * 0.04);
    painter.setPen(QPen(QColor(0x40, 0x30, 0x00), qMax(1.0, s / 20)));
    painter.setBrush(QColor(0xFF, 0xDC, 0x1E));
    painter.drawEllipse(face);

    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    const qreal eye = s * 0.12;
    painter.drawEllipse(
        QRectF(rect.left() + s * 0.32 - eye / 2, rect.top() + s * 0.30, eye, eye * 1.4));
    painter.drawEllipse(
        QRectF(rect.left() + s * 0.68 - eye / 2, rect.top() + s * 0.30, eye, eye * 1.4));

    QPainterPath mouth;
    mouth.moveTo(rect.left() + s * 0.26, rect.top() + s * 0.58);
    mouth.quadTo(rect.left() + s * 0.50, rect.top() + s * 0.92, rect.left() + s * 0.74,
                 rect.top() + s * 0.58);
    // The way back bends less (0.72 against 0.92), which leaves a closed crescent to fill.
    mouth.quadTo(rect.left() + s * 0.50, rect.top() + s * 0.72, rect.left() + s * 0.26,
                 rect.top() + s * 0.58);
    // A thin dark edge only, or the red is lost at title-bar sizes.
    painter.setPen(redMouth ? QPen(QColor(0x80, 0x00, 0x00), qMax(0.75, s / 40))
                            : QPen(Qt::black, qMax(1.0, s / 24)));
    painter.setBrush(redMouth ? QColor(0xF0, 0x10, 0x10) : QColor(Qt::black));
    painter.drawPath(mouth);
}

void FaceIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State)
{
    painter->save();
    paintFace(*painter, rect, m_redMouth);
    painter->restore();
}

QPixmap FaceIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    // The shorter side decides: a request for 32 x 16 gets a 16 x 16 pixmap.
    const int side = qMin(size.width(), size.height());
    if (side <= 0)
        return QPixmap();
    auto cached = m_drawn.find(side);
    if (cached == m_drawn.end()) {
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        paint(&painter, image.rect(), mode, state);
        painter.end();
        cached = m_drawn.insert(side, QPixmap::fromImage(image));
    }
    return *cached;
}

QIconEngine* FaceIconEngine::clone() const
{
    return new FaceIconEngine(m_redMouth);
}
