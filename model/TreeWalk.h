#pragma once

#include "ProgramNode.h"

// Visits `first` and all below it in display order, then, with `siblingsToo`, each later
// sibling of `first` and all below it; visit(node, depth) gets the depth below first's level.
// It goes into a node's children only where open(node) says so. By the links alone, with no
// recursion and no stack: nesting has no bound here.
template <typename Node, typename Open, typename Visit>
void walkInOrder(Node* first, bool siblingsToo, Open open, Visit visit)
{
    Node* node = first;
    int depth = 0;
    for (;;) {
        visit(node, depth);
        if (node->Children() > 0 && open(node)) {
            node = node->Child();
            ++depth;
            continue;
        }
        // On to the next sibling of the nearest node that has one, never above the start.
        for (;;) {
            if (depth == 0 && !siblingsToo)
                return;
            if (Node* next = node->Next()) {
                node = next;
                break;
            }
            if (depth == 0)
                return;
            node = node->Parent();
            --depth;
        }
    }
}
