#include "WorkspaceData.h"

#include "ProgramTree.h"
#include "ProgramWords.h"

#include <utility>
#include <vector>

// Both walks keep their own stack: a program may nest a thousand blocks, and a tree being
// checked may nest far more.

WorkspaceData startUpWorkspace()
{
    const ProgramTree fresh;
    return {{capture(fresh, Words::MainProgramCaption)},
            {Words::Hasard, Words::Hasard, Words::Hasard}};
}

ProcedureData capture(const ProgramTree& tree, const QString& name)
{
    ProcedureData procedure{name, {}, tree.NbActions(), tree.NbControles(), tree.NbAppels()};
    procedure.nodes.reserve(tree.Count());
    // Nodes still to visit, the next one last.
    std::vector<std::pair<const ProgramNode*, int>> pending;
    for (auto it = tree.topLevel().rbegin(); it != tree.topLevel().rend(); ++it)
        pending.emplace_back(*it, 0);
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        procedure.nodes.append({node->Key(), node->Text(), depth});
        for (int row = node->Children() - 1; row >= 0; --row)
            pending.emplace_back(node->childAt(row), depth + 1);
    }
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
