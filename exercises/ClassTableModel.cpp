/*
 * Serves the class check's rows to a table view from a list that setResults() replaces whole. Cell
 * texts and headings both come from ClassColumns.
 */
#include "ClassTableModel.h"

#include "ClassColumns.h"

void ClassTableModel::setResults(const QList<PupilResult>& results)
{
    // The list must change between these two calls, so that attached views drop indexes into the
    // old rows.
    beginResetModel();
    m_results = results;
    endResetModel();
}

int ClassTableModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and a table's cells have no children.
    return parent.isValid() ? 0 : int(m_results.size());
}

int ClassTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ClassColumns::count;
}

QVariant ClassTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_results.size())
        return {};
    const PupilResult& result = m_results[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
    case Qt::ToolTipRole:
        return ClassColumns::text(result, index.column());
    case Qt::TextAlignmentRole:
        // Column 4 is the instruction count, aligned right so that units line up.
        return index.column() == 4 ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    default:
        return {};
    }
}

QVariant ClassTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || section < 0)
        return {};
    if (orientation == Qt::Horizontal) {
        const QStringList headers = ClassColumns::headers();
        return section < headers.size() ? headers[section] : QVariant();
    }
    return section + 1;
}
