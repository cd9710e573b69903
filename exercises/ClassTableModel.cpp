/*
 * Presents the results of a class check as table rows, optionally filtered to the latest attempts
 * and grouped by mistake. The results are stored whole in m_results, while m_rows holds indexes
 * into them, or -1 with a text for a group header. The three setters change one input and rebuild
 * m_rows through layOut() inside a model reset; the accessors then read a row by way of its index.
 * Cell texts and column order come from ClassColumns.
 */
#include "ClassTableModel.h"

#include "ClassColumns.h"

#include <QHash>

#include <algorithm>

void ClassTableModel::setResults(const QList<PupilResult>& results)
{
    // layOut() replaces the rows wholesale, so it has to run between the begin and end calls. The
    // reset makes views drop their indexes, current row and selection, which the owner must set
    // again.
    beginResetModel();
    m_results = results;
    layOut();
    endResetModel();
}

void ClassTableModel::setAllAttempts(bool all)
{
    beginResetModel();
    m_allAttempts = all;
    layOut();
    endResetModel();
}

void ClassTableModel::setGrouped(bool grouped)
{
    beginResetModel();
    m_grouped = grouped;
    layOut();
    endResetModel();
}

namespace {

// Failures first, by the board that failed, then the passes, then the files not checked:
// the teacher explains the first board's mistakes first.
int rankOf(const PupilResult& result)
{
    // A failure on board 3 ranks 3, a pass 1,000,000 and an unchecked file 2,000,000 plus its
    // status. The order holds as long as board numbers stay under a million.
    if (result.checked())
        return result.passed() ? 1'000'000 : result.failedBoard;
    return 2'000'000 + int(result.status);
}

} // namespace

void ClassTableModel::layOut()
{
    m_rows.clear();
    QList<int> shown;
    for (int i = 0; i < m_results.size(); ++i)
        if (m_allAttempts || m_results[i].latest)
            shown << i;
    // Ungrouped rows keep the order of the results received.
    if (!m_grouped) {
        for (int i : shown)
            m_rows << Row{i, {}};
        return;
    }
    // QHash has no order of its own, so groups records the labels as they are first met. Members
    // stay in result order within their group.
    QStringList groups;
    QHash<QString, QList<int>> members;
    for (int i : shown) {
        const QString group = ClassColumns::group(m_results[i]);
        if (!members.contains(group))
            groups << group;
        members[group] << i;
    }
    // The first member stands for its group in the ranking. Of two groups that failed on the same
    // board, the larger comes first; with equal sizes the stable sort keeps the one met first. The
    // labels are all keys of members already, so the lookups insert nothing while sorting.
    std::stable_sort(groups.begin(), groups.end(), [&](const QString& a, const QString& b) {
        const int rankA = rankOf(m_results[members[a].first()]);
        const int rankB = rankOf(m_results[members[b].first()]);
        if (rankA != rankB)
            return rankA < rankB;
        return members[a].size() > members[b].size();
    });
    for (const QString& group : groups) {
        const qsizetype size = members[group].size();
        m_rows << Row{-1, size == 1 ? tr("%1 — 1 élève").arg(group)
                                    : tr("%1 — %2 élèves").arg(group).arg(size)};
        for (int i : members[group])
            m_rows << Row{i, {}};
    }
}

QList<PupilResult> ClassTableModel::shownResults() const
{
    QList<PupilResult> out;
    for (const Row& row : m_rows)
        if (row.result >= 0)
            out << m_results[row.result];
    return out;
}

const PupilResult* ClassTableModel::resultAt(int row) const
{
    // Any row number is accepted, -1 included, which callers use for "no row". The pointer leads
    // into m_results and must not be kept past the next setResults().
    if (row < 0 || row >= m_rows.size() || m_rows[row].result < 0)
        return nullptr;
    return &m_results[m_rows[row].result];
}

QString ClassTableModel::headerAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows[row].header : QString();
}

int ClassTableModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: Qt asks about children by passing a valid parent, and cells have none.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ClassTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(ClassColumns::window().size());
}

QVariant ClassTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row& row = m_rows[index.row()];
    const ClassColumns::Column column = ClassColumns::window().value(index.column());
    // The header text is given in column 0 alone; the window stretches that cell across the row.
    if (row.result < 0) {
        switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
        case Qt::ToolTipRole:
            return index.column() == 0 ? row.header : QString();
        default:
            return {};
        }
    }
    const PupilResult& result = m_results[row.result];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
    case Qt::ToolTipRole:
        return ClassColumns::text(result, column);
    case Qt::TextAlignmentRole:
        return column == ClassColumns::Column::Instructions
                   ? QVariant(Qt::AlignRight | Qt::AlignTop)
                   : QVariant(Qt::AlignLeft | Qt::AlignTop);
    default:
        return {};
    }
}

QVariant ClassTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || section < 0)
        return {};
    if (orientation == Qt::Horizontal) {
        const QList<ClassColumns::Column>& columns = ClassColumns::window();
        return section < columns.size() ? ClassColumns::heading(columns[section]) : QVariant();
    }
    // Row numbers start at 1 and count group headers too.
    return section + 1;
}
