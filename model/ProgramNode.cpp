/*
 * Keeps a node's kind, action and condition in step with its key and text, and answers where the
 * node stands. Text changes are made here and announced through the tree; key and selection
 * changes are handed to the tree, which holds that state. Neighbours are found through m_row, so
 * the tree must keep it equal to the node's position in its parent's list.
 */
#include "ProgramNode.h"

#include "ProgramTree.h"

ProgramNode::ProgramNode(ProgramTree* tree, QString key, QString text)
    : m_tree(tree), m_key(std::move(key)), m_text(std::move(text))
{
    classify();
}

void ProgramNode::classify()
{
    m_kind = kindOf(m_key, m_text);
    m_action = m_kind == NodeKind::Action ? Words::actionOf(m_text) : std::nullopt;
    m_formula = m_kind == NodeKind::Si || m_kind == NodeKind::Tq
                    ? Formula::of(Words::conditionOf(m_text))
                    : Formula{};
}

void ProgramNode::setKey(const QString& key)
{
    // The tree's key index has to change together with the key.
    m_tree->changeKey(this, key);
}

void ProgramNode::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    classify();
    emit m_tree->nodeChanged(this);
}

ProgramNode* ProgramNode::Next() const
{
    const auto& siblings = m_parent->m_children;
    return m_row + 1 < static_cast<int>(siblings.size()) ? siblings[size_t(m_row) + 1] : nullptr;
}

ProgramNode* ProgramNode::Previous() const
{
    return m_row > 0 ? m_parent->m_children[size_t(m_row) - 1] : nullptr;
}

bool ProgramNode::isWithin(const ProgramNode* block) const
{
    for (const ProgramNode* n = this; n; n = n->Parent())
        if (n == block)
            return true;
    return false;
}

bool ProgramNode::isWithin(const ProgramNode* first, int count) const
{
    if (!first)
        return false;
    const ProgramNode* level = first->m_parent;
    const ProgramNode* n = this;
    // Climbs to the ancestor on first's level; a node outside that level runs past the top and
    // ends as null.
    while (n && n->m_parent != level)
        n = n->m_parent;
    return n && n->m_row >= first->m_row && n->m_row < first->m_row + count;
}

ProgramNode* ProgramNode::Root() const
{
    // The tree's first top-level node, whichever branch this node is in.
    return m_tree->topLevel().front();
}

bool ProgramNode::Selected() const
{
    return m_tree->SelectedItem() == this;
}

void ProgramNode::setSelected(bool selected)
{
    if (selected)
        m_tree->select(this);
    else if (Selected())
        m_tree->select(nullptr);
}
