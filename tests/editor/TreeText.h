#pragma once

#include "ProgramTree.h"

#include <QStringList>

#include <utility>
#include <vector>

// A tree written out as text: "DEBUT(Avancer,SI x(ALORS,SINON,FIN SI)),FIN".
inline QString treeText(const std::vector<ProgramNode*>& nodes)
{
    QStringList parts;
    for (const ProgramNode* n : nodes) {
        QString part = n->Text();
        if (n->Children() > 0) {
            std::vector<ProgramNode*> children;
            for (ProgramNode* c = n->Child(); c; c = c->Next())
                children.push_back(c);
            part += QLatin1Char('(') + treeText(children) + QLatin1Char(')');
        }
        parts << part;
    }
    return parts.join(QLatin1Char(','));
}

inline QString treeText(const ProgramTree& tree)
{
    return treeText(tree.topLevel());
}

// Where a node sits: its parent's text (or "top") and its row.
inline QString placeOf(const ProgramNode* node)
{
    if (!node)
        return QStringLiteral("refused");
    return (node->Parent() ? node->Parent()->Text() : QStringLiteral("top")) + QLatin1Char('/') +
           QString::number(node->row());
}

// Every node in display order with its depth, going into a node's children only where
// open(node) says so. No recursion, so that it reads the deepest trees the editor builds.
template <typename Open>
std::vector<std::pair<const ProgramNode*, int>> displayOrder(const ProgramTree& tree, Open open)
{
    std::vector<std::pair<const ProgramNode*, int>> out;
    std::vector<std::pair<const ProgramNode*, int>> pending;
    const auto& top = tree.topLevel();
    for (auto it = top.rbegin(); it != top.rend(); ++it)
        pending.push_back({*it, 0});
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        out.push_back({node, depth});
        if (open(node))
            for (int r = node->Children() - 1; r >= 0; --r)
                pending.push_back({node->childAt(r), depth + 1});
    }
    return out;
}

// Every node in display order, one line each, indented two spaces a level, with its key:
// "  [A3] Avancer". Keys, texts, order and nesting at once.
inline QStringList treeLines(const ProgramTree& tree)
{
    QStringList lines;
    for (const auto& [node, depth] : displayOrder(tree, [](const ProgramNode*) { return true; }))
        lines << QString(2 * depth, QLatin1Char(' ')) + QLatin1Char('[') + node->Key() +
                     QLatin1String("] ") + node->Text();
    return lines;
}
