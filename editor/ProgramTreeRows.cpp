/*
 * Keeps the shown nodes of a tree in one flat vector, so that a view can address them by row
 * number. Tree signals and requests to open or close a block lead to insertRows and removeRows,
 * which keep the depth tally and the search hint in step before they emit. A node's shown
 * descendants follow it directly at greater depths, so depths alone tell where a subtree ends.
 * Removal takes two steps: rows go while the nodes are still linked, and the parent's box is
 * redrawn once they are gone.
 */
#include "ProgramTreeRows.h"

#include "ProgramTree.h"
#include "TreeWalk.h"

#include <algorithm>
#include <utility>

namespace {

int depthOf(const ProgramNode* node)
{
    int depth = 0;
    for (const ProgramNode* p = node->Parent(); p; p = p->Parent())
        ++depth;
    return depth;
}

// The node that follows the whole subtree of `node` in the tree's order.
const ProgramNode* successor(const ProgramNode* node)
{
    // Climbs until some level has a next sibling. With A holding B, B holding C, and D after A,
    // the successor of C is D. At the program's end it is nullptr.
    for (; node; node = node->Parent())
        if (const ProgramNode* next = node->Next())
            return next;
    return nullptr;
}

} // namespace

ProgramTreeRows::ProgramTreeRows(ProgramTree& tree, QObject* parent)
    : QObject(parent), m_tree(&tree)
{
    connect(&tree, &ProgramTree::nodeAdded, this, &ProgramTreeRows::added);
    connect(&tree, &ProgramTree::nodeAboutToBeRemoved, this, &ProgramTreeRows::aboutToRemove);
    connect(&tree, &ProgramTree::nodeRemoved, this, &ProgramTreeRows::removed);
    connect(&tree, &ProgramTree::nodeChanged, this, &ProgramTreeRows::changed);
    // The tree is down to its QObject part when this arrives, so the node pointers are dropped
    // without following them.
    connect(&tree, &QObject::destroyed, this, [this] {
        m_rows.clear();
        m_closed.clear();
        m_depthCounts.clear();
        emit reset();
    });
    rebuild();
}

ProgramNode* ProgramTreeRows::nodeAt(int row) const
{
    return row >= 0 && row < count() ? m_rows[size_t(row)].node : nullptr;
}

int ProgramTreeRows::depthAt(int row) const
{
    return row >= 0 && row < count() ? m_rows[size_t(row)].depth : -1;
}

int ProgramTreeRows::rowOf(const ProgramNode* node) const
{
    if (!node || m_rows.empty() || isHidden(node))
        return -1;
    // Outwards from the last row found: the next look-up is nearly always close by.
    const int n = count();
    // The hint may lie one past the end after the last rows were removed, hence the clamp. With 5
    // rows and start 3, the search order is 3, 4, 2, 1, 0.
    const int start = std::clamp(m_hint, 0, n - 1);
    for (int d = 0; start - d >= 0 || start + d < n; ++d) {
        if (start + d < n && m_rows[size_t(start + d)].node == node)
            return m_hint = start + d;
        if (d > 0 && start - d >= 0 && m_rows[size_t(start - d)].node == node)
            return m_hint = start - d;
    }
    return -1;
}

bool ProgramTreeRows::isHidden(const ProgramNode* node) const
{
    if (m_closed.isEmpty())
        return false;
    // Only the blocks around the node count: a closed block still shows its own row.
    for (const ProgramNode* p = node->Parent(); p; p = p->Parent())
        if (m_closed.contains(p))
            return true;
    return false;
}

bool ProgramTreeRows::isExpanded(const ProgramNode* node) const
{
    return node && node->Children() > 0 && !m_closed.contains(node);
}

void ProgramTreeRows::setExpanded(ProgramNode* node, bool expanded)
{
    if (!node || node->Children() == 0 || isExpanded(node) == expanded)
        return;
    const int row = rowOf(node);
    if (expanded) {
        m_closed.remove(node);
        // Inside another closed block the node has no row, so only its mark in m_closed changes.
        // Descendants closed earlier stay closed when it opens.
        if (row >= 0) {
            std::vector<Row> shown;
            collectShown(node->Child(), m_rows[size_t(row)].depth + 1, shown);
            insertRows(row + 1, shown);
        }
    } else {
        if (row >= 0)
            removeRows(row + 1, subtreeEnd(row) - row - 1);
        m_closed.insert(node);
    }
    // Comes last, when m_closed already holds the new state that the box is drawn from.
    if (row >= 0)
        emit rowChanged(row);
}

void ProgramTreeRows::expandAll()
{
    m_closed.clear();
    rebuild();
}

void ProgramTreeRows::collapseAll()
{
    m_closed.clear();
    if (m_tree)
        for (int i = 1; i <= m_tree->Count(); ++i)
            if (const ProgramNode* node = m_tree->Item(i); node->Children() > 0)
                m_closed.insert(node);
    rebuild();
}

void ProgramTreeRows::reveal(const ProgramNode* node)
{
    if (!node || m_closed.isEmpty())
        return;
    // Innermost first: those open without a row to add, the outermost then adds them all.
    for (ProgramNode* p = node->Parent(); p; p = p->Parent())
        if (m_closed.contains(p))
            setExpanded(p, true);
}

