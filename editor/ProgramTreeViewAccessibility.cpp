/*
 * Keeps one screen reader item per node, made when first asked for, and sends the tree's focus and
 * opening events through it. Qt's accessibility registry holds the items and the view's hash holds
 * only their ids, so an item must leave both together. Announcements make nothing unless something
 * is listening, but a direct request makes an item regardless.
 */
#include "ProgramTreeView.h"

#include "AccessibleEvents.h"
#include "ProgramTree.h"
#include "ProgramTreeItemAccessible.h"
#include "ProgramTreeRows.h"

QAccessibleInterface* ProgramTreeView::accessibleItem(ProgramNode* node)
{
    if (!node || !m_tree || node->tree() != m_tree)
        return nullptr;
    const auto found = m_accessibleItems.constFind(node);
    if (found != m_accessibleItems.constEnd())
        return QAccessible::accessibleInterface(found.value());
    auto* item = new ProgramTreeItemAccessible(this, node);
    m_accessibleItems.insert(node, QAccessible::registerAccessibleInterface(item));
    return item;
}

void ProgramTreeView::forgetAccessibleItems(const ProgramNode* first, int count)
{
    for (auto it = m_accessibleItems.begin(); it != m_accessibleItems.end();) {
        // This reads the node behind each key, so call it while those nodes still exist; with a
        // null `first` no node is read and every item goes.
        if (first && !it.key()->isWithin(first, count)) {
            ++it;
            continue;
        }
        if (AccessibleEvents::listening()) {
            // Sent before the deletion, since the event is built from the live interface.
            QAccessibleEvent gone(QAccessible::accessibleInterface(it.value()),
                                  QAccessible::ObjectDestroyed);
            AccessibleEvents::send(gone);
        }
        QAccessible::deleteAccessibleInterface(it.value());
        it = m_accessibleItems.erase(it);
    }
}

void ProgramTreeView::announce(ProgramNode* node, QAccessible::Event event)
{
    // Nothing is made for a screen reader that is not there.
    if (!node || !AccessibleEvents::listening())
        return;
    if (QAccessibleInterface* item = accessibleItem(node)) {
        QAccessibleEvent e(item, event);
        AccessibleEvents::send(e);
    }
}

void ProgramTreeView::announceOpening(ProgramNode* node)
{
    if (!node || !AccessibleEvents::listening())
        return;
    QAccessibleInterface* item = accessibleItem(node);
    if (!item)
        return;
    QAccessible::State changed;
    // These bits say which states changed, not their new values: opening and closing each flip
    // both.
    changed.expanded = true;
    changed.collapsed = true;
    QAccessibleStateChangeEvent e(item, changed);
    AccessibleEvents::send(e);
    // Qt hands no opening or closing on to a screen reader: the row the pupil is on is told
    // again, as a row newly focused, to be heard with its new state.
    if (hasFocus() && m_tree && m_tree->SelectedItem() == node)
        focusAgain(node);
}

void ProgramTreeView::focusAgain(ProgramNode* node)
{
    // Dropping the old item makes announce() register a new one, so pointers obtained earlier for
    // this node are dead afterwards.
    const auto found = m_accessibleItems.find(node);
    if (found != m_accessibleItems.end()) {
        QAccessible::deleteAccessibleInterface(found.value());
        m_accessibleItems.erase(found);
    }
    announce(node, QAccessible::Focus);
}
