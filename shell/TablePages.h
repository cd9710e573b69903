#pragma once

#include <QString>

#include <memory>

class QPageLayout;
class QPagedPaintDevice;
class QTextDocument;
struct PrintedTable;

// A teacher's table on paper and in a PDF: its title and the lines that tell the sheet
// (exercise, class folder, date) at the top, then the table over the page's width, its
// header row again at the top of every page; a long cell wraps, never cut short.
namespace TablePages {

std::unique_ptr<QTextDocument> document(const PrintedTable& table, qreal dpi);
// A4, landscape when the table asks, with narrow margins: the page a printer is offered.
QPageLayout pageLayout(const PrintedTable& table);
void print(const PrintedTable& table, QPagedPaintDevice& device);
// Written on A4, landscape when the table asks; a failed write leaves the file that was
// there as it was. Empty on success, else the French message to show.
QString writePdf(const PrintedTable& table, const QString& path);

} // namespace TablePages
