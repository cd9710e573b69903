#pragma once

#include <QAccessible>
#include <QPointer>

class ProgramNode;
class ProgramTreeView;

// One node of the program for a screen reader. The view makes it on demand and deletes it
// with its node, so the node it names is always there.
class ProgramTreeItemAccessible final : public QAccessibleInterface,
                                        public QAccessibleActionInterface {
public:
    ProgramTreeItemAccessible(ProgramTreeView* view, ProgramNode* node);

    ProgramNode* node() const { return m_node; }
    ProgramTreeView* view() const { return m_view; }

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::TreeItem; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // Selecting a node, and opening or closing a block.
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<ProgramTreeView> m_view;
    ProgramNode* m_node;
};
