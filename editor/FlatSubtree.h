#pragma once

#include "ProcedureNames.h"
#include "ProgramTree.h"

#include <QString>

#include <vector>

class NodePlace;

// A subtree written down as its nodes in display order, each with its depth below the
// subtree's root: deep nesting costs no recursion to record or to rebuild.
class FlatSubtree {
public:
    using Entry = ProgramTree::Entry; // depth 0 for the root

    explicit FlatSubtree(std::vector<Entry> entries);
    static FlatSubtree of(const ProgramNode& root);

    const std::vector<Entry>& entries() const { return m_entries; }
    const QString& rootKey() const { return m_entries.front().key; }

    // Rebuilds the subtree at that place with the same keys, in one change however large;
    // calls take their procedure's current name. Returns the root; nullptr when the place
    // is gone.
    ProgramNode* insert(ProgramTree& tree, const NodePlace& place,
                        const ProcedureNames& names) const;

private:
    std::vector<Entry> m_entries;
};
