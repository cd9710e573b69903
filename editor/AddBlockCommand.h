#pragma once

#include "EditCommand.h"
#include "FlatSubtree.h"
#include "NodePlace.h"

// A whole SI or TQ block placed by its button: the block node with the fixed nodes that
// frame its body.
class AddBlockCommand : public EditCommand {
public:
    // `selectedKey` is the node the block leaves selected: ALORS for an SI, the loop itself
    // for a TQ, so that the next instruction goes into the body.
    AddBlockCommand(ProgramTree& tree, const ProcedureNames& names, const QString& caption,
                    const NodePlace& place, const FlatSubtree& block, const QString& selectedKey);

    void redo() override;
    void undo() override;

private:
    NodePlace m_place;
    FlatSubtree m_block;
    QString m_selectedKey;
};
