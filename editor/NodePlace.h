#pragma once

#include "ProgramTree.h"

#include <QString>

#include <vector>

// Where a node stands: its parent's key (empty for the top level) and its row there.
// Keys outlive the nodes they name, so a place stays true across removals and additions
// that undo each other.
class NodePlace {
public:
    NodePlace(const ProgramNode* parent, int row);
    static NodePlace of(const ProgramNode& node);

    const QString& parentKey() const { return m_parentKey; }
    int row() const { return m_row; }

    // Adds a new node at this place; nullptr when the parent is gone.
    ProgramNode* add(ProgramTree& tree, const QString& key, const QString& text) const;
    // Adds those nodes at this place in one change (see ProgramTree::insertAt); nullptr
    // when the parent is gone.
    ProgramNode* add(ProgramTree& tree, const std::vector<ProgramTree::Entry>& nodes) const;
    // The node that stands at this place, or else the parent.
    ProgramNode* standing(const ProgramTree& tree) const;

private:
    QString m_parentKey;
    int m_row;
};
