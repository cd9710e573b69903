#pragma once

#include "PrintedTable.h"
#include "PupilResult.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct Exercise;

// A term's results in one table, "Bilan": one row a pupil, one column an exercise, each
// cell the pupil's most recent file for that exercise ("réussi", "8/10", or empty when
// nothing was handed in; "?" when nothing readable was, but the pupil has a file that could
// not be read, which may be for it), and the count of exercises passed last. Made from the class
// check's rows against every exercise of the term.
class ClassBilan {
public:
    struct Column {
        QString id;
        QString title;
    };
    struct Row {
        QString pupil;
        // Its cells, one an exercise, in the columns' order.
        QList<std::optional<PupilResult>> cells;
        int passed = 0;
        // The pupil's files that have no cell: unreadable, of no exercise of the term…
        QList<PupilResult> others;
        // Of those, the files that could not be read: their exercise is not known.
        int unreadable = 0;
    };

    ClassBilan() = default;
    ClassBilan(const QList<PupilResult>& rows, const QList<Exercise>& exercises);

    const QList<Column>& columns() const { return m_columns; }
    const QList<Row>& rows() const { return m_rows; }

    // What a "?" cell means, for those who read the table away from the program.
    static QString unknownLegend();
    // True when some cell of the table is "?".
    bool hasUnknown() const;

    // "Élève", the exercises' titles, "Réussis".
    QStringList header() const;
    // Every column's text of that row, as the window shows it; in a file the boards read
    // "8 / 10", which no spreadsheet takes for a date.
    QStringList texts(int row, bool forFile = false) const;
    // The pupil's result in that column, from 1 for the first exercise; nullptr when none.
    const PupilResult* result(int row, int column) const;

    QByteArray csv() const;
    PrintedTable printed(const QString& folder, const QDate& date) const;

private:
    QList<Column> m_columns;
    QList<Row> m_rows;
};
