#pragma once

#include "Captioned.h"
#include "PupilResult.h"

#include <QWidget>

class ClassTableModel;
class Dialogs;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableView;

// "Classe": the class check's table, a table named "Classe" with one row a pupil's file;
// under it, the chosen pupil's check and program, read-only; "Exporter en CSV…" writes the
// table for a spreadsheet, "Vérifier à nouveau" reads the folder again.
class ClassWindow : public QWidget, public Captioned {
    Q_OBJECT
public:
    explicit ClassWindow(Dialogs& dialogs, QWidget* parent = nullptr);
    ~ClassWindow() override;

    QString Caption() const override;
    // The rows of a check of that folder for the exercise titled so.
    void showResults(const QString& folder, const QString& exerciseTitle,
                     const QList<PupilResult>& results);
    const QList<PupilResult>& results() const;
    QString folder() const { return m_folder; }
    // The text of the read-only view: the chosen file's check and its program.
    QString details() const;

    void exportCsv();

signals:
    void checkAgainRequested(const QString& folder);

private:
    void showDetails(int row);

    Dialogs& m_dialogs;
    ClassTableModel* m_model;
    QLabel* m_summary;
    QTableView* m_table;
    QPlainTextEdit* m_details;
    QString m_folder;
};
