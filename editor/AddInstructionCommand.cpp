/*
 * Adds one keyed node at a stored place and removes it again by that key, renaming the step after
 * the called procedure both ways.
 */
#include "AddInstructionCommand.h"

#include "ProgramTree.h"

AddInstructionCommand::AddInstructionCommand(ProgramTree& tree, const ProcedureNames& names,
                                             const QString& caption, const NodePlace& place,
                                             const QString& key, const QString& text)
    : EditCommand(tree, names, caption), m_place(place), m_key(key), m_text(text)
{
}

void AddInstructionCommand::redo()
{
    ProgramNode* node = m_place.add(tree(), m_key, currentText(names(), m_key, m_text));
    // QUndoStack::push itself calls redo, so the first run is the click and later runs are real
    // redos.
    if (m_clicked) {
        m_clicked = false;
        tree().EnsureVisible(node);
    } else {
        leave(node, node);
    }
    followName(m_key);
}

void AddInstructionCommand::undo()
{
    removeAt(m_key, m_place);
    followName(m_key);
}
