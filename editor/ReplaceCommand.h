#pragma once

#include "EditCommand.h"

// The selected node rewritten in replace mode: an action or a call takes another text and
// key; a block takes another condition and keeps its key.
class ReplaceCommand : public EditCommand {
public:
    struct Face {
        QString key;
        QString text;
    };

    ReplaceCommand(ProgramTree& tree, const ProcedureNames& names, const QString& caption,
                   const Face& before, const Face& after);

    void redo() override;
    void undo() override;

private:
    void turn(const Face& from, const Face& to);

    Face m_before;
    Face m_after;
};
