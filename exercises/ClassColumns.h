#pragma once

#include <QString>
#include <QStringList>

struct PupilResult;

// The five columns of the class check, the same in the window and in the CSV file.
namespace ClassColumns {

inline constexpr int count = 5;
// Their headings, translated.
QStringList headers();

// The text of column `column` for that file: "oui" or "non" (empty for a file not checked),
// "8 / 10", the first failure, the instructions' count.
QString text(const PupilResult& result, int column);

} // namespace ClassColumns
