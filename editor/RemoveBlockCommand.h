#pragma once

#include "EditCommand.h"
#include "FlatSubtree.h"
#include "NodePlace.h"

// An action, SI or TQ block removed with all it holds; undo brings the whole subtree back
// with the same keys, at the same place, selected.
class RemoveBlockCommand : public EditCommand {
public:
    RemoveBlockCommand(ProgramTree& tree, const ProcedureNames& names, const ProgramNode& removed);

    void redo() override;
    void undo() override;

private:
    NodePlace m_place;
    FlatSubtree m_removed;
};
