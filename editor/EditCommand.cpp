/*
 * Gives the editing steps their shared ways to remove a node, set selection and view, and keep a
 * call's step named after its procedure.
 */
#include "EditCommand.h"

#include "NodePlace.h"
#include "ProgramTree.h"

EditCommand::EditCommand(ProgramTree& tree, const ProcedureNames& names, const QString& caption)
    : QUndoCommand(caption), m_tree(tree), m_names(names)
{
}

void EditCommand::leave(ProgramNode* selected, ProgramNode* shown)
{
    m_tree.select(selected);
    m_tree.EnsureVisible(shown);
}

void EditCommand::removeAt(const QString& key, const NodePlace& place)
{
    // A key that is not found skips the removal, but selection and view are still set.
    if (ProgramNode* node = m_tree.find(key))
        m_tree.Remove(node->Index());
    ProgramNode* standing = place.standing(m_tree);
    leave(standing, standing);
}

void EditCommand::followName(const QString& key)
{
    if (calledProcedure(key) < 0)
        return;
    // Kept so that followRename can work out the name again later.
    m_callKey = key;
    setText(currentText(m_names, key, text()));
}

void EditCommand::followRename()
{
    if (!m_callKey.isEmpty())
        followName(m_callKey);
}
