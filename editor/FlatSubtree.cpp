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
            entries.push_back({node->Key(), node->Text(), depth});
        });
    return FlatSubtree(std::move(entries));
}

ProgramNode* FlatSubtree::insert(ProgramTree& tree, const NodePlace& place,
                                 const ProcedureNames& names) const
{
    const Entry& first = m_entries.front();
    ProgramNode* root = place.add(tree, first.key, currentText(names, first.key, first.text));
    if (!root)
        return nullptr;
    // The key of the last node placed at each depth: the parent of whatever comes next
    // one level deeper, as display order puts every node after its parent.
    std::vector<QString> parents{first.key};
    for (size_t i = 1; i < m_entries.size(); ++i) {
        const Entry& e = m_entries[i];
        tree.Add(parents[size_t(e.depth) - 1], ProgramTree::Child, e.key,
                 currentText(names, e.key, e.text));
        parents.resize(size_t(e.depth));
        parents.push_back(e.key);
    }
    return root;
}
