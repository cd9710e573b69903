#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A teacher's table as it goes on paper: the class check's "Classe" or the term's "Bilan",
// with what tells one sheet from another at the top.
struct PrintedTable {
    // "Classe — Trois pas en avant", "Bilan de la classe".
    QString title;
    // The lines under it: the exercise, the class folder's name, the date.
    QStringList lines;
    QStringList header;
    QList<QStringList> rows;
    // Rows that name a group rather than a pupil, printed across the whole width.
    QList<int> groupRows;
    bool landscape = false;
};
