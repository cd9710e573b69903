/*
 * Presents a ProgramTree to Qt's item views without copying it: an index carries the node's
 * pointer, and rows and texts are read from the tree when asked. The tree announces additions and
 * removals in before-and-after pairs that become Qt's begin and end calls, so both signals must
 * surround the change. The model's own state is the mark of the running node: m_running is the
 * node to mark, m_shown the one last announced to the views, and the pacer limits how often the
 * second catches up with the first.
 */
#include "ProgramTreeModel.h"

#include "ProgramTree.h"
#include "ProgramWords.h"

#include <QColor>
#include <QFont>

ProgramTreeModel::ProgramTreeModel(ProgramTree* tree, QObject* parent)
    : QAbstractItemModel(parent), m_tree(tree)
{
    connect(tree, &ProgramTree::nodeAboutToBeAdded, this, &ProgramTreeModel::aboutToAdd);
    connect(tree, &ProgramTree::nodeAdded, this, [this] { endInsertRows(); });
    connect(tree, &ProgramTree::nodeAboutToBeRemoved, this, &ProgramTreeModel::aboutToRemove);
    connect(tree, &ProgramTree::nodeRemoved, this, [this] {
        endRemoveRows();
        // Lowered after endRemoveRows, so slots answering rowsRemoved directly still run with it
        // set.
        m_removing = false;
    });
    connect(tree, &ProgramTree::nodeChanged, this, &ProgramTreeModel::changed);
    connect(tree, &QObject::destroyed, this, &ProgramTreeModel::treeDestroyed);
}

QModelIndex ProgramTreeModel::indexOf(const ProgramNode* node) const
{
    // An invalid index stands for the root in Qt, so a null parent here means the top level.
    if (!node)
        return {};
    return createIndex(node->row(), 0, const_cast<ProgramNode*>(node));
}

void ProgramTreeModel::setRunningNode(ProgramNode* node)
{
    if (node == m_running)
        return;
    m_running = node;
    // A cleared mark goes at once; a moving one is drawn once a frame.
    if (!node)
        m_pacer.cancel();
    // data() follows m_running from here on; request() only decides whether the views are told
    // now.
    if (!node || m_pacer.request())
        showRunningNode();
}

void ProgramTreeModel::showRunningNode()
{
    const QList<int> roles{Qt::FontRole, Qt::BackgroundRole, Qt::AccessibleDescriptionRole};
    // If the mark goes from A to B to C before a drawing is due, m_shown is still A and m_running
    // is C, so A loses the mark and C gets it. A null node yields an invalid index and is skipped.
    for (ProgramNode* n : {m_shown, m_running}) {
        const QModelIndex i = indexOf(n);
        if (i.isValid())
            emit dataChanged(i, i, roles);
    }
    m_shown = m_running;
    if (m_running)
        emit runningNodeShown(m_running);
}

// The view calls index(), parent(), hasChildren() and flags() for every row it lays out,
// and lays out all of them at each change: these stay a few loads each.
QModelIndex ProgramTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column != 0 || row < 0 || parent.column() > 0)
        return {};
    if (const ProgramNode* p = nodeAt(parent))
        return row < p->Children() ? createIndex(row, 0, p->childAt(row)) : QModelIndex();
    if (!m_tree)
        return {};
    const std::vector<ProgramNode*>& top = m_tree->topLevel();
    return size_t(row) < top.size() ? createIndex(row, 0, top[size_t(row)]) : QModelIndex();
}

QModelIndex ProgramTreeModel::parent(const QModelIndex& child) const
{
    const ProgramNode* node = nodeAt(child);
    return node ? indexOf(node->Parent()) : QModelIndex();
}

int ProgramTreeModel::rowCount(const QModelIndex& parent) const
{
    if (parent.column() > 0)
        return 0;
    if (const ProgramNode* p = nodeAt(parent))
        return p->Children();
    return m_tree ? int(m_tree->topLevel().size()) : 0;
}

int ProgramTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

bool ProgramTreeModel::hasChildren(const QModelIndex& parent) const
{
    return rowCount(parent) > 0;
}

QVariant ProgramTreeModel::data(const QModelIndex& index, int role) const
{
    const ProgramNode* node = nodeAt(index);
    if (!node)
        return {};
    const bool running = node == m_running;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return node->Text();
    case Qt::FontRole:
        if (running) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    case Qt::BackgroundRole:
        return running ? QVariant(QColor(255, 220, 120)) : QVariant();
    case Qt::AccessibleDescriptionRole:
        return running ? QVariant(tr("en cours")) : QVariant();
    default:
        return {};
    }
}

Qt::ItemFlags ProgramTreeModel::flags(const QModelIndex& index) const
{
    const ProgramNode* node = nodeAt(index);
    if (!node)
        return Qt::NoItemFlags;
    // Instructions and end markers never hold anything. Told so, the view neither asks for
    // their children nor builds a persistent index for each, at every layout, to learn
    // whether it is open.
    const QString& key = node->Key();
    // The key is tested for emptiness before front(), which needs a character. An empty block does
    // not get the flag, because it may gain rows later.
    const bool leaf = node->Children() == 0 && !key.isEmpty() &&
                      (key.front() == Words::KeyAction || key.front() == Words::KeyCall ||
                       key.front() == Words::KeyEnd);
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable |
           (leaf ? Qt::ItemNeverHasChildren : Qt::NoItemFlags);
}

void ProgramTreeModel::aboutToAdd(ProgramNode* parent, int row)
{
    beginInsertRows(indexOf(parent), row, row);
}

void ProgramTreeModel::aboutToRemove(ProgramNode* node)
{
    // The mark must not outlive its node.
    const auto within = [node](const ProgramNode* n) {
        for (; n; n = n->Parent())
            if (n == node)
                return true;
        return false;
    };
    // The shown mark goes first, so clearing the running one sends no dataChanged for a node about
    // to go. Both steps come before beginRemoveRows, so that no dataChanged of theirs falls inside
    // the removal.
    if (within(m_shown))
        m_shown = nullptr;
    if (within(m_running))
        setRunningNode(nullptr);
    m_removing = true;
    // One row is enough for a whole block, its descendants going with it.
    beginRemoveRows(indexOf(node->Parent()), node->row(), node->row());
}

void ProgramTreeModel::changed(ProgramNode* node)
{
    const QModelIndex i = indexOf(node);
    emit dataChanged(i, i, {Qt::DisplayRole, Qt::AccessibleTextRole});
}

void ProgramTreeModel::treeDestroyed()
{
    beginResetModel();
    // The pointers are dropped directly: setRunningNode(nullptr) would reach indexOf and read the
    // row of a node from a tree whose own destructor has already run.
    m_running = nullptr;
    m_shown = nullptr;
    m_pacer.cancel();
    endResetModel();
}
