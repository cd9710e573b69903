#pragma once

#include "PupilResult.h"

#include <QAbstractTableModel>
#include <QList>

// The class check's rows for a table view, in the window's columns: one row a pupil's file,
// the most recent of a pupil's attempts unless every attempt is asked for. Grouped by
// error, each group of pupils who failed the same way comes under a row naming the mistake
// and how many made it.
class ClassTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setResults(const QList<PupilResult>& results);
    // Every row of the check, attempts included.
    const QList<PupilResult>& results() const { return m_results; }
    // The rows shown, in the order shown, group headers left out.
    QList<PupilResult> shownResults() const;

    void setAllAttempts(bool all);
    void setGrouped(bool grouped);
    bool grouped() const { return m_grouped; }

    // The file of a row; nullptr for a group's header row.
    const PupilResult* resultAt(int row) const;
    // A group's header text ("… : 4 élèves"); empty for a pupil's row.
    QString headerAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    void layOut();

    struct Row {
        int result = -1; // -1: a group's header
        QString header;
    };
    QList<PupilResult> m_results;
    QList<Row> m_rows;
    bool m_allAttempts = false;
    bool m_grouped = false;
};
