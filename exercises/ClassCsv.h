#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class Dialogs;
struct PupilResult;

// The class check's tables as files that French spreadsheets open as they are: UTF-8 with
// a byte order mark, ";" between fields, a header row, lines ended by CR LF, and no field a
// spreadsheet would take for a formula.
namespace ClassCsv {

// The "Classe" table of a check against that exercise, one line a file.
QByteArray write(const QList<PupilResult>& results, const QString& exerciseTitle = {});
// Any table: its header, then its lines.
QByteArray table(const QStringList& header, const QList<QStringList>& lines);
// Writes the bytes at path; empty on success, else the French message to show. A failed
// write leaves the file that was there as it was.
QString save(const QString& path, const QByteArray& bytes);
// "Exporter en CSV…": asks where, offering `suggested`, adds the extension left out, writes
// the bytes, and says so when it could not; a place inside the class folder is refused.
void exportTo(Dialogs& dialogs, const QString& suggested, const QByteArray& bytes,
              const QString& classFolder);

} // namespace ClassCsv
