// Draws the program's face, as its windows show it, into the PNG files of the desktop's icon
// theme: icon_pictures <folder> <side>…  writes <folder>/<side>x<side>/apps/quimbol.png.
#include "FaceIconEngine.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>

int main(int argc, char* argv[])
{
    const QGuiApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 3) {
        std::fprintf(stderr, "icon_pictures <folder> <side>...\n");
        return 2;
    }
    for (qsizetype i = 2; i < arguments.size(); ++i) {
        const int side = arguments.at(i).toInt();
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(arguments.at(1)).arg(side);
        QImage image(side, side, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        FaceIconEngine::paintFace(painter, image.rect(), true);
        painter.end();
        if (side <= 0 || !QDir().mkpath(folder) || !image.save(folder + "/quimbol.png")) {
            std::fprintf(stderr, "icon_pictures: cannot write %s\n", qPrintable(folder));
            return 1;
        }
    }
    return 0;
}
