#pragma once

#include "TableCellAccessible.h"

#include <QPointer>

class ProgramNode;
class ProgramTreeView;

// One row of the program for a screen reader: a cell of the view's table, named by its
// node's own text, with no children, its depth and its block in its description ("niveau 3,
// dans TQ NON Devant Mur"). The view makes it on demand and deletes it with its node, so the
// node it names is always there.
class ProgramTreeItemAccessible final : public TableCellAccessible,
                                        public QAccessibleActionInterface {
public:
    ProgramTreeItemAccessible(ProgramTreeView* view, ProgramNode* node);

    // "niveau 1" for DEBUT and FIN, "niveau 3, dans TQ NON Devant Mur" within a loop.
    static QString rowDescription(const ProgramNode* node);

    ProgramNode* node() const { return m_node; }
    ProgramTreeView* view() const { return m_view; }

    bool isValid() const override;
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::TreeItem; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // Its place in the view's table; -1 inside a closed block.
    bool isSelected() const override;
    int columnIndex() const override { return 0; }
    int rowIndex() const override;

    // Selecting a node, and opening or closing a block.
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<ProgramTreeView> m_view;
    ProgramNode* m_node;
};
