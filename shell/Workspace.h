#pragma once

#include "AllowedTools.h"
#include "BoardChoice.h"
#include "RunningMarkRouter.h"

#include <QObject>
#include <QPointer>
#include <QUndoGroup>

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
struct WorkspaceData;

// The windows of the program inside the frame: one editor per procedure, the one
// execution window, About and Help; and the two procedure operations of the menu.
// The registry of procedures is the one list of the editors.
class Workspace : public QObject {
    Q_OBJECT
public:
    // The main program's window, before any procedure uncovers the procedure column.
    static constexpr int mainProgramWidth = 7260;

    Workspace(Procedures& procedures, Random& random, Dialogs& dialogs, MDIQuimbol& frame);
    ~Workspace() override;

    // A new editor for the next procedure number, shown in the frame (bringing the frame
    // up the first time). Its Tag is its number.
    FrmSaisie* addEditor(const QString& caption);
    FrmSaisie* editor(int numero) const;
    QMdiSubWindow* editorWindow(int numero) const;
    qint16 NbProcedures() const;
    void setEditorWidth(int numero, int widthTwips);
    // Removes every procedure but the main program, with its window and its button.
    void removeProcedures();
    // A new procedure window, its button on the main program's, as the menu makes one.
    FrmSaisie* addProcedure(const QString& name);

    // The whole workspace as data, for a file.
    WorkspaceData capture() const;
    // The workspace the data describes, as a pupil would have built it by hand: the
    // procedure windows with their buttons, the trees with DEBUT selected, no history,
    // and a new board in an open execution window. Refused during a run.
    void replaceWith(const WorkspaceData& data);
    // Back to the start-up workspace.
    void reset();
    // The trees are frozen: a run, or boards being tried, walks them.
    bool runInProgress() const;
    // Changed since it was last made, opened or saved.
    bool modified() const { return m_modified; }
    // The frame's title shows the mark.
    void setModified(bool modified);

    // What every editor lets the pupil use, those made later included.
    void setAllowedTools(const AllowedTools& tools);

    // The active editor's history; nullptr when no editor is active.
    FrmSaisie* activeEditor() const;
    void undo();
    void redo();

    // Whether a loaded window bears exactly this caption.
    bool FenetreExiste(const QString& nom) const;
    void CreerProcedure();
    void RenommerProcedure();

    // Shows the execution window at its normal size, creating it when there is none.
    void showExecutionWindow();
    FrmExec* executionWindow() const;
    QMdiSubWindow* executionSubWindow() const;
    void focusMainEditor();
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
    // The execution window's run session changed state: what a run refuses follows it.
    void runStateChanged();
    // The pupil changed the workspace (after which it is modified).
    void changed();
    // Saved, opened or made anew (false), or changed since (true).
    void modifiedChanged(bool modified);

private:
    QList<const Captioned*> openWindows() const;
    void renameCalls(int numero, const QString& name);
    // The editors and the frame's menus follow the run's frozen trees.
    void followRun();
    void forgetExecutionWindow();
    void markModified();
    void boardsChanged();

    Procedures& m_procedures;
    Random& m_random;
    Dialogs& m_dialogs;
    MDIQuimbol& m_frame;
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
    bool m_modified = false;
    bool m_replacing = false; // a workspace made anew is not a change
    RunningMarkRouter m_marks;
};
