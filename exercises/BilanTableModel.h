#pragma once

#include "ClassBilan.h"

#include <QAbstractTableModel>

// The term's table for a table view: one row a pupil, one column an exercise, "Réussis" last.
class BilanTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setBilan(const ClassBilan& bilan);
    const ClassBilan& bilan() const { return m_bilan; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    ClassBilan m_bilan;
    QStringList m_header;
    QList<QStringList> m_texts;
};
