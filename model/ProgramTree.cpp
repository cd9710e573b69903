/*
 * Stores a program as linked nodes under a hidden top node. m_nodes owns them in order of
 * creation, m_byKey finds them by key, and the child lists give the display order, so each
 * insertion, removal or key change must keep all three in agreement. Changes of structure are
 * announced before the links move and again once the tree is consistent. Refused requests return
 * before any signal is sent.
 */
#include "ProgramTree.h"

#include "ProgramWords.h"
#include "TreeWalk.h"

#include <QSet>

#include <algorithm>

// m_top is built before m_nodes and m_byKey exist; this works because the node's constructor only
// stores the tree pointer and classifies its own text.
ProgramTree::ProgramTree(QObject* parent) : QObject(parent), m_top(this, QString(), QString())
{
    const QString debut(Words::KeyBlock);
    Add(debut, Words::Debut);
    Add(debut, Next, QString(Words::KeyEnd), Words::Fin);
}

ProgramTree::~ProgramTree() = default;

ProgramNode* ProgramTree::Add(const QString& key, const QString& text)
{
    Q_ASSERT_X(!m_byKey.contains(key), "ProgramTree::Add", "duplicate key");
    if (m_byKey.contains(key))
        return nullptr;
    return insert(&m_top, int(m_top.m_children.size()), key, text);
}

ProgramNode* ProgramTree::Add(const QString& relative, Relationship relationship,
                              const QString& key, const QString& text)
{
    ProgramNode* rel = find(relative);
    Q_ASSERT_X(rel, "ProgramTree::Add", "unknown relative");
    Q_ASSERT_X(!m_byKey.contains(key), "ProgramTree::Add", "duplicate key");
    if (!rel || m_byKey.contains(key))
        return nullptr;
    ProgramNode* level = rel->m_parent;
    switch (relationship) {
    case Last:
        return insert(level, int(level->m_children.size()), key, text);
    case Next:
        return insert(level, rel->m_row + 1, key, text);
    case Previous:
        return insert(level, rel->m_row, key, text);
    case Child:
        return insert(rel, int(rel->m_children.size()), key, text);
    }
    Q_ASSERT_X(false, "ProgramTree::Add", "unknown relationship");
    return nullptr;
}

ProgramNode* ProgramTree::insertAt(ProgramNode* parent, int row, const QString& key,
                                   const QString& text)
{
    Q_ASSERT_X(!m_byKey.contains(key), "ProgramTree::insertAt", "duplicate key");
    Q_ASSERT_X(!parent || parent->m_tree == this, "ProgramTree::insertAt", "foreign parent");
    if (m_byKey.contains(key) || (parent && parent->m_tree != this))
        return nullptr;
    // The hidden top node stands in for a null parent, so roots and inner nodes share one path.
    ProgramNode* level = parent ? parent : &m_top;
    return insert(level, std::clamp(row, 0, level->Children()), key, text);
}

ProgramNode* ProgramTree::insert(ProgramNode* parent, int row, const QString& key,
                                 const QString& text)
{
    // Observers are told while the old rows still stand, and see null rather than the hidden top
    // node.
    emit nodeAboutToBeAdded(parent->isTop() ? nullptr : parent, row);
    auto owned = std::unique_ptr<ProgramNode>(new ProgramNode(this, key, text));
    ProgramNode* node = owned.get();
    node->m_parent = parent;
    // The index is the node's place in m_nodes plus one; the node is appended there below,
    // wherever it stands among its siblings.
    node->m_index = Count() + 1;
    parent->m_children.insert(parent->m_children.begin() + row, node);
    // Siblings from the new node on have shifted by one, and the node itself still has row 0.
    renumberRows(parent, row);
    m_nodes.push_back(std::move(owned));
    m_byKey.insert(key, node);
    emit nodeAdded(node, 1);
    return node;
}

bool ProgramTree::wellFormed(const std::vector<Entry>& nodes) const
{
    // The first depth is checked apart: with previous starting at 0, the loop alone would let a
    // first depth of 1 pass.
    if (nodes.empty() || nodes.front().depth != 0)
        return false;
    QSet<QString> keys;
    keys.reserve(qsizetype(nodes.size()));
    int previous = 0;
    for (const Entry& e : nodes) {
        // Depths 0, 1, 2, 1 pass, as going back up is free; 0, 2 fails because the second node
        // would have no parent.
        if (e.depth < 0 || e.depth > previous + 1 || m_byKey.contains(e.key) ||
            keys.contains(e.key))
            return false;
        keys.insert(e.key);
        previous = e.depth;
    }
    return true;
}

