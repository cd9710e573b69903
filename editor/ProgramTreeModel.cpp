#include "ProgramTreeModel.h"

#include "ProgramTree.h"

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
        m_removing = false;
    });
    connect(tree, &ProgramTree::nodeChanged, this, &ProgramTreeModel::changed);
    connect(tree, &QObject::destroyed, this, &ProgramTreeModel::treeDestroyed);
}

QModelIndex ProgramTreeModel::indexOf(const ProgramNode* node) const
{
    if (!node)
        return {};
    return createIndex(node->row(), 0, const_cast<ProgramNode*>(node));
}

ProgramNode* ProgramTreeModel::nodeAt(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<ProgramNode*>(index.internalPointer()) : nullptr;
}

void ProgramTreeModel::setRunningNode(ProgramNode* node)
{
    if (node == m_running)
        return;
    m_running = node;
    // A cleared mark goes at once; a moving one is drawn once a frame.
    if (!node)
        m_pacer.cancel();
    if (!node || m_pacer.request())
        showRunningNode();
}

void ProgramTreeModel::showRunningNode()
{
    const QList<int> roles{Qt::FontRole, Qt::BackgroundRole, Qt::AccessibleDescriptionRole};
    for (ProgramNode* n : {m_shown, m_running}) {
        const QModelIndex i = indexOf(n);
        if (i.isValid())
            emit dataChanged(i, i, roles);
    }
    m_shown = m_running;
    if (m_running)
        emit runningNodeShown(m_running);
}

QModelIndex ProgramTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column != 0 || row < 0 || row >= rowCount(parent))
        return {};
    const ProgramNode* p = nodeAt(parent);
    return indexOf(p ? p->childAt(row) : m_tree->topLevel()[size_t(row)]);
}

QModelIndex ProgramTreeModel::parent(const QModelIndex& child) const
{
    const ProgramNode* node = nodeAt(child);
    return node ? indexOf(node->Parent()) : QModelIndex();
}

int ProgramTreeModel::rowCount(const QModelIndex& parent) const
{
    if (!m_tree || parent.column() > 0)
        return 0;
    const ProgramNode* p = nodeAt(parent);
    return p ? p->Children() : int(m_tree->topLevel().size());
}

int ProgramTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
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
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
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
    if (within(m_shown))
        m_shown = nullptr;
    if (within(m_running))
        setRunningNode(nullptr);
    m_removing = true;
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
    m_running = nullptr;
    m_shown = nullptr;
    m_pacer.cancel();
    endResetModel();
}
