#include "ProgramTreeView.h"

#include "ProgramTree.h"
#include "ProgramTreeModel.h"

#include <QPaintEvent>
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
    // An open ancestor costs a look-up; a closed one is only marked open while the view's
    // layout is pending, as it is after a change, and the layout then done once.
    for (ProgramNode* p = node->Parent(); p; p = p->Parent())
        expand(m_model->indexOf(p));
    scrollTo(m_model->indexOf(node));
}

void ProgramTreeView::paintEvent(QPaintEvent* event)
{
    m_paintRect = event->rect() & viewport()->rect();
    QTreeView::paintEvent(event);
}

void ProgramTreeView::showSelection(ProgramNode* node)
{
    if (m_syncing)
        return;
    m_syncing = true;
    const QModelIndex index = m_model->indexOf(node);
    if (index.isValid()) {
        // Shown at once, scrolled to when the change that chose it is over: a new block
        // selects one of its parts before the others are added, and scrolling there at once
        // would open the block early and have the view laid out twice.
        setAutoScroll(false);
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        setAutoScroll(true);
        if (!m_revealPending)
            QMetaObject::invokeMethod(this, &ProgramTreeView::revealCurrent, Qt::QueuedConnection);
        m_revealPending = true;
    } else {
        selectionModel()->clearSelection();
    }
    m_syncing = false;
}

void ProgramTreeView::revealCurrent()
{
    if (!m_revealPending)
        return;
    m_revealPending = false;
    if (currentIndex().isValid())
        QTreeView::scrollTo(currentIndex());
}

void ProgramTreeView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    // The last place asked for is the one shown: a selection still waiting to be scrolled to
    // gives way.
    m_revealPending = false;
    QTreeView::scrollTo(index, hint);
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
    // A row deep in the program has far more columns than the view is wide: only those
    // inside the painted area are drawn, and the walk up the ancestors stops at its left.
    // (An expansion's animation paints into a picture instead: there, everything counts.)
    const QRect area = painter->device() == viewport() ? rect & m_paintRect : rect;
    if (area.isEmpty() || step <= 0)
        return;
    const auto shown = [&area](int left, int width) {
        return left <= area.right() && left + width > area.left();
    };
    painter->save();
    painter->setPen(QPen(palette().color(QPalette::Mid), 1, Qt::DotLine));

    // The node's own column, rightmost: its link to the siblings and to its text.
    int left = rect.right() + 1 - step;
    int midX = left + step / 2;
    if (shown(left, step)) {
        const bool topRoot = !node->Parent() && node->row() == 0;
        painter->drawLine(midX, topRoot ? midY : rect.top(), midX,
                          node->Next() ? rect.bottom() : midY);
        painter->drawLine(midX, midY, left + step, midY);
    }
    // Ancestors' columns: a line runs on wherever an ancestor has a sibling below.
    for (const ProgramNode* a = node->Parent(); a && left > area.left(); a = a->Parent()) {
        left -= step;
        midX = left + step / 2;
        if (a->Next() && shown(left, step))
            painter->drawLine(midX, rect.top(), midX, rect.bottom());
    }

    const int boxLeft = rect.right() + 1 - step;
    if (node->Children() > 0 && shown(boxLeft, step)) {
        const int half = 4;
        const QRect box(boxLeft + step / 2 - half, midY - half, 2 * half, 2 * half);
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
