#include "WorkspaceData.h"

#include "ProgramTree.h"
#include "ProgramWords.h"
#include "TreeWalk.h"

#include <utility>
#include <vector>

// A program may nest a thousand blocks, and a tree being checked far more: no walk here
// recurses.

WorkspaceData startUpWorkspace()
{
    const ProgramTree fresh;
    WorkspaceData data;
    data.procedures = {capture(fresh, Words::MainProgramCaption)};
    data.initialisations = {Words::Hasard, Words::Hasard, Words::Hasard};
    return data;
}

ProcedureData capture(const ProgramTree& tree, const QString& name)
{
    ProcedureData procedure{name, {}, tree.NbActions(), tree.NbControles(), tree.NbAppels()};
    procedure.nodes.reserve(tree.Count());
    if (tree.topLevel().empty())
        return procedure;
    walkInOrder(
        tree.topLevel().front(), true, [](const ProgramNode*) { return true; },
        [&procedure](const ProgramNode* node, int depth) {
            procedure.nodes.append({node->Key(), node->Text(), depth});
        });
    return procedure;
}

void restore(ProgramTree& tree, const ProcedureData& procedure)
{
    Q_ASSERT(tree.Count() == 2);
    // DEBUT and FIN, at depth 0, are in the tree already: what lies in each goes in as one
    // change, however long the program.
    const auto& roots = tree.topLevel();
    size_t root = 0;
    std::vector<ProgramTree::Entry> inside;
    const auto place = [&] {
        if (!inside.empty() && root >= 1 && root <= roots.size())
            tree.insertAt(roots[root - 1], 0, inside);
        inside.clear();
    };
    for (const NodeData& node : procedure.nodes) {
        if (node.depth == 0) {
            place();
            ++root;
        } else {
            inside.push_back({node.key, node.text, node.depth - 1});
        }
    }
    place();
    tree.restoreCounters(procedure.nbActions, procedure.nbControles, procedure.nbAppels);
}
