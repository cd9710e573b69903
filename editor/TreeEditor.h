#pragma once

#include "PlacementMode.h"

#include <QString>

class ProgramNode;
class ProgramTree;
class Procedures;

// The editing operations of one editor window: they grow, rewrite and trim its tree
// relative to the selected node, and refuse silently whatever would break the tree's
// shape. A node's kind is always told by kindOf(), so a call keeps its kind whatever the
// procedure is named. While a run walks the trees, every operation leaves the tree as it is.
class TreeEditor {
public:
    TreeEditor(ProgramTree& tree, const Procedures& procedures);

    PlacementMode mode() const { return m_mode; }
    void setMode(PlacementMode mode) { m_mode = mode; }

    // Places a new instruction, or in replace mode rewrites the selected action or call.
    // Returns the node added or rewritten; nullptr when refused.
    ProgramNode* Greffer(const QString& NomAct, const QString& Cle);

    // Action button i (0 to 3): a node with text NomsActions()[i], key "A" + NbActions.
    void action(int i);
    // A procedure button: a call node named `caption`, key "P" + tag + "|" + NbAppels.
    void procedureCall(const QString& tag, const QString& caption);
    // "Si" (0) or "TQ" (1): a whole block with that condition; in replace mode only the
    // selected block's condition changes.
    void controle(int i, const QString& condition);
    // Removes the selected action, SI or TQ block with all it holds; the selection moves
    // to a neighbour.
    void Supprimer();

private:
    bool editable() const;
    ProgramNode* place(ProgramNode& selected, const QString& key, const QString& text);

    ProgramTree& m_tree;
    const Procedures& m_procedures;
    PlacementMode m_mode = PlacementMode::Ajouter;
};
