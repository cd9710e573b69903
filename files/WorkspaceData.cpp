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
    // The key of the last node met at each depth: the parent of the next node one deeper.
    // DEBUT and FIN, at depth 0, are in the tree already.
    QStringList lastAt;
    for (const NodeData& node : procedure.nodes) {
        if (node.depth > 0)
            tree.Add(lastAt[node.depth - 1], ProgramTree::Child, node.key, node.text);
        lastAt.resize(node.depth);
        lastAt.append(node.key);
    }
    tree.restoreCounters(procedure.nbActions, procedure.nbControles, procedure.nbAppels);
}
