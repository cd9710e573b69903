#pragma once

#include <cstdint>
#include <vector>

class ProgramNode;

// How many times each node was visited in one run: counted at every visit of a run on
// many boards, so an open table keyed by the node's address, a few instructions a visit.
class VisitCounts {
public:
    void add(const ProgramNode* node)
    {
        if (2 * (m_used + 1) > m_slots.size()) [[unlikely]]
            grow();
        for (size_t i = slotOf(node);; i = (i + 1) & (m_slots.size() - 1)) {
            Slot& slot = m_slots[i];
            if (slot.node == node) {
                ++slot.visits;
                return;
            }
            if (!slot.node) {
                slot = {node, 1};
                ++m_used;
                return;
            }
        }
    }
    // Each node visited, with its count, in no particular order.
    template <typename F> void forEach(F&& f) const
    {
        for (const Slot& slot : m_slots)
            if (slot.node)
                f(slot.node, slot.visits);
    }
    bool isEmpty() const { return m_used == 0; }

    friend bool operator==(const VisitCounts&, const VisitCounts&) = default;

private:
    struct Slot {
        const ProgramNode* node = nullptr;
        int visits = 0;
        friend bool operator==(const Slot&, const Slot&) = default;
    };
    size_t slotOf(const ProgramNode* node) const
    {
        // Nodes are allocated apart: the low bits say little.
        const auto bits = reinterpret_cast<std::uintptr_t>(node);
        return size_t((bits >> 4) ^ (bits >> 12)) & (m_slots.size() - 1);
    }
    void grow()
    {
        std::vector<Slot> old(m_slots.empty() ? 64 : 2 * m_slots.size());
        old.swap(m_slots);
        m_used = 0;
        for (const Slot& slot : old)
            if (slot.node) {
                for (size_t i = slotOf(slot.node);; i = (i + 1) & (m_slots.size() - 1))
                    if (!m_slots[i].node) {
                        m_slots[i] = slot;
                        break;
                    }
                ++m_used;
            }
    }

    std::vector<Slot> m_slots;
    size_t m_used = 0;
};
