#pragma once

#include <QString>

#include <memory>

class QPagedPaintDevice;
class QTextDocument;
struct PrintedWork;

// The pages of a printed program, the same on paper and in a PDF: the file's name and the
// date; the exercise's title, statement and last check when one is open; the board as a
// picture, before the listing so that a long program never pushes it off its heading; each
// procedure under its name as an indented listing. Text stays text, so a PDF can be
// searched and read aloud.
namespace ProgramPages {

// Laid out for a device of that many dots an inch.
std::unique_ptr<QTextDocument> document(const PrintedWork& work, qreal dpi);
// Lays the pages out for the device's page size and paints them, numbered.
void print(const PrintedWork& work, QPagedPaintDevice& device);
// Writes the pages as a PDF at path; a failed write leaves the file that was there as it
// was. Returns an empty text on success, else the French message to show.
QString writePdf(const PrintedWork& work, const QString& path);

} // namespace ProgramPages
