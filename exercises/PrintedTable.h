#pragma once

#include <QDate>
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
    // Each column's share of the page's width, in percent; empty to let the cells decide.
    QList<int> widths;
    QList<QStringList> rows;
    // Rows that name a group rather than a pupil, printed across the whole width.
    QList<int> groupRows;
    bool landscape = false;
};

// A window whose table is what "Imprimer…" and "Exporter en PDF…" give while it is in front.
class PrintsAsTable {
public:
    virtual ~PrintsAsTable() = default;
    // Dated so, at its top.
    virtual PrintedTable printedTable(const QDate& date) const = 0;
    // Where a PDF of it is offered, without its extension: beside the class folder, never
    // in it.
    virtual QString printedPath() const = 0;
    // The pupils' folder the table is of, where nothing is written.
    virtual QString classFolder() const = 0;
};
