#pragma once

#include <QObject>

class BoardChoice;
class FrmSaisie;
class ProcedureOperations;
class ProcedureWindows;
class Procedures;
class QWidget;
struct WorkspaceData;

// The workspace as one value, for files and "Nouveau": taken whole, put back whole, and
// whether it changed since it was last made, opened or saved (the frame's title shows it).
class WorkspaceSnapshot : public QObject {
    Q_OBJECT
public:
    // titled: the window whose title marks unsaved changes.
    WorkspaceSnapshot(ProcedureWindows& windows, Procedures& procedures,
                      ProcedureOperations& operations, BoardChoice& boards, QWidget& titled);

    // The whole workspace as data, for a file.
    WorkspaceData capture() const;
    // The workspace the data describes, as a pupil would have built it by hand: the
    // procedure windows with their buttons, the trees with DEBUT selected, no history, and
    // the board choice; replaced() follows, for a new board in an open execution window.
    // Refused during a run.
    void replaceWith(const WorkspaceData& data);
    // Back to the start-up workspace.
    void reset();

    // Changed since it was last made, opened or saved.
    bool modified() const { return m_modified; }
    void setModified(bool modified);
    // A change, unless the workspace is being made anew.
    void markModified();
    // The editor's tree and Initialisations count as the workspace's.
    void watch(FrmSaisie& form);
    // The workspace is being made anew from data: its changes are not the pupil's.
    bool replacing() const { return m_replacing; }

signals:
    // The pupil changed the workspace (after which it is modified).
    void changed();
    // Saved, opened or made anew (false), or changed since (true).
    void modifiedChanged(bool modified);
    // The workspace was made anew from data, before it counts as unchanged.
    void replaced();

private:
    ProcedureWindows& m_windows;
    Procedures& m_procedures;
    ProcedureOperations& m_operations;
    BoardChoice& m_boards;
    QWidget& m_titled;
    bool m_modified = false;
    bool m_replacing = false; // a workspace made anew is not a change
};
