/*
 * Records a subtree as a flat list of keys, texts and depths, then refreshes the texts from
 * current procedure names when a NodePlace rebuilds it.
 */
#include "FlatSubtree.h"

#include "NodePlace.h"
#include "ProgramTree.h"
#include "TreeWalk.h"

FlatSubtree::FlatSubtree(std::vector<Entry> entries) : m_entries(std::move(entries))
{
    Q_ASSERT(!m_entries.empty() && m_entries.front().depth == 0);
}

FlatSubtree FlatSubtree::of(const ProgramNode& root)
{
    std::vector<Entry> entries;
    walkInOrder(
        &root, false, [](const ProgramNode*) { return true; },
        [&entries](const ProgramNode* node, int depth) {
            // A root holding A then C, with B inside A, gives depths 0, 1, 2, 1.
            entries.push_back({node->Key(), node->Text(), depth});
        });
    return FlatSubtree(std::move(entries));
}

ProgramNode* FlatSubtree::insert(ProgramTree& tree, const NodePlace& place,
                                 const ProcedureNames& names) const
{
    // Works on a copy: the recorded entries stay unchanged, so each insert looks names up afresh.
    std::vector<Entry> named;
    named.reserve(m_entries.size());
    for (const Entry& e : m_entries)
        named.push_back({e.key, currentText(names, e.key, e.text), e.depth});
    return place.add(tree, named);
}
