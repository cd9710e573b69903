#pragma once

#include "ProgramNode.h"

#include <algorithm>
#include <vector>

// How many times each node was visited in one run: counted at every visit of a run on
// many boards, so a table a procedure indexed by the node's place in its tree, which
// stays still while the trees are frozen for the run.
class VisitCounts {
public:
    void add(int numero, const ProgramNode* node)
    {
        if (numero != m_numero) [[unlikely]]
            select(numero);
        const size_t index = size_t(node->Index());
        if (index >= m_size) [[unlikely]]
            grow(index);
        Slot& slot = m_tree[index];
        slot.node = node;
        ++slot.visits;
    }
    // Each node visited, with its count, procedure by procedure, in tree order.
    template <typename F> void forEach(F&& f) const
    {
        for (const std::vector<Slot>& tree : m_trees)
            for (const Slot& slot : tree)
                if (slot.visits > 0)
                    f(slot.node, slot.visits);
    }
    bool isEmpty() const
    {
        for (const std::vector<Slot>& tree : m_trees)
            for (const Slot& slot : tree)
                if (slot.visits > 0)
                    return false;
        return true;
    }

    // The same nodes visited as often.
    friend bool operator==(const VisitCounts& a, const VisitCounts& b)
    {
        return a.m_trees == b.m_trees;
    }

private:
    struct Slot {
        const ProgramNode* node = nullptr;
        int visits = 0;
        friend bool operator==(const Slot&, const Slot&) = default;
    };
    // The procedure whose table the next visits go to.
    void select(int numero)
    {
        m_numero = numero;
        if (size_t(numero) >= m_trees.size())
            m_trees.resize(size_t(numero) + 1);
        m_tree = m_trees[size_t(numero)].data();
        m_size = m_trees[size_t(numero)].size();
    }
    void grow(size_t index)
    {
        std::vector<Slot>& tree = m_trees[size_t(m_numero)];
        tree.resize(std::max(index + 1, 2 * tree.size()));
        m_tree = tree.data();
        m_size = tree.size();
    }

    std::vector<std::vector<Slot>> m_trees;
    // The table of the procedure visited last.
    int m_numero = -1;
    Slot* m_tree = nullptr;
    size_t m_size = 0;
};
