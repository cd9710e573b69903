#pragma once

#include <QString>
#include <QStringList>

struct PupilResult;

// The columns of the class check: those of the window, and those of the CSV file, which
// gives a spreadsheet numbers it can average and what tells one export from another.
namespace ClassColumns {

enum class Column {
    Eleve,
    Exercice,
    Date,
    Fichier,
    Reussi,
    Plateaux,        // "8 / 10", for reading
    PlateauxReussis, // 8, for a spreadsheet
    PlateauxTotal,   // 10
    PremierEchec,
    Instructions,
    Groupe,
};

// The window's columns (a table in a terminal has the same), in order, and the CSV file's.
const QList<Column>& window();
const QList<Column>& csv();

QString heading(Column column);
QStringList headings(const QList<Column>& columns);

// The text of that column for that file: "oui" or "non" (empty for a file not checked),
// "8 / 10", the first failure, the instructions' count… The date is written for a person
// in the window and for a spreadsheet in the file.
QString text(const PupilResult& result, Column column, bool forFile = false);

// The mistake a pupil is grouped under: the first board and rule that failed, "Réussi",
// or why the file was not checked.
QString group(const PupilResult& result);

// For the chosen pupil's view: the file, then the lines of its check or why it was not
// checked; and the program as a listing, after an empty line (nothing for an unread file).
QStringList details(const PupilResult& result);
QStringList listing(const PupilResult& result);

} // namespace ClassColumns
