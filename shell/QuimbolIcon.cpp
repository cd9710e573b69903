/*
 * Paints the face on a transparent pixmap, back to front, each shape over the earlier ones.
 */
#include "QuimbolIcon.h"

#include <QPainter>
#include <QPixmap>

QIcon quimbolIcon()
{
    QPixmap face(32, 32);
    face.fill(Qt::transparent);
    QPainter painter(&face);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1.5));
    painter.setBrush(QColor(255, 220, 0));
    painter.drawEllipse(QRectF(2, 2, 28, 28));
    painter.setBrush(Qt::black);
    painter.drawEllipse(QRectF(10, 10, 3, 4));
    painter.drawEllipse(QRectF(19, 10, 3, 4));
    painter.setPen(QPen(Qt::red, 2.5, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    // Qt counts in sixteenths of a degree, counter-clockwise from three o'clock: 200° to 340°
    // passes through the bottom, 270°.
    painter.drawArc(QRectF(9, 11, 14, 12), 200 * 16, 140 * 16);
    return QIcon(face);
}