ProgramNode* ProgramTree::insertAt(ProgramNode* parent, int row, const std::vector<Entry>& nodes)
{
    const bool ok = wellFormed(nodes) && (!parent || parent->m_tree == this);
    Q_ASSERT_X(ok, "ProgramTree::insertAt", "ill-formed nodes");
    if (!ok)
        return nullptr;
    ProgramNode* level = parent ? parent : &m_top;
    // Clamped before the signal, so observers hear the row really used.
    row = std::clamp(row, 0, level->Children());
    emit nodeAboutToBeAdded(parent, row);
    // The last node placed at each depth: the parent of whatever comes next one level
    // deeper, as display order puts every node after its parent.
    std::vector<ProgramNode*> parents{level};
    std::vector<ProgramNode*> placed; // at depth 0, in order
    m_nodes.reserve(m_nodes.size() + nodes.size());
    m_byKey.reserve(qsizetype(m_nodes.size() + nodes.size()));
    for (const Entry& e : nodes) {
        auto owned = std::unique_ptr<ProgramNode>(new ProgramNode(this, e.key, e.text));
        ProgramNode* node = owned.get();
        // Cuts the path back to this node's parent. For depths 0, 1, 1 the path is level, first,
        // second when the third node comes; resizing to 2 leaves first at the back, so the third
        // becomes second's sibling.
        parents.resize(size_t(e.depth) + 1);
        ProgramNode* above = parents.back();
        node->m_parent = above;
        node->m_index = Count() + 1;
        if (e.depth == 0) {
            // Held back so that the level's list is shifted once for the whole batch; renumberRows
            // gives these nodes their rows afterwards.
            placed.push_back(node);
        } else {
            node->m_row = above->Children();
            above->m_children.push_back(node);
        }
        m_nodes.push_back(std::move(owned));
        m_byKey.insert(e.key, node);
        parents.push_back(node);
    }
    level->m_children.insert(level->m_children.begin() + row, placed.begin(), placed.end());
    renumberRows(level, row);
    // wellFormed has refused an empty list, so placed has a first node.
    emit nodeAdded(placed.front(), int(placed.size()));
    return placed.front();
}

void ProgramTree::renumberRows(ProgramNode* parent, int from)
{
    auto& children = parent->m_children;
    for (size_t i = size_t(from); i < children.size(); ++i)
        children[i]->m_row = int(i);
}

void ProgramTree::collect(ProgramNode* node, std::vector<ProgramNode*>& out) const
{
    walkInOrder(
        node, false, [](const ProgramNode*) { return true; },
        [&out](ProgramNode* n, int) { out.push_back(n); });
}

void ProgramTree::Remove(int index)
{
    if (ProgramNode* node = Item(index))
        removeRows(node->m_parent, node->m_row, 1);
}

void ProgramTree::removeChildren(ProgramNode* node)
{
    if (node && node->m_tree == this && node->Children() > 0)
        removeRows(node, 0, node->Children());
}

void ProgramTree::removeRows(ProgramNode* parent, int row, int count)
{
    emit nodeAboutToBeRemoved(parent->m_children[size_t(row)], count);
    std::vector<ProgramNode*> doomed;
    // Gathered while the links are intact, because the walk follows children and rows.
    for (int i = row; i < row + count; ++i)
        collect(parent->m_children[size_t(i)], doomed);
    bool selectionGone = false;
    std::vector<size_t> places; // in m_nodes
    places.reserve(doomed.size());
    for (ProgramNode* n : doomed) {
        m_byKey.remove(n->m_key);
        places.push_back(size_t(n->m_index) - 1);
        selectionGone = selectionGone || n == m_selected;
    }
    parent->m_children.erase(parent->m_children.begin() + row,
                             parent->m_children.begin() + row + count);
    renumberRows(parent, row);
    // Cleared before the nodes are destroyed, so SelectedItem never returns a dead node; the
    // signal waits until the tree is whole again.
    if (selectionGone)
        m_selected = nullptr;
    // Only the nodes after the first one removed move up, and they are moved by their place
    // alone: a long program is not walked node by node for each removal.
    std::sort(places.begin(), places.end());
    // Closes the gaps in one pass. With places 2 and 3 gone out of six, 4 moves to 2 and 5 to 3,
    // and kept ends at 4. A removed node is destroyed when another is moved over it or when the
    // vector is cut, so its pointer must not be used from here on.
    size_t kept = places.front();
    for (size_t from = places.front(), next = 0; from < m_nodes.size(); ++from) {
        if (next < places.size() && places[next] == from) {
            ++next;
            continue;
        }
        m_nodes[kept++] = std::move(m_nodes[from]);
    }
    m_nodes.resize(kept);
    // Later nodes get lower indexes, so an index noted before a removal may name another node
    // afterwards.
    for (size_t i = places.front(); i < m_nodes.size(); ++i)
        m_nodes[i]->m_index = int(i) + 1;
    emit nodeRemoved();
    if (selectionGone)
        emit selectionChanged(nullptr);
}

ProgramNode* ProgramTree::Item(int index) const
{
    if (index < 1 || index > Count())
        return nullptr;
    return m_nodes[size_t(index) - 1].get();
}

void ProgramTree::select(ProgramNode* node)
{
    if (node == m_selected)
        return;
    m_selected = node;
    emit selectionChanged(node);
}

void ProgramTree::changeKey(ProgramNode* node, const QString& key)
{
    if (key == node->m_key)
        return;
    Q_ASSERT_X(!m_byKey.contains(key), "ProgramNode::setKey", "duplicate key");
    if (m_byKey.contains(key))
        return;
    // The old entry goes first, while the node still carries the key it is filed under.
    m_byKey.remove(node->m_key);
    node->m_key = key;
    // The key's first letter can decide the kind, so a new key may change it.
    node->classify();
    m_byKey.insert(key, node);
    emit nodeChanged(node);
}
