/*
 * Describes one program row to a screen reader and lets it select the row or open and close its
 * block. Text, position and state are read afresh from the node and the view at each call, so
 * there is nothing to refresh when they change. The methods that read the node check isValid()
 * first, because the node pointer is only good while the view still shows a tree.
 */
#include "ProgramTreeItemAccessible.h"

#include "ProgramTree.h"
#include "ProgramTreeAccessible.h"
#include "ProgramTreeRows.h"
#include "ProgramTreeView.h"
#include "ProgramWords.h"
#include "ScreenPixels.h"

#include <QCoreApplication>
#include <QWidget>
#include <QWindow>

QString ProgramTreeItemAccessible::rowDescription(const ProgramNode* node)
{
    // Levels count from 1 at the top, one more for each ancestor: a node with two ancestors is at
    // level 3.
    int level = 1;
    for (const ProgramNode* up = node->Parent(); up; up = up->Parent())
        ++level;
    QString text = QCoreApplication::translate("ProgramTreeView", "niveau %1").arg(level);
    const ProgramNode* parent = node->Parent();
    if (!parent)
        return text;
    // A branch of a SI says whose it is: "dans ALORS de SI Devant Mur".
    QString block = parent->Text();
    // A branch's own text would not tell two SI blocks apart, so the outer node's text is added.
    // For a node in the ALORS of a top-level "SI Devant Mur", the result is "niveau 3, dans ALORS
    // de SI Devant Mur".
    if (const ProgramNode* outer = parent->Parent();
        outer && (block == Words::Alors || block == Words::Sinon))
        block =
            QCoreApplication::translate("ProgramTreeView", "%1 de %2").arg(block, outer->Text());
    return QCoreApplication::translate("ProgramTreeView", "%1, dans %2").arg(text, block);
}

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
    // windowHandle() is null until the top-level widget has a native window.
    return m_view ? m_view->window()->windowHandle() : nullptr;
}

QAccessibleInterface* ProgramTreeItemAccessible::parent() const
{
    return isValid() ? QAccessible::queryAccessibleInterface(m_view.data()) : nullptr;
}

int ProgramTreeItemAccessible::rowIndex() const
{
    // A node inside a closed block has no row and gives -1 too.
    return isValid() ? m_view->rows()->rowOf(m_node) : -1;
}

bool ProgramTreeItemAccessible::isSelected() const
{
    return isValid() && m_node->tree()->SelectedItem() == m_node;
}

QString ProgramTreeItemAccessible::text(QAccessible::Text t) const
{
    if (!isValid())
        return {};
    switch (t) {
    case QAccessible::Name:
        return m_node->Text();
    // The parts are added in a fixed order: place, coverage, running mark, value. A marked node at
    // the top level whose value is 3 reads "niveau 1, en cours : 3".
    case QAccessible::Description: {
        QString where = rowDescription(m_node);
        if (m_view->neverRan(m_node))
            where += QCoreApplication::translate("ProgramTreeView", ", jamais exécuté");
        if (m_view->markedNode() == m_node) {
            where += QCoreApplication::translate("ProgramTreeView", ", en cours");
            if (const QString value = m_view->runningValue(m_node); !value.isEmpty())
                where += QCoreApplication::translate("ProgramTreeView", " : %1").arg(value);
        }
        return where;
    }
    default:
        return {};
    }
}

QRect ProgramTreeItemAccessible::rect() const
{
    if (!isValid())
        return {};
    // The rectangle is empty when a closed block hides the node. A row merely scrolled out of
    // sight still has one, outside the viewport.
    const QRect local = m_view->visualRect(m_node);
    if (local.isEmpty())
        return {};
    return ScreenPixels::rectOf(m_view->viewport(), local);
}

QAccessible::State ProgramTreeItemAccessible::state() const
{
    QAccessible::State s;
    // Returns before anything below reads the node, which may be gone.
    if (!isValid()) {
        s.invalid = true;
        return s;
    }
    s.selectable = true;
    s.focusable = true;
    s.selected = m_node->tree()->SelectedItem() == m_node;
    s.focused = s.selected && m_view->hasFocus();
    // A node without children gets none of the three flags, so it is not announced as a closed
    // block.
    if (m_node->Children() > 0) {
        s.expandable = true;
        s.expanded = m_view->isExpanded(m_node);
        s.collapsed = !s.expanded;
    }
    // Invisible means the node has no row at all; offscreen also covers a row that exists but lies
    // outside the viewport.
    const QRect shown = m_view->visualRect(m_node);
    s.invisible = shown.isEmpty();
    s.offscreen = s.invisible || !m_view->viewport()->rect().intersects(shown);
    return s;
}

void* ProgramTreeItemAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The action base sits at another address than the object, so it is cast to explicitly before
    // becoming void*.
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface*>(this);
    return TableCellAccessible::interface_cast(type);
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
    // The name is checked against the node's present state, since its children may have gone after
    // actionNames() was read. An unknown name does nothing.
    if (actionName == pressAction()) {
        m_node->tree()->select(m_node);
    } else if (actionName == toggleAction() && m_node->Children() > 0) {
        if (m_view->isExpanded(m_node))
            m_view->collapse(m_node);
        else
            m_view->expand(m_node);
    }
}
