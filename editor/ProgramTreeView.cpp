#include "ProgramTreeView.h"

#include "ProgramTree.h"
#include "ProgramTreeModel.h"

#include <QPainter>

ProgramTreeView::ProgramTreeView(QWidget* parent) : QTreeView(parent)
{
    setHeaderHidden(true);
    setRootIsDecorated(true);
    setItemsExpandable(true);
    setUniformRowHeights(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAutoScroll(true);

    // The selected node is where the next button acts: keep it plain to see.
    QPalette p = palette();
    for (auto role : {QPalette::Highlight, QPalette::HighlightedText})
        p.setColor(QPalette::Inactive, role, p.color(QPalette::Active, role));
    setPalette(p);
}

void ProgramTreeView::setTree(ProgramTree* tree)
{
    auto* old = m_model;
    m_model = new ProgramTreeModel(tree, this);
    setModel(m_model);
    delete old;
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ProgramTreeView::takeSelection);
    connect(tree, &ProgramTree::selectionChanged, this, &ProgramTreeView::showSelection);
    connect(tree, &ProgramTree::ensureVisibleRequested, this, &ProgramTreeView::ensureNodeVisible);
    connect(m_model, &ProgramTreeModel::runningNodeShown, this,
            [this](ProgramNode* node) { scrollTo(m_model->indexOf(node)); });
    showSelection(tree->SelectedItem());
}

void ProgramTreeView::ensureNodeVisible(ProgramNode* node)
{
    if (!node || !m_model)
        return;
    for (ProgramNode* p = node->Parent(); p; p = p->Parent())
        expand(m_model->indexOf(p));
    scrollTo(m_model->indexOf(node));
}

void ProgramTreeView::showSelection(ProgramNode* node)
{
    if (m_syncing)
        return;
    m_syncing = true;
    const QModelIndex index = m_model->indexOf(node);
    if (index.isValid())
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    else
        selectionModel()->clearSelection();
    m_syncing = false;
}

void ProgramTreeView::takeSelection()
{
    if (m_syncing || m_model->removing() || !m_model->tree())
        return;
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    m_syncing = true;
    m_model->tree()->select(selected.isEmpty() ? nullptr : m_model->nodeAt(selected.first()));
    m_syncing = false;
}

QItemSelectionModel::SelectionFlags ProgramTreeView::selectionCommand(const QModelIndex& index,
                                                                      const QEvent* event) const
{
    if (!index.isValid())
        return QItemSelectionModel::NoUpdate;
    const auto flags = QTreeView::selectionCommand(index, event);
    if (flags & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
        return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    return flags;
}

void ProgramTreeView::drawBranches(QPainter* painter, const QRect& rect,
                                   const QModelIndex& index) const
{
    const ProgramNode* node = m_model ? m_model->nodeAt(index) : nullptr;
    if (!node)
        return;
    const int step = indentation();
    const int midY = rect.top() + rect.height() / 2;
    painter->save();
    painter->setPen(QPen(palette().color(QPalette::Mid), 1, Qt::DotLine));

    // The node's own column, rightmost: its link to the siblings and to its text.
    int left = rect.right() + 1 - step;
    int midX = left + step / 2;
    const bool topRoot = !node->Parent() && node->row() == 0;
    painter->drawLine(midX, topRoot ? midY : rect.top(), midX, node->Next() ? rect.bottom() : midY);
    painter->drawLine(midX, midY, left + step, midY);
    // Ancestors' columns: a line runs on wherever an ancestor has a sibling below.
    for (const ProgramNode* a = node->Parent(); a; a = a->Parent()) {
        left -= step;
        midX = left + step / 2;
        if (a->Next())
            painter->drawLine(midX, rect.top(), midX, rect.bottom());
    }

    if (node->Children() > 0) {
        const int half = 4;
        const QRect box(rect.right() + 1 - step + step / 2 - half, midY - half, 2 * half, 2 * half);
        painter->setPen(palette().color(QPalette::Dark));
        painter->fillRect(box, palette().color(QPalette::Base));
        painter->drawRect(box);
        painter->setPen(palette().color(QPalette::Text));
        painter->drawLine(box.left() + 2, midY, box.right() - 2, midY);
        if (!isExpanded(index))
            painter->drawLine(box.center().x(), box.top() + 2, box.center().x(), box.bottom() - 2);
    }
    painter->restore();
}
