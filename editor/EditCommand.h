#pragma once

#include "ProcedureNames.h"

#include <QUndoCommand>

class NodePlace;
class ProgramNode;
class ProgramTree;

// What every editing step shares: the tree it changes, the procedures' current names, and
// how it leaves the view. Each step is named after the button that made it.
class EditCommand : public QUndoCommand {
public:
    // A step that placed a call takes its procedure's current name at once, so that
    // "Annuler" names it as the pupil now knows it.
    void followRename();

protected:
    EditCommand(ProgramTree& tree, const ProcedureNames& names, const QString& caption);

    ProgramTree& tree() const { return m_tree; }
    const ProcedureNames& names() const { return m_names; }

    // Selects `selected` and asks the views to show `shown`: once a step.
    void leave(ProgramNode* selected, ProgramNode* shown);
    // Removes the node keyed `key` with all it holds, then selects and shows the node that
    // then stands at its place, or the place's parent.
    void removeAt(const QString& key, const NodePlace& place);
    // A step that placed a call is named after its procedure, whatever it is called now.
    void followName(const QString& key);

private:
    ProgramTree& m_tree;
    const ProcedureNames& m_names;
    QString m_callKey; // the call this step placed, if any
};
