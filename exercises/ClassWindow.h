#pragma once

#include "Captioned.h"
#include "PrintedTable.h"
#include "PupilResult.h"

#include <QWidget>

class ClassTableModel;
class Dialogs;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableView;

// "Classe": the class check's table, a table named "Classe" with one row a pupil's file
// (the most recent of a pupil's attempts, or all of them with "Tous les essais"), grouped by
// the first mistake with "Regrouper par erreur"; under it, the chosen pupil's check and
// program, read-only; "Exporter en CSV…" writes the table for a spreadsheet, "Vérifier à
// nouveau" reads the folder again.
class ClassWindow : public QWidget, public Captioned, public PrintsAsTable {
    Q_OBJECT
public:
    explicit ClassWindow(Dialogs& dialogs, QWidget* parent = nullptr);
    ~ClassWindow() override;

    QString Caption() const override;
    // The rows of a check of that folder for the exercise titled so.
    void showResults(const QString& folder, const QString& exerciseTitle,
                     const QList<PupilResult>& results);
    // Every row of the check, attempts included.
    const QList<PupilResult>& results() const;
    QString folder() const { return m_folder; }
    QString exerciseTitle() const { return m_exerciseTitle; }
    // The text of the read-only view: the chosen file's check and its program.
    QString details() const;
    // The table as shown, for paper.
    PrintedTable printedTable(const QDate& date) const override;
    QString printedPath() const override;
    QString classFolder() const override { return m_folder; }

    void exportCsv();

signals:
    void checkAgainRequested(const QString& folder);

protected:
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showDetails(int row);
    void layOutTable();
    void shareWidths();

    Dialogs& m_dialogs;
    ClassTableModel* m_model;
    QLabel* m_summary;
    QCheckBox* m_attempts;
    QCheckBox* m_grouped;
    QTableView* m_table;
    QPlainTextEdit* m_details;
    QString m_folder;
    QString m_exerciseTitle;
};
