#pragma once

#include "NodePlace.h"
#include "PlacementMode.h"
#include "ProcedureNames.h"
#include "Refusal.h"

#include <QString>

#include <memory>
#include <optional>

class ProgramNode;
class ProgramTree;
class Procedures;
class QUndoCommand;
class QUndoStack;

// The editing operations of one editor window: they grow, rewrite and trim its tree
// relative to the selected node, and refuse silently whatever would break the tree's
// shape. A node's kind is always told by kindOf(), so a call keeps its kind whatever the
// procedure is named. While a run walks the trees, every operation leaves the tree as it is.
//
// Every press that changes the tree is one step of the editor's history, named after the
// button ("Avancer", "A droite", "Si", "Supprimer", a call's procedure name); a refused
// press leaves the history as it is. Key counters never go back, so no key is given twice.
class TreeEditor {
public:
    // The history keeps at least this many steps.
    static constexpr int UndoLimit = 1000;

    TreeEditor(ProgramTree& tree, const Procedures& procedures);
    ~TreeEditor();

    PlacementMode mode() const { return m_mode; }
    void setMode(PlacementMode mode) { m_mode = mode; }

    // Where calls brought back by undo and redo take their procedure's current name.
    // Without one they come back with the name they had.
    void setProcedureNames(ProcedureNames names) { m_names = std::move(names); }

    // Places a new instruction, or in replace mode rewrites the selected action or call.
    // Returns the node added or rewritten; nullptr when refused.
    ProgramNode* Greffer(const QString& NomAct, const QString& Cle);

    // Action button i (0 to 3): a node with text NomsActions()[i], key "A" + NbActions.
    void action(int i);
    // A procedure button: a call node named `caption`, key "P" + tag + "|" + NbAppels.
    void procedureCall(const QString& tag, const QString& caption);
    // "Si" (0) or "TQ" (1): a whole block with that condition; in replace mode only the
    // selected block's condition changes. A block whose body would lie deeper than
    // MaxBlockDepth is refused.
    void controle(int i, const QString& condition);
    // Removes the selected action, SI or TQ block with all it holds; the selection moves
    // to a neighbour.
    void Supprimer();

    // Why the last operation left the tree as the pupil sees it (Refusal::None when it
    // changed it), and the text of the node selected then. A replace by the same action
    // still gives the node its fresh key.
    Refusal refusal() const { return m_refusal; }
    const QString& refusedAt() const { return m_refusedAt; }

    // The editor's history, for a window's undo group and its "Annuler"/"Rétablir" texts.
    // Step through it with undo() and redo() below: the stack's own slots know nothing of
    // runs, so a window that triggers them directly must grey them while !canEdit().
    QUndoStack& undoStack() const { return *m_stack; }
    // False while a run is in progress: no edit, no undo, no redo.
    bool canEdit() const;
    // Undoes the last step, or redoes the last undone one; refused while !canEdit().
    void undo();
    void redo();
    // A procedure was renamed: the steps that placed its calls take the new name.
    void followRenames();

private:
    ProgramNode* greffer(const QString& NomAct, const QString& Cle, const QString& caption);
    // Where a new instruction goes relative to the selected node; none when refused.
    std::optional<NodePlace> landing(ProgramNode& selected) const;
    void push(QUndoCommand* command);
    // Records why the press does nothing; returns nullptr for the caller to return.
    ProgramNode* refuse(Refusal refusal, const ProgramNode* selected);
    // Why no place was found for a new instruction relative to that node.
    Refusal noLanding(ProgramNode& selected) const;

    ProgramTree& m_tree;
    const Procedures& m_procedures;
    PlacementMode m_mode = PlacementMode::Ajouter;
    Refusal m_refusal = Refusal::None;
    QString m_refusedAt;
    ProcedureNames m_names;
    std::unique_ptr<QUndoStack> m_stack; // after m_names: its steps read the names
};
