#pragma once

#include "Captioned.h"
#include "ClassBilan.h"
#include "PrintedTable.h"

#include <QWidget>

class BilanTableModel;
class Dialogs;
class QLabel;
class QPlainTextEdit;
class QTableView;

// "Bilan": a term's results in one table named "Bilan", one row a pupil, one column an
// exercise; choosing a cell shows that pupil's check and program below, read-only.
// "Exporter en CSV…" writes the table for a spreadsheet; "Imprimer…" and "Exporter en PDF…"
// give it on landscape pages while the window is in front.
class BilanWindow : public QWidget, public Captioned, public PrintsAsTable {
    Q_OBJECT
public:
    explicit BilanWindow(Dialogs& dialogs, QWidget* parent = nullptr);
    ~BilanWindow() override;

    QString Caption() const override;
    void showBilan(const QString& folder, const ClassBilan& bilan);
    const ClassBilan& bilan() const;
    QString details() const;
    // The width that shows every column at once.
    int tableWidth() const;

    PrintedTable printedTable(const QDate& date) const override;
    QString printedPath() const override;
    QString classFolder() const override { return m_folder; }

    void exportCsv();

private:
    void showDetails(const QModelIndex& index);

    Dialogs& m_dialogs;
    BilanTableModel* m_model;
    QLabel* m_summary;
    QTableView* m_table;
    QPlainTextEdit* m_details;
    QString m_folder;
};
