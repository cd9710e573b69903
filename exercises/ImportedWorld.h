#pragma once

#include "Exercise.h"

#include <QCoreApplication>
#include <QList>
#include <QPoint>
#include <QString>

#include <optional>

// What both world readers build: a board and its goal in this program's terms, and the
// shared ways to say what went wrong.
struct ImportedWorld {
    FixedBoard board;
    std::optional<QPoint> arrival;
    std::optional<QList<QPoint>> finalMarks;
    QString statement;

    // The exercise of that one example board, with a rule for each part of the goal given.
    Exercise exercise(const QString& name) const;

    static QString tr(const char* text) { return QCoreApplication::translate("WorldImport", text); }
    // "(3, 2)": a cell as the world's file writes it.
    static QString cellText(int x, int y) { return QStringLiteral("(%1, %2)").arg(x).arg(y); }
    // The size checked against the board's limits; empty when it fits.
    static QString sizeRefusal(int rows, int cols, const QString& rowsField,
                               const QString& colsField);
    // Cell (x, y), counted from 1 at the south-west corner, on a board of rows x cols; the
    // refusal naming the field otherwise.
    static std::optional<QPoint> cellAt(int x, int y, int rows, int cols, const QString& field,
                                        QString& error);
    // Final marks in the order an exercise keeps them: row, then column.
    static void sortMarks(QList<QPoint>& marks);
    // A count of marks on one cell; only 0 and 1 can be shown.
    static QString countRefusal(int count, int x, int y, const QString& field);
};
