#include "RemoveBlockCommand.h"

#include "ButtonCaptions.h"
#include "ProgramTree.h"

RemoveBlockCommand::RemoveBlockCommand(ProgramTree& tree, const ProcedureNames& names,
                                       const ProgramNode& removed)
    : EditCommand(tree, names, Buttons::Supprimer), m_place(NodePlace::of(removed)),
      m_removed(FlatSubtree::of(removed))
{
}

void RemoveBlockCommand::redo()
{
    // As a classic tree view does: the next sibling takes the selection, else the parent.
    removeAt(m_removed.rootKey(), m_place);
}

void RemoveBlockCommand::undo()
{
    ProgramNode* root = m_removed.insert(tree(), m_place, names());
    leave(root, root);
}
