/*
 * Turns the open workspace into a WorkspaceData value and builds it again from one, and keeps the
 * mark for unsaved changes. Edits in a watched editor reach markModified(), which sets the mark
 * and emits changed(); while replaceWith() runs, m_replacing mutes that path, so rebuilding the
 * trees does not pass for the pupil's work. Procedure 0 is the main program: its window is emptied
 * and filled again, whereas the other procedures are removed and added anew in the order of the
 * data.
 */
#include "WorkspaceSnapshot.h"

#include "BoardChoice.h"
#include "FrmSaisie.h"
#include "ProcedureOperations.h"
#include "ProcedureWindows.h"
#include "Procedures.h"
#include "ProgramTree.h"
#include "WorkspaceData.h"

#include <QWidget>

WorkspaceSnapshot::WorkspaceSnapshot(ProcedureWindows& windows, Procedures& procedures,
                                     ProcedureOperations& operations, BoardChoice& boards,
                                     QWidget& titled)
    : m_windows(windows), m_procedures(procedures), m_operations(operations), m_boards(boards),
      m_titled(titled)
{
}

void WorkspaceSnapshot::watch(FrmSaisie& form)
{
    connect(&form, &FrmSaisie::initialisationsEdited, this, &WorkspaceSnapshot::markModified);
    const ProgramTree& tree = form.tree();
    connect(&tree, &ProgramTree::nodeAdded, this, &WorkspaceSnapshot::markModified);
    connect(&tree, &ProgramTree::nodeRemoved, this, &WorkspaceSnapshot::markModified);
    connect(&tree, &ProgramTree::nodeChanged, this, &WorkspaceSnapshot::markModified);
}

void WorkspaceSnapshot::markModified()
{
    if (m_replacing)
        return;
    setModified(true);
    emit changed();
}

void WorkspaceSnapshot::setModified(bool modified)
{
    // The title is set on each call, but the signal goes out only when the value flips: a second
    // edit in a row emits changed() alone.
    const bool was = m_modified;
    m_modified = modified;
    m_titled.setWindowModified(modified);
    if (modified != was)
        emit modifiedChanged(modified);
}

WorkspaceData WorkspaceSnapshot::capture() const
{
    WorkspaceData data;
    for (int numero = 0; numero < m_procedures.count(); ++numero) {
        FrmSaisie* form = m_windows.editor(numero);
        data.procedures.append(::capture(form->tree(), form->Caption()));
    }
    data.initialisations = m_windows.editor(0)->initialisations();
    data.board = m_boards.board();
    data.boardChosen = m_boards.fixedChosen();
    return data;
}

void WorkspaceSnapshot::replaceWith(const WorkspaceData& data)
{
    // A refusal is silent and leaves even the modified mark alone. The check for an empty list
    // also covers the front() below.
    if (m_procedures.frozen() || data.procedures.isEmpty())
        return;
    m_replacing = true;
    m_windows.removeProcedures();
    FrmSaisie* main = m_windows.editor(0);
    main->clearProgram();
    restore(main->tree(), data.procedures.front());
    main->setInitialisations(data.initialisations);
    main->startAfresh();
    // Nothing the pupil chose for other work acts on this one.
    main->clearChoices();
    for (qsizetype numero = 1; numero < data.procedures.size(); ++numero) {
        const ProcedureData& procedure = data.procedures[numero];
        FrmSaisie* form = m_windows.addProcedure(procedure.name);
        restore(form->tree(), procedure);
        form->startAfresh();
    }
    // A call bears its procedure's name, as the editor keeps it; a file edited by hand
    // may say otherwise.
    for (int numero = 1; numero <= m_procedures.NbProcedures(); ++numero)
        m_operations.renameCalls(numero, m_windows.editor(numero)->Caption());
    m_boards.restore(data.board, data.boardChosen);
    // Listeners run while m_replacing is still true, so what they change in the editors leaves no
    // mark; setModified(false) then closes the work.
    emit replaced();
    m_replacing = false;
    setModified(false);
}

void WorkspaceSnapshot::reset()
{
    replaceWith(startUpWorkspace());
}
