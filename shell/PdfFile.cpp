/*
 * Writes one PDF through a QSaveFile, which collects the output in a temporary file and puts it at
 * the path only on commit.
 */
#include "PdfFile.h"

#include "SaveFailure.h"

#include <QCoreApplication>
#include <QDir>
#include <QPageLayout>
#include <QPdfWriter>
#include <QSaveFile>

QString PdfFile::write(const QString& path, const QString& title, const QPageLayout& page,
                       const std::function<void(QPagedPaintDevice&)>& paint)
{
    QSaveFile file(path);
    bool written = file.open(QIODevice::WriteOnly);
    if (written) {
        QPdfWriter pdf(&file);
        pdf.setTitle(title);
        pdf.setCreator(QStringLiteral("Le Quimbol"));
        pdf.setResolution(resolution);
        pdf.setPageLayout(page);
        paint(pdf);
        // `paint` must have ended its painter by now, as that writes the PDF's closing part; a
        // write error met on the way prevents the commit.
        written = file.error() == QFileDevice::NoError && file.commit();
    }
    if (written)
        return {};
    return QCoreApplication::translate("PdfFile",
                                       "Le document PDF n'a pas été écrit dans « %1 » : %2.")
        .arg(QDir::toNativeSeparators(path), whySaveFailed(path));
}
