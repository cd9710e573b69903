#include "ProgramTreeAccessible.h"

#include "ProgramTree.h"
#include "ProgramTreeItemAccessible.h"
#include "ProgramTreeView.h"

ProgramTreeAccessible::ProgramTreeAccessible(ProgramTreeView* view)
    : QAccessibleWidget(view, QAccessible::Tree)
{
}

ProgramTreeView* ProgramTreeAccessible::view() const
{
    return static_cast<ProgramTreeView*>(widget());
}

int ProgramTreeAccessible::childCount() const
{
    const ProgramTree* tree = view()->tree();
    return tree ? int(tree->topLevel().size()) : 0;
}

QAccessibleInterface* ProgramTreeAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    return view()->accessibleItem(view()->tree()->topLevel()[size_t(index)]);
}

int ProgramTreeAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    auto* item = dynamic_cast<const ProgramTreeItemAccessible*>(child);
    if (!item || item->view() != view() || !item->isValid() || item->node()->Parent())
        return -1;
    return item->node()->row();
}

QAccessibleInterface* ProgramTreeAccessible::childAt(int x, int y) const
{
    ProgramNode* node = accessibleChildAt(view(), nullptr, x, y);
    return node ? view()->accessibleItem(node) : nullptr;
}

QAccessibleInterface* ProgramTreeAccessible::focusChild() const
{
    const ProgramTree* tree = view()->tree();
    if (!view()->hasFocus() || !tree || !tree->SelectedItem())
        return nullptr;
    return view()->accessibleItem(tree->SelectedItem());
}

ProgramNode* accessibleChildAt(ProgramTreeView* view, const ProgramNode* parent, int x, int y)
{
    ProgramNode* node = view->nodeAt(view->viewport()->mapFromGlobal(QPoint(x, y)));
    while (node && node->Parent() != parent)
        node = node->Parent();
    return node;
}
