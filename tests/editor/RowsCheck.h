#pragma once

#include "ProgramTree.h"
#include "ProgramTreeRows.h"
#include "TreeText.h"

#include <QString>

#include <utility>
#include <vector>

// The rows a tree should show, walked afresh from the tree itself with the blocks that
// `rows` has closed: what the rows, kept up to date change by change, must equal.
inline std::vector<std::pair<const ProgramNode*, int>> expectedRows(const ProgramTree& tree,
                                                                    const ProgramTreeRows& rows)
{
    return displayOrder(tree, [&rows](const ProgramNode* node) { return rows.isExpanded(node); });
}

// Empty when the rows agree with the tree; otherwise the first row that does not.
inline QString rowsMismatch(const ProgramTree& tree, const ProgramTreeRows& rows)
{
    const auto expected = expectedRows(tree, rows);
    int deepest = -1;
    for (size_t i = 0; i < expected.size(); ++i) {
        const int r = int(i);
        deepest = std::max(deepest, expected[i].second);
        if (rows.nodeAt(r) != expected[i].first || rows.depthAt(r) != expected[i].second)
            return QStringLiteral("row %1: %2 at depth %3, expected %4 at depth %5")
                .arg(r)
                .arg(rows.nodeAt(r) ? rows.nodeAt(r)->Text() : QStringLiteral("nothing"))
                .arg(rows.depthAt(r))
                .arg(expected[i].first->Text())
                .arg(expected[i].second);
        if (rows.rowOf(expected[i].first) != r)
            return QStringLiteral("row %1 not found at its place").arg(r);
    }
    if (rows.count() != int(expected.size()))
        return QStringLiteral("%1 rows, expected %2").arg(rows.count()).arg(expected.size());
    if (rows.maxDepth() != deepest)
        return QStringLiteral("deepest %1, expected %2").arg(rows.maxDepth()).arg(deepest);
    return {};
}
