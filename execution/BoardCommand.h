#pragma once

#include "FixedBoard.h"

#include <QUndoCommand>

#include <functional>

// One step of the board editor: the board before and after a tool use, a new size, a
// board taken or begun anew. A board is a few hundred cells at most: both are kept whole.
// Steps of one spin box in a row make one step.
class BoardCommand final : public QUndoCommand {
public:
    using Show = std::function<void(const FixedBoard&)>;
    // mergeId: the spin box's, -1 for a step that stands alone. `told`: what the step did,
    // in words, for a screen reader when it is undone or redone.
    BoardCommand(const QString& text, FixedBoard before, FixedBoard after, Show show,
                 int mergeId = -1, QString told = QString());

    void undo() override;
    void redo() override;
    int id() const override { return m_id; }
    bool mergeWith(const QUndoCommand* other) override;
    const FixedBoard& before() const { return m_before; }
    const QString& told() const { return m_told; }

private:
    FixedBoard m_before;
    FixedBoard m_after;
    Show m_show;
    int m_id;
    QString m_told;
};
