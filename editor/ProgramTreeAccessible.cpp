/*
 * Answers a screen reader's questions about the program view by treating the rows now shown as a
 * one-column table. Row numbers come from the view's ProgramTreeRows, item interfaces from the
 * view itself, and the selection from the tree, so nothing is stored here. Without a tree there
 * are no rows, and the queries fall back to 0, -1, an empty list or nullptr.
 */
#include "ProgramTreeAccessible.h"

#include "ProgramTree.h"
#include "ProgramTreeItemAccessible.h"
#include "ProgramTreeRows.h"
#include "ProgramTreeView.h"
#include "ScreenPixels.h"

ProgramTreeAccessible::ProgramTreeAccessible(ProgramTreeView* view)
    : QAccessibleWidget(view, QAccessible::Tree)
{
}

ProgramTreeView* ProgramTreeAccessible::view() const
{
    // The cast holds because the constructor accepts nothing but a ProgramTreeView.
    return static_cast<ProgramTreeView*>(widget());
}

void* ProgramTreeAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The result travels as void*, so the cast must pick the table base first: with two base
    // classes its address differs from that of the object.
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

int ProgramTreeAccessible::rowCount() const
{
    const ProgramTreeRows* rows = view()->rows();
    return rows ? rows->count() : 0;
}

int ProgramTreeAccessible::childCount() const
{
    return rowCount();
}

QAccessibleInterface* ProgramTreeAccessible::child(int index) const
{
    return cellAt(index, 0);
}

QAccessibleInterface* ProgramTreeAccessible::cellAt(int row, int column) const
{
    // With no rows object rowCount() is 0, so this test also keeps the line below from using a
    // null rows().
    if (column != 0 || row < 0 || row >= rowCount())
        return nullptr;
    return view()->accessibleItem(view()->rows()->nodeAt(row));
}

int ProgramTreeAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    // An item of another view, or one no longer valid, is refused before its node is looked up.
    auto* item = dynamic_cast<const ProgramTreeItemAccessible*>(child);
    if (!item || item->view() != view() || !item->isValid())
        return -1;
    return view()->rows()->rowOf(item->node());
}

QRect ProgramTreeAccessible::rect() const
{
    return ScreenPixels::rectOf(view(), view()->rect());
}

QAccessibleInterface* ProgramTreeAccessible::childAt(int x, int y) const
{
    ProgramNode* node = accessibleNodeAt(view(), x, y);
    return node ? view()->accessibleItem(node) : nullptr;
}

QAccessibleInterface* ProgramTreeAccessible::focusChild() const
{
    const ProgramTree* tree = view()->tree();
    // The selected node counts as focused only while the view itself has the keyboard focus.
    if (!view()->hasFocus() || !tree || !tree->SelectedItem())
        return nullptr;
    return view()->accessibleItem(tree->SelectedItem());
}

int ProgramTreeAccessible::selectedRow() const
{
    const ProgramTree* tree = view()->tree();
    if (!tree || !view()->rows())
        return -1;
    return view()->rows()->rowOf(tree->SelectedItem());
}

int ProgramTreeAccessible::selectedCellCount() const
{
    return selectedRow() < 0 ? 0 : 1;
}

int ProgramTreeAccessible::selectedRowCount() const
{
    return selectedCellCount();
}

QList<QAccessibleInterface*> ProgramTreeAccessible::selectedCells() const
{
    const int row = selectedRow();
    if (row < 0)
        return {};
    return {cellAt(row, 0)};
}

QList<int> ProgramTreeAccessible::selectedRows() const
{
    const int row = selectedRow();
    if (row < 0)
        return {};
    return {row};
}

bool ProgramTreeAccessible::isRowSelected(int row) const
{
    // Without the first test, row -1 would match the -1 that selectedRow() gives for no selection.
    return row >= 0 && row == selectedRow();
}

bool ProgramTreeAccessible::selectRow(int row)
{
    if (row < 0 || row >= rowCount())
        return false;
    // Selecting through the tree lets its selectionChanged signal update the view as for any other
    // selection.
    view()->tree()->select(view()->rows()->nodeAt(row));
    return true;
}

ProgramNode* accessibleNodeAt(ProgramTreeView* view, int x, int y)
{
    return view->nodeAt(ScreenPixels::pointIn(view->viewport(), QPoint(x, y)));
}
