/*
 * Each change of the board or of the choice goes through set(), and setUp() reads the resulting
 * pair to place the fixed board or draw a random one.
 */
#include "BoardChoice.h"

#include "Trials.h"
#include "World.h"

void BoardChoice::useBoard(const FixedBoard& board)
{
    set(board, true);
}

void BoardChoice::chooseFixed(bool fixed)
{
    set(m_board, fixed && m_board.has_value());
}

void BoardChoice::drop()
{
    set(std::nullopt, false);
}

void BoardChoice::restore(const std::optional<FixedBoard>& board, bool fixed)
{
    set(board, fixed && board.has_value());
}

void BoardChoice::set(const std::optional<FixedBoard>& board, bool fixed)
{
    if (board == m_board && fixed == m_fixed)
        return;
    // Both are stored before the signal, so a slot never reads a half-changed pair.
    m_board = board;
    m_fixed = fixed;
    emit changed();
}

void BoardChoice::setUp(World& world, const Initialisations& placement) const
{
    if (fixedChosen())
        world.setUp(*m_board);
    else
        Trials::drawBoard(world, placement);
}
