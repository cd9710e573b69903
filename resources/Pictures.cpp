#include "Pictures.h"

#include <QPainter>
#include <QPainterPath>

#include <array>

// Compiled into a static library, so the resources must be registered by hand.
static void initQuimbolResources()
{
    Q_INIT_RESOURCE(quimbol);
}

namespace {

QImage load(const char* name)
{
    static const bool registered = (initQuimbolResources(), true);
    Q_UNUSED(registered);
    QImage image(QStringLiteral(":/pictures/%1.xpm").arg(QLatin1String(name)));
    Q_ASSERT(!image.isNull());
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The figure stands on the mark's cross, centred on it.
QImage onMark(const QImage& robot, const QImage& marque)
{
    QImage image = marque;
    QPainter painter(&image);
    painter.drawImage((image.width() - robot.width()) / 2, 0, robot);
    return image;
}

struct Pictures {
    std::array<QImage, 10> images;

    Pictures()
    {
        const QImage nord = load("robot_nord");
        const QImage est = load("robot_est");
        const QImage sud = load("robot_sud");
        const QImage ouest = est.mirrored(true, false);
        const QImage marque = load("marque");
        const std::array<QImage, 4> robots{nord, est, sud, ouest};
        for (int d = 0; d < 4; ++d) {
            images[static_cast<size_t>(d)] = robots[static_cast<size_t>(d)];
            images[static_cast<size_t>(d + 4)] = onMark(robots[static_cast<size_t>(d)], marque);
        }
        images[static_cast<size_t>(CellPicture::Marque)] = marque;
        images[static_cast<size_t>(CellPicture::Tresor)] = load("tresor");
    }
};

void paintFace(QPainter& painter, const QRect& rect, bool redMouth)
{
    painter.setRenderHint(QPainter::Antialiasing);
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
    mouth.quadTo(rect.left() + s * 0.50, rect.top() + s * 0.72, rect.left() + s * 0.26,
                 rect.top() + s * 0.58);
    // A thin dark edge only, or the red is lost at title-bar sizes.
    painter.setPen(redMouth ? QPen(QColor(0x80, 0x00, 0x00), qMax(0.75, s / 40))
                            : QPen(Qt::black, qMax(1.0, s / 24)));
    painter.setBrush(redMouth ? QColor(0xF0, 0x10, 0x10) : QColor(Qt::black));
    painter.drawPath(mouth);
}

QIcon face(bool redMouth)
{
    // Every size a title bar, a task bar or a 200 % screen may ask for, drawn afresh.
    QIcon icon;
    for (int side : {16, 20, 24, 32, 40, 48, 64, 128, 256}) {
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        paintFace(painter, image.rect(), redMouth);
        painter.end();
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace

QImage cellImage(CellPicture picture)
{
    if (picture == CellPicture::Empty)
        return QImage();
    static const Pictures pictures;
    return pictures.images[static_cast<size_t>(picture)];
}

QPixmap cellPicture(CellPicture picture)
{
    return QPixmap::fromImage(cellImage(picture));
}

QIcon frameIcon()
{
    return face(true);
}

QIcon editorIcon()
{
    return face(false);
}
