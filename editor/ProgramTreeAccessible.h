#pragma once

#include <QAccessibleWidget>

class ProgramNode;
class ProgramTreeView;

// The program as a screen reader sees it: a tree whose items are the nodes, named by their
// text and nested as the program is.
class ProgramTreeAccessible final : public QAccessibleWidget {
public:
    explicit ProgramTreeAccessible(ProgramTreeView* view);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    ProgramTreeView* view() const;
};

// The node under a screen point, or the ancestor of it that is a child of `parent`
// (nullptr for the top level); nullptr when no such node is there.
ProgramNode* accessibleChildAt(ProgramTreeView* view, const ProgramNode* parent, int x, int y);
