/*
 * Carries one undoable board change as two whole boards and hands the wanted one to a callback, so
 * undoing needs no knowledge of the editor.
 */
#include "BoardCommand.h"

BoardCommand::BoardCommand(const QString& text, FixedBoard before, FixedBoard after, Show show,
                           int mergeId, QString told)
    : QUndoCommand(text), m_before(std::move(before)), m_after(std::move(after)),
      m_show(std::move(show)), m_id(mergeId), m_told(std::move(told))
{
}

void BoardCommand::undo()
{
    m_show(m_before);
}

void BoardCommand::redo()
{
    m_show(m_after);
}

bool BoardCommand::mergeWith(const QUndoCommand* other)
{
    // Safe as long as commands sharing a merge id are BoardCommands.
    const auto* next = static_cast<const BoardCommand*>(other);
    m_after = next->m_after;
    m_told = next->m_told;
    // Back where it began: no step at all.
    setObsolete(m_after == m_before);
    return true;
}
