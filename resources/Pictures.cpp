/*
 * Loads the cell pictures from the compiled-in resources once, at the first request for a cell
 * that is not empty, and composes the marked variants from the plain ones. cellImage() reads that
 * shared table and cellPicture() converts its result at each call; the icon functions bypass the
 * table.
 */
#include "Pictures.h"

#include "FaceIconEngine.h"

#include <QPainter>

#include <array>

// Compiled into a static library, so the resources must be registered by hand.
static void initQuimbolResources()
{
    Q_INIT_RESOURCE(quimbol);
}

namespace {

QImage load(const char* name)
{
    // The comma expression registers the resources before the first picture is read, and the
    // static keeps it to one run.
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
    // A robot 15 wide on a mark 28 wide starts at (28 - 15) / 2 = 6.
    painter.drawImage((image.width() - robot.width()) / 2, 0, robot);
    return image;
}

// The chest, smaller, in the middle of the cross: the cross's arms show round it.
QImage chestOnMark(const QImage& chest, const QImage& marque)
{
    QImage image = marque;
    // A 34 x 28 chest shrinks to 20 x 17 and lands at (4, 5) on a 28 x 28 mark.
    const QImage small =
        chest.scaled(chest.size() * 0.6, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&image);
    painter.drawImage((image.width() - small.width()) / 2, (image.height() - small.height()) / 2,
                      small);
    return image;
}

struct Pictures {
    std::array<QImage, cellPictureCount> images;

    Pictures()
    {
        const QImage nord = load("robot_nord");
        const QImage est = load("robot_est");
        const QImage sud = load("robot_sud");
        const QImage ouest = est.mirrored(true, false);
        const QImage marque = load("marque");
        const std::array<QImage, 4> robots{nord, est, sud, ouest};
        // Slot d is a bare robot and d + 4 the same one on the mark: 1 is east, 5 east on the
        // mark. CellPicture's values must keep this order, since cellImage() indexes with them.
        for (int d = 0; d < 4; ++d) {
            images[static_cast<size_t>(d)] = robots[static_cast<size_t>(d)];
            images[static_cast<size_t>(d + 4)] = onMark(robots[static_cast<size_t>(d)], marque);
        }
        images[static_cast<size_t>(CellPicture::Marque)] = marque;
        images[static_cast<size_t>(CellPicture::Tresor)] = load("tresor");
        images[static_cast<size_t>(CellPicture::TresorMarque)] =
            chestOnMark(images[static_cast<size_t>(CellPicture::Tresor)], marque);
    }
};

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
    return QIcon(new FaceIconEngine(true));
}

QIcon editorIcon()
{
    return QIcon(new FaceIconEngine(false));
}
