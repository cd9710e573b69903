#pragma once

#include <QString>

#include <functional>

class QPageLayout;
class QPagedPaintDevice;

// A document written as a PDF: the program's pages, a teacher's table.
namespace PdfFile {

inline constexpr int resolution = 300;

// Writes what `paint` lays on the pages, with that title, on that page; the old file is
// replaced only once the new one is whole on the disk. Empty on success, else the French
// message to show.
QString write(const QString& path, const QString& title, const QPageLayout& page,
              const std::function<void(QPagedPaintDevice&)>& paint);

} // namespace PdfFile
