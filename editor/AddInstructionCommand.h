#pragma once

#include "EditCommand.h"
#include "NodePlace.h"

// An action or a call placed by its button.
class AddInstructionCommand : public EditCommand {
public:
    AddInstructionCommand(ProgramTree& tree, const ProcedureNames& names, const QString& caption,
                          const NodePlace& place, const QString& key, const QString& text);

    void redo() override;
    void undo() override;

private:
    NodePlace m_place;
    QString m_key;
    QString m_text;
    // The click itself leaves the selection where it was, so that repeated appends fill a
    // block in order; a redo selects the node it brings back.
    bool m_clicked = true;
};
