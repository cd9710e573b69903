#pragma once

#include "FixedBoard.h"

#include <QObject>

#include <optional>

class World;
struct Initialisations;

// The workspace's fixed board, if any, and which board the execution window draws at its
// set-up and at every "Recommencer": that one ("Plateau fixe") or a random one from the
// Initialisations ("Plateau au hasard", the default).
class BoardChoice : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    const std::optional<FixedBoard>& board() const { return m_board; }
    // "Plateau fixe" is chosen; never without a board.
    bool fixedChosen() const { return m_fixed && m_board.has_value(); }

    // "Utiliser ce plateau", "Garder ce plateau": this board, chosen.
    void useBoard(const FixedBoard& board);
    // "Plateau au hasard" / "Plateau fixe"; the latter is refused without a board.
    void chooseFixed(bool fixed);
    // "Nouveau": no fixed board, the random draw chosen.
    void drop();
    // As a file or a new workspace has it, with no question asked.
    void restore(const std::optional<FixedBoard>& board, bool fixed);

    // Draws the next board on the world: the fixed one when chosen, else the random draws
    // of "Recommencer" from the placement keywords.
    void setUp(World& world, const Initialisations& placement) const;

signals:
    // The board or the choice changed.
    void changed();

private:
    void set(const std::optional<FixedBoard>& board, bool fixed);

    std::optional<FixedBoard> m_board;
    bool m_fixed = false;
};
