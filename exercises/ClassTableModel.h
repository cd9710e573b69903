#pragma once

#include "PupilResult.h"

#include <QAbstractTableModel>
#include <QList>

// The class check's rows for a table view: one a file, the five columns of ClassColumns.
class ClassTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setResults(const QList<PupilResult>& results);
    const QList<PupilResult>& results() const { return m_results; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QList<PupilResult> m_results;
};