void ProgramTreeRows::added(ProgramNode* first, int count)
{
    ProgramNode* parent = first->Parent();
    if (!isHidden(first)) {
        // The new nodes come with all they hold, every block of theirs open: their rows go
        // in together, before whatever follows the last of them.
        std::vector<Row> shown;
        const int depth = depthOf(first);
        ProgramNode* last = first;
        for (int i = 0; i < count && last; ++i) {
            walkInOrder(
                last, false, [](const ProgramNode*) { return true; },
                [&shown, depth](ProgramNode* node, int below) {
                    shown.push_back({node, depth + below});
                });
            if (i + 1 < count)
                last = last->Next();
        }
        // The successor had its row before the addition, and its enclosing blocks also enclose the
        // new nodes, so it is not hidden. Two nodes added between rows 0 and 1 go in at 1, and the
        // old row 1 becomes 3.
        const ProgramNode* after = successor(last);
        const int at = after ? rowOf(after) : this->count();
        insertRows(at, shown);
    }
    if (parent && parent->Children() == count)
        emitRowChanged(parent); // its box appears
}

void ProgramTreeRows::aboutToRemove(ProgramNode* first, int count)
{
    if (const int row = rowOf(first); row >= 0) {
        const ProgramNode* last = first->Parent()
                                      ? first->Parent()->childAt(first->row() + count - 1)
                                      : m_tree->topLevel()[size_t(first->row() + count - 1)];
        const int lastRow = count == 1 ? row : rowOf(last);
        // The range runs to the end of the last sibling's subtree: with the first at row 3 and the
        // last at row 6 above two descendants, 9 - 3 = 6 rows go.
        removeRows(row, subtreeEnd(lastRow) - row);
    }
    // Done for hidden nodes too: a mark left behind would dangle, and could close a later node
    // given the same address.
    for (auto it = m_closed.begin(); it != m_closed.end();)
        it = (*it)->isWithin(first, count) ? m_closed.erase(it) : std::next(it);
    ProgramNode* parent = first->Parent();
    // The parent still counts the nodes that are going, so equality means it will end up empty.
    m_parentOfRemoved = parent && parent->Children() == count ? parent : nullptr;
}

void ProgramTreeRows::removed()
{
    if (const ProgramNode* parent = std::exchange(m_parentOfRemoved, nullptr)) {
        // An empty block is never closed: what is added to it later shows.
        m_closed.remove(parent);
        emitRowChanged(parent);
    }
}

void ProgramTreeRows::changed(ProgramNode* node)
{
    emitRowChanged(node);
}

void ProgramTreeRows::emitRowChanged(const ProgramNode* node)
{
    if (const int row = rowOf(node); row >= 0)
        emit rowChanged(row);
}

void ProgramTreeRows::rebuild()
{
    m_rows.clear();
    m_depthCounts.clear();
    if (m_tree && !m_tree->topLevel().empty()) {
        std::vector<Row> shown;
        collectShown(m_tree->topLevel().front(), 0, shown);
        insertRows(0, shown);
    }
    m_hint = 0;
    // Sent for an empty tree as well, where insertRows has nothing to announce.
    emit reset();
}

void ProgramTreeRows::collectShown(ProgramNode* first, int depth, std::vector<Row>& out) const
{
    walkInOrder(
        first, true, [this](const ProgramNode* node) { return isExpanded(node); },
        [&out, depth](ProgramNode* node, int below) {
            out.push_back({node, depth + below});
        });
}

void ProgramTreeRows::insertRows(int at, const std::vector<Row>& rows)
{
    if (rows.empty())
        return;
    m_rows.insert(m_rows.begin() + at, rows.begin(), rows.end());
    for (const Row& row : rows) {
        if (size_t(row.depth) >= m_depthCounts.size())
            m_depthCounts.resize(size_t(row.depth) + 1, 0);
        ++m_depthCounts[size_t(row.depth)];
    }
    // The rows, tally and hint must all be final before the signal, since its handlers may read
    // count() and maxDepth() at once.
    m_hint = at;
    emit rowsInserted(at, int(rows.size()));
}

void ProgramTreeRows::removeRows(int at, int count)
{
    if (count <= 0)
        return;
    const auto first = m_rows.begin() + at;
    for (auto it = first; it != first + count; ++it)
        --m_depthCounts[size_t(it->depth)];
    // maxDepth() is the tally's size less one, so zeros at its end must go: {1, 2, 0} becomes {1,
    // 2}, depth 1.
    while (!m_depthCounts.empty() && m_depthCounts.back() == 0)
        m_depthCounts.pop_back();
    m_rows.erase(first, first + count);
    m_hint = at;
    emit rowsRemoved(at, count);
}

int ProgramTreeRows::subtreeEnd(int row) const
{
    const int depth = m_rows[size_t(row)].depth;
    int end = row + 1;
    // Stops at the first row as shallow as the node. For depths 0, 1, 2, 1, row 1 gives 3, one
    // past its last descendant.
    while (end < count() && m_rows[size_t(end)].depth > depth)
        ++end;
    return end;
}
