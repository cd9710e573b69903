/*
 * Inserts a block's whole subtree into the program tree on redo and takes it out by its root key
 * on undo, leaving selection and view to the base class.
 */
#include "AddBlockCommand.h"

#include "ProgramTree.h"

AddBlockCommand::AddBlockCommand(ProgramTree& tree, const ProcedureNames& names,
                                 const QString& caption, const NodePlace& place,
                                 const FlatSubtree& block, const QString& selectedKey)
    : EditCommand(tree, names, caption), m_place(place), m_block(block), m_selectedKey(selectedKey)
{
}

void AddBlockCommand::redo()
{
    m_block.insert(tree(), m_place, names());
    // The block's end in view shows the whole new block.
    leave(tree().find(m_selectedKey), tree().find(m_block.entries().back().key));
}

void AddBlockCommand::undo()
{
    // Removing the root takes the block's other nodes with it.
    removeAt(m_block.rootKey(), m_place);
}
