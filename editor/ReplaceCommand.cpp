/*
 * Swaps one node between two key-and-text faces, finding it by key each time rather than holding a
 * pointer between steps.
 */
#include "ReplaceCommand.h"

#include "ProgramTree.h"

ReplaceCommand::ReplaceCommand(ProgramTree& tree, const ProcedureNames& names,
                               const QString& caption, const Face& before, const Face& after)
    : EditCommand(tree, names, caption), m_before(before), m_after(after)
{
}

void ReplaceCommand::turn(const Face& from, const Face& to)
{
    ProgramNode* node = tree().find(from.key);
    if (node) {
        node->setText(currentText(names(), to.key, to.text));
        // A block's two faces share one key, so only its text changes.
        node->setKey(to.key);
    }
    leave(node, node);
    followName(m_after.key);
}

void ReplaceCommand::redo()
{
    turn(m_before, m_after);
}

void ReplaceCommand::undo()
{
    turn(m_after, m_before);
}
