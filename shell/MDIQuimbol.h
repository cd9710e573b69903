#pragma once

#include "Captioned.h"

#include <QMainWindow>
#include <QPointer>

#include <memory>

class QActionGroup;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QUndoGroup;
class RunSession;

// The frame "Le Quimbol": holds the editor and execution windows, offers the menus.
// Closing it, or "Quitter", ends the program at once.
class MDIQuimbol : public QMainWindow, public Captioned {
    Q_OBJECT
public:
    explicit MDIQuimbol(QWidget* parent = nullptr);
    ~MDIQuimbol() override;

    QString Caption() const override;
    QMdiArea* mdiArea() const { return m_area.get(); }
    QMenu* mnuFenetre() const { return m_fenetre; }

    // "Annuler" and "Rétablir" follow this group's active history.
    void setUndoGroup(QUndoGroup* group);
    // Greys what frozen trees refuse while this session runs: a new or opened workspace,
    // undo and redo.
    void followRun(const RunSession* session);

    // Ends the program with exit code 0, asking nothing. Says `quitting` first, so that a
    // run still walking is stopped, returns at its next visit and lets the event loop end.
    void Quitter();
    // 0: cascade; 1: side by side ("Mosaïque").
    void mnuArranger(int index);
    // The caption a child window is listed under.
    static QString captionOf(const QMdiSubWindow* window);

signals:
    void quitting();
    void newRequested();
    void openRequested();
    void saveRequested();
    void saveAsRequested();
    void printRequested();
    void exportPdfRequested();
    void copyProgramRequested();
    void undoRequested();
    void redoRequested();
    void creerProcedureRequested();
    void renommerProcedureRequested();
    void aProposRequested();
    void aideRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void rebuildWindowList();
    void tile();
    void updateEditMenu();
    void updateRunMenus();

    // Goes first, with its windows, while this frame is still whole.
    std::unique_ptr<QMdiArea> m_area;
    QMenu* m_fenetre = nullptr;
    QAction* m_new = nullptr;
    QAction* m_open = nullptr;
    QAction* m_undo = nullptr;
    QAction* m_redo = nullptr;
    QUndoGroup* m_undoGroup = nullptr;
    QPointer<const RunSession> m_run;
    QActionGroup* m_windowList = nullptr;
};
