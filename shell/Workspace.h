#pragma once

#include "AllowedTools.h"
#include "BoardChoice.h"
#include "ProcedureOperations.h"
#include "ProcedureWindows.h"
#include "RunningMarkRouter.h"
#include "WorkspaceSnapshot.h"

#include <QObject>
#include <QPointer>
#include <QUndoGroup>

#include <memory>

class BoardEditor;
class Captioned;
class Dialogs;
class FrmAide;
class GuideWindow;
class FrmApropos;
class FrmExec;
class FrmSaisie;
class MDIQuimbol;
class ProgramNode;
class Procedures;
class QMdiSubWindow;
class Random;
class RunHost;
class RunSession;
struct WorkspaceData;

// The windows of the program inside the frame: one editor per procedure, the one
// execution window, the board editor, About and Help, and the history the menu steps
// through. Beside it, each with one job: the procedure operations of the menu, the
// snapshot for files and "Nouveau", and the running mark's router. The registry of
// procedures is the one list of the editors.
class Workspace : public QObject, public ProcedureWindows {
    Q_OBJECT
public:
    // The main program's window, before any procedure uncovers the procedure column.
    static constexpr int mainProgramWidth = 7260;
    // With procedures, the column of their buttons shows beside it.
    static constexpr int widthWithProcedures = 8500;

    Workspace(Procedures& procedures, Random& random, Dialogs& dialogs, MDIQuimbol& frame);
    ~Workspace() override;

    // A new editor for the next procedure number, shown in the frame (bringing the frame
    // up the first time). Its Tag is its number.
    FrmSaisie* addEditor(const QString& caption);
    FrmSaisie* editor(int numero) const override;
    QMdiSubWindow* editorWindow(int numero) const;
    qint16 NbProcedures() const;
    void setEditorWidth(int numero, int widthTwips);
    // Removes every procedure but the main program, with its window and its button; the
    // main program's window loses the column of their buttons.
    void removeProcedures() override;
    // A new procedure window, its button on the main program's, as the menu makes one.
    FrmSaisie* addProcedure(const QString& name) override;
    QList<const Captioned*> windowsBesideTheFrame() const override;

    MDIQuimbol& frame() const { return m_frame; }
    ProcedureOperations& operations() { return m_operations; }
    WorkspaceSnapshot& snapshot() { return m_snapshot; }
    const WorkspaceSnapshot& snapshot() const { return m_snapshot; }
    // The snapshot's and the operations', for callers that hold the workspace.
    WorkspaceData capture() const;
    // A workspace replaced (a file opened, a new one, a recovered copy) puts the pupil in the
    // main program's tree: the windows that had the focus may be gone.
    void replaceWith(const WorkspaceData& data)
    {
        m_snapshot.replaceWith(data);
        focusMainTree();
    }
    void reset()
    {
        m_snapshot.reset();
        focusMainTree();
    }
    bool modified() const { return m_snapshot.modified(); }
    void setModified(bool modified) { m_snapshot.setModified(modified); }
    bool FenetreExiste(const QString& nom) const { return m_operations.FenetreExiste(nom); }
    void CreerProcedure() { m_operations.CreerProcedure(); }
    void RenommerProcedure() { m_operations.RenommerProcedure(); }
    // The trees are frozen: a run, or boards being tried, walks them.
    bool frozen() const;

    // What every editor lets the pupil use, those made later included.
    void setAllowedTools(const AllowedTools& tools);

    // The editor of the frame's current window; nullptr when that is no editor.
    FrmSaisie* activeEditor() const;
    // "Annuler" / "Rétablir": a step of the active window's history.
    void undo();
    void redo();

    // The program's one run session, made on first use and kept: runs, trials and checks
    // are its work, with or without the execution window that shows it.
    RunSession& session();
    // The session once made; nullptr before.
    const RunSession* existingSession() const;
    // Shows the execution window at its normal size, creating it when there is none.
    void showExecutionWindow();
    FrmExec* executionWindow() const;
    QMdiSubWindow* executionSubWindow() const;
    // How much the pupil needs that window in sight when another opens.
    int needOf(const QMdiSubWindow* window) const;
    void focusMainEditor();
    // The main program's editor active, the keyboard in its tree.
    void focusMainTree();
    // Stops a run in progress: it ends at its next visit.
    void endRun();

    // The fixed board and which board the execution window draws.
    BoardChoice& boards() { return m_boards; }
    const BoardChoice& boards() const { return m_boards; }
    // "Modifier le plateau…": the one window "Plateau", made on first use.
    void showBoardEditor();
    BoardEditor* boardEditor() const;
    QMdiSubWindow* boardEditorWindow() const;

    void showApropos();
    void showAide();
    // "Guide du Quimbol" (F1): made once, shown beside the program.
    void showGuide();
    GuideWindow* guide() const;
    FrmApropos* apropos() const;
    FrmAide* aide() const;

signals:
    // The run session changed state: what a run refuses follows it.
    void runStateChanged();

private:
    // The editors and the frame's menus follow the run's frozen trees.
    void followRun();
    void forgetExecutionWindow();
    void boardsChanged();

    Procedures& m_procedures;
    Random& m_random;
    Dialogs& m_dialogs;
    MDIQuimbol& m_frame;
    std::unique_ptr<RunHost> m_run;
    // The frame owns the windows; these only point at them.
    QPointer<FrmExec> m_exec;
    QPointer<QMdiSubWindow> m_execWindow;
    QPointer<BoardEditor> m_boardEditor;
    QPointer<QMdiSubWindow> m_boardEditorWindow;
    BoardChoice m_boards;
    QPointer<FrmApropos> m_apropos;
    QPointer<FrmAide> m_aide;
    QPointer<GuideWindow> m_guide;
    QUndoGroup m_undoGroup;
    AllowedTools m_allowed;
    ProcedureOperations m_operations;
    WorkspaceSnapshot m_snapshot;
    RunningMarkRouter m_marks;
};
