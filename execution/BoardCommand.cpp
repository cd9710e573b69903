/*
 * Each step hands a whole stored board to the callback; QUndoStack::push() calls redo() at once,
 * so pushing a step also shows it.
 */
#include "BoardCommand.h"

BoardCommand::BoardCommand(const QString& text, FixedBoard before, FixedBoard after, Show show,
                           int mergeId)
    : QUndoCommand(text), m_before(std::move(before)), m_after(std::move(after)),
      m_show(std::move(show)), m_id(mergeId)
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
    const auto* next = static_cast<const BoardCommand*>(other);
    // m_before stays, so one undo crosses all the merged steps.
    m_after = next->m_after;
    // Back where it began: no step at all.
    setObsolete(m_after == m_before);
    return true;
}
