#include "ProgramTree.h"

#include "ProgramWords.h"

#include <algorithm>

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

ProgramNode* ProgramTree::insert(ProgramNode* parent, int row, const QString& key,
                                 const QString& text)
{
    emit nodeAboutToBeAdded(parent->isTop() ? nullptr : parent, row);
    auto owned = std::unique_ptr<ProgramNode>(new ProgramNode(this, key, text));
    ProgramNode* node = owned.get();
    node->m_parent = parent;
    node->m_index = Count() + 1;
    parent->m_children.insert(parent->m_children.begin() + row, node);
    renumberRows(parent, row);
    m_nodes.push_back(std::move(owned));
    m_byKey.insert(key, node);
    emit nodeAdded(node);
    return node;
}

void ProgramTree::renumberRows(ProgramNode* parent, int from)
{
    auto& children = parent->m_children;
    for (size_t i = size_t(from); i < children.size(); ++i)
        children[i]->m_row = int(i);
}

void ProgramTree::collect(ProgramNode* node, std::vector<ProgramNode*>& out) const
{
    out.push_back(node);
    for (ProgramNode* child : node->m_children)
        collect(child, out);
}

void ProgramTree::Remove(int index)
{
    ProgramNode* node = Item(index);
    if (!node)
        return;
    emit nodeAboutToBeRemoved(node);
    std::vector<ProgramNode*> doomed;
    collect(node, doomed);
    bool selectionGone = false;
    std::vector<size_t> places; // in m_nodes
    places.reserve(doomed.size());
    for (ProgramNode* n : doomed) {
        m_byKey.remove(n->m_key);
        places.push_back(size_t(n->m_index) - 1);
        selectionGone = selectionGone || n == m_selected;
    }
    ProgramNode* parent = node->m_parent;
    parent->m_children.erase(parent->m_children.begin() + node->m_row);
    renumberRows(parent, node->m_row);
    if (selectionGone)
        m_selected = nullptr;
    // Only the nodes after the first one removed move up, and they are moved by their place
    // alone: a long program is not walked node by node for each removal.
    std::sort(places.begin(), places.end());
    size_t kept = places.front();
    for (size_t from = places.front(), next = 0; from < m_nodes.size(); ++from) {
        if (next < places.size() && places[next] == from) {
            ++next;
            continue;
        }
        m_nodes[kept++] = std::move(m_nodes[from]);
    }
    m_nodes.resize(kept);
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
    m_byKey.remove(node->m_key);
    node->m_key = key;
    m_byKey.insert(key, node);
    emit nodeChanged(node);
}
