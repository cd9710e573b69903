/*
 * Presents a class's results to a table view from texts worked out once. setBilan() copies the
 * bilan and caches its header and cell texts, and the other methods answer from that cache, so a
 * changed bilan shows after another setBilan().
 */
#include "BilanTableModel.h"

void BilanTableModel::setBilan(const ClassBilan& bilan)
{
    // The copy and both caches change inside one reset, so a view never sees new rows under an old
    // header.
    beginResetModel();
    m_bilan = bilan;
    m_header = bilan.header();
    m_texts.clear();
    for (int row = 0; row < bilan.rows().size(); ++row)
        m_texts << bilan.texts(row);
    endResetModel();
}

int BilanTableModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells have no children in a flat table.
    return parent.isValid() ? 0 : int(m_texts.size());
}

int BilanTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_header.size());
}

QVariant BilanTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_texts.size())
        return {};
    // value() gives an empty text, not a failure, for a column beyond the row's texts.
    const QString& text = m_texts[index.row()].value(index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return text;
    case Qt::AccessibleTextRole:
        // An empty cell is heard, not skipped: nothing was handed in.
        if (index.column() > 0 && index.column() < m_header.size() - 1) {
            if (text.isEmpty())
                return tr("non rendu");
            if (text == u'?')
                return tr("inconnu, un fichier illisible");
        }
        return text;
    case Qt::TextAlignmentRole:
        return index.column() == 0 ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                   : QVariant(Qt::AlignCenter);
    default:
        return {};
    }
}

QVariant BilanTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_header.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return m_header[section];
    return {};
}
