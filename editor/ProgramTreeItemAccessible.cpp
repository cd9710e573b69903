#include "ProgramTreeItemAccessible.h"

#include "ProgramTree.h"
#include "ProgramTreeAccessible.h"
#include "ProgramTreeRows.h"
#include "ProgramTreeView.h"

#include <QCoreApplication>
#include <QWidget>
#include <QWindow>

ProgramTreeItemAccessible::ProgramTreeItemAccessible(ProgramTreeView* view, ProgramNode* node)
    : m_view(view), m_node(node)
{
}

bool ProgramTreeItemAccessible::isValid() const
{
    // Deleted with its node, its tree or its view: while the view shows a tree, the node is there.
    return m_view && m_view->tree();
}

QWindow* ProgramTreeItemAccessible::window() const
{
    return m_view ? m_view->window()->windowHandle() : nullptr;
}

QAccessibleInterface* ProgramTreeItemAccessible::childAt(int x, int y) const
{
    if (!isValid())
        return nullptr;
    ProgramNode* node = accessibleChildAt(m_view, m_node, x, y);
    return node ? m_view->accessibleItem(node) : nullptr;
}

QAccessibleInterface* ProgramTreeItemAccessible::parent() const
{
    if (!isValid())
        return nullptr;
    if (ProgramNode* parent = m_node->Parent())
        return m_view->accessibleItem(parent);
    return QAccessible::queryAccessibleInterface(m_view.data());
}

QAccessibleInterface* ProgramTreeItemAccessible::child(int index) const
{
    if (!isValid() || index < 0 || index >= m_node->Children())
        return nullptr;
    return m_view->accessibleItem(m_node->childAt(index));
}

int ProgramTreeItemAccessible::childCount() const
{
    return isValid() ? m_node->Children() : 0;
}

int ProgramTreeItemAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    auto* item = dynamic_cast<const ProgramTreeItemAccessible*>(child);
    if (!isValid() || !item || item->m_view != m_view || item->m_node->Parent() != m_node)
        return -1;
    return item->m_node->row();
}

QString ProgramTreeItemAccessible::text(QAccessible::Text t) const
{
    if (!isValid())
        return {};
    switch (t) {
    case QAccessible::Name:
        return m_node->Text();
    case QAccessible::Description:
        return m_view->runningNode() == m_node
                   ? QCoreApplication::translate("ProgramTreeView", "en cours")
                   : QString();
    default:
        return {};
    }
}

QRect ProgramTreeItemAccessible::rect() const
{
    if (!isValid())
        return {};
    const QRect local = m_view->visualRect(m_node);
    if (local.isEmpty())
        return {};
    return QRect(m_view->viewport()->mapToGlobal(local.topLeft()), local.size());
}

QAccessible::State ProgramTreeItemAccessible::state() const
{
    QAccessible::State s;
    if (!isValid()) {
        s.invalid = true;
        return s;
    }
    s.selectable = true;
    s.focusable = true;
    s.selected = m_node->tree()->SelectedItem() == m_node;
    s.focused = s.selected && m_view->hasFocus();
    if (m_node->Children() > 0) {
        s.expandable = true;
        s.expanded = m_view->isExpanded(m_node);
        s.collapsed = !s.expanded;
    }
    const QRect shown = m_view->visualRect(m_node);
    s.invisible = shown.isEmpty();
    s.offscreen = s.invisible || !m_view->viewport()->rect().intersects(shown);
    return s;
}

void* ProgramTreeItemAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
}

QStringList ProgramTreeItemAccessible::actionNames() const
{
    if (!isValid())
        return {};
    QStringList names{pressAction()};
    if (m_node->Children() > 0)
        names << toggleAction();
    return names;
}

void ProgramTreeItemAccessible::doAction(const QString& actionName)
{
    if (!isValid())
        return;
    if (actionName == pressAction()) {
        m_node->tree()->select(m_node);
    } else if (actionName == toggleAction() && m_node->Children() > 0) {
        if (m_view->isExpanded(m_node))
            m_view->collapse(m_node);
        else
            m_view->expand(m_node);
    }
}
