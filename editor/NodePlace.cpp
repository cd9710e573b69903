/*
 * Keeps a spot in a program tree as a parent key and a row, and turns it back into a node or an
 * insertion. The add overloads and standing first resolve the key through levelOf, so a parent
 * removed and brought back under the same key is found again.
 */
#include "NodePlace.h"

#include "ProgramTree.h"

NodePlace::NodePlace(const ProgramNode* parent, int row)
    : m_parentKey(parent ? parent->Key() : QString()), m_row(row)
{
}

NodePlace NodePlace::of(const ProgramNode& node)
{
    return NodePlace(node.Parent(), node.row());
}

namespace {

struct Level {
    ProgramNode* parent = nullptr; // nullptr for the top level
    // Tells the top level (null parent, found) from a parent whose key is no longer in the tree
    // (null parent, not found).
    bool found = false;
};

Level levelOf(const ProgramTree& tree, const QString& parentKey)
{
    if (parentKey.isEmpty())
        return {nullptr, true};
    ProgramNode* parent = tree.find(parentKey);
    return {parent, parent != nullptr};
}

ProgramNode* rowOf(const ProgramTree& tree, const ProgramNode* parent, int row)
{
    const int count = parent ? parent->Children() : int(tree.topLevel().size());
    if (row < 0 || row >= count)
        return nullptr;
    return parent ? parent->childAt(row) : tree.topLevel()[size_t(row)];
}

} // namespace

// The parent is looked up once by its key, which outlives it; the row is then used as it is.
ProgramNode* NodePlace::add(ProgramTree& tree, const QString& key, const QString& text) const
{
    const Level level = levelOf(tree, m_parentKey);
    return level.found ? tree.insertAt(level.parent, m_row, key, text) : nullptr;
}

ProgramNode* NodePlace::add(ProgramTree& tree, const std::vector<ProgramTree::Entry>& nodes) const
{
    const Level level = levelOf(tree, m_parentKey);
    return level.found ? tree.insertAt(level.parent, m_row, nodes) : nullptr;
}

ProgramNode* NodePlace::standing(const ProgramTree& tree) const
{
    const Level level = levelOf(tree, m_parentKey);
    ProgramNode* at = level.found ? rowOf(tree, level.parent, m_row) : nullptr;
    // With row 2 under a parent of two children, rowOf gives null and the parent is returned; a
    // missing parent or a row past the top level gives null.
    return at ? at : level.parent;
}
