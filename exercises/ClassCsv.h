#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

struct PupilResult;

// The class check's table as a file that French spreadsheets open as it is: UTF-8 with a
// byte order mark, ";" between fields, a header row, lines ended by CR LF.
namespace ClassCsv {

QByteArray write(const QList<PupilResult>& results);
// Writes the file at path; empty on success, else the French message to show. A failed
// write leaves the file that was there as it was.
QString save(const QString& path, const QList<PupilResult>& results);

} // namespace ClassCsv
