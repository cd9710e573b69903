#pragma once

#include "Captioned.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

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
    // The title names the workspace's file ("eleve2.quimbol — Le Quimbol", "Sans titre —
    // Le Quimbol" when it has none), with Qt's mark while it has unsaved changes.
    // The pupil's name follows the file's ("programme.quimbol — Léa Martin — Le Quimbol").
    void setFilePath(const QString& path, const QString& pupil = QString());
    QMdiArea* mdiArea() const { return m_area.get(); }
    QMenu* mnuFenetre() const { return m_fenetre; }
    // Filled by whoever offers the exercises.
    QMenu* mnuExercices() const { return m_exercices; }
    // The teacher's items of "Exercices", after the pupil's.
    void addTeacherItems();

    // "Annuler" and "Rétablir" follow this group's active history.
    void setUndoGroup(QUndoGroup* group);
    // Greys what frozen trees refuse while this session runs: a new or opened workspace,
    // undo and redo, the choice of board.
    void followRun(const RunSession* session);
    // Reads the active history's step names again, after a rename changed them.
    void refreshEditMenu() { updateEditMenu(); }
    // "Plateau au hasard" or "Plateau fixe" checked; the latter only once a board exists.
    void setBoardChoice(bool hasBoard, bool fixed);

    // Ends the program with exit code 0. Says `quitting` first, so that a run still walking
    // is stopped, returns at its next visit and lets the event loop end; then, with unsaved
    // changes, the quit check asks whether to save them: "Annuler" leaves the program
    // running, its run stopped. Returns whether the program ends.
    bool Quitter();
    // Ends the program at once, asking nothing: for a signal from the system.
    void quitNow();
    // Asked before the program ends: false keeps it running.
    void setQuitCheck(std::function<bool()> check) { m_quitCheck = std::move(check); }
    // 0: cascade; 1: side by side ("Mosaïque").
    void mnuArranger(int index);
    // Moves (never resizes) a child window so that it lies in the visible workspace, as
    // far as it fits: its top-left corner always does.
    void keepInView(QMdiSubWindow* window) const;
    // Where a window would stand beside `neighbour`, on its right, when the workspace has
    // room for it there; nothing otherwise.
    std::optional<QPoint> besideIfRoom(const QMdiSubWindow* neighbour, QSize size) const;
    // Moves a child window, at its size, into free space of the workspace beside or under
    // the others; with none, where it hides least of what the pupil needs most.
    // A window larger than the workspace first gets a smaller size, its controls scrolling
    // inside it.
    void placeInFreeSpace(QMdiSubWindow* window) const;
    // Windows opened together, unasked, placed again one after the other, the most needed
    // first, each under the windows needed more than it that it must hide.
    void placeInFreeSpace(QList<QMdiSubWindow*> windows) const;
    // Only that, and then keepInView(): for a window that keeps its own place.
    void fitInView(QMdiSubWindow* window) const;
    // A window that grew where it stands (the main program widened for its procedures'
    // column) slides left as far as needed and possible; the windows it still runs under
    // are placed again around it, the most needed first, so that nothing covers what grew.
    void makeRoomFor(QMdiSubWindow* grown) const;
    // Slides `neighbour` left, as far as needed and possible, so that a window of that size
    // fits beside it on its right.
    void makeRoomBeside(QMdiSubWindow* neighbour, QSize size) const;
    // The same for a window of its own above the frame, on the frame's screen.
    void placeOnScreen(QWidget* window) const;
    // How much the pupil needs a child window in sight, from 1; 1 for all unless told.
    void setNeedOf(std::function<int(const QMdiSubWindow*)> need) { m_needOf = std::move(need); }
    // Mosaïque puts this window right after the first one, the main program's editor.
    void setTileSecond(std::function<QMdiSubWindow*()> second) { m_tileSecond = std::move(second); }
    // The caption a child window is listed under.
    static QString captionOf(const QMdiSubWindow* window);
    // A window outside the workspace's visible part (after "Mosaïque" on a small screen) is
    // scrolled into sight, its title bar first.
    void scrollIntoSight(QMdiSubWindow* window);

signals:
    void quitting();
    void newRequested();
    void openRequested();
    void saveRequested();
    void saveAsRequested();
    // "Mon nom…".
    void pupilNameRequested();
    void printRequested();
    void exportPdfRequested();
    void copyProgramRequested();
    void undoRequested();
    void redoRequested();
    void creerProcedureRequested();
    void boardEditorRequested();
    // "Plateau fixe" (true) or "Plateau au hasard" (false) chosen from the menu.
    void boardChoiceRequested(bool fixed);
    void renommerProcedureRequested();
    // The teacher's side of "Exercices".
    void newExerciseRequested();
    void editExerciseRequested();
    void exportForPupilsRequested();
    void importWorldRequested();
    void checkClassRequested();
    void bilanRequested();
    void aProposRequested();
    void aideRequested();
    void guideRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static QAction* addItem(QMenu* menu, const QString& name, const QString& text);
    void createMenus();
    void createFileMenu();
    void createEditMenu();
    void createBoardMenu();
    void createWindowMenu();
    void createHelpMenu();
    void rebuildWindowList();
    void tile();
    void updateEditMenu();
    void updateMenus();
    void updateBoardMenu();
    int needOf(const QMdiSubWindow* window) const;
    // Among the windows shown but those placed later.
    void placeAmong(QMdiSubWindow* window, const QList<QMdiSubWindow*>& placedLater,
                    bool underNeeded) const;

    // Goes first, with its windows, while this frame is still whole.
    std::unique_ptr<QMdiArea> m_area;
    std::function<bool()> m_quitCheck;
    std::function<QMdiSubWindow*()> m_tileSecond;
    std::function<int(const QMdiSubWindow*)> m_needOf;
    QMenu* m_fenetre = nullptr;
    QMenu* m_exercices = nullptr;
    QAction* m_new = nullptr;
    QAction* m_open = nullptr;
    QAction* m_undo = nullptr;
    QAction* m_redo = nullptr;
    QAction* m_plateauHasard = nullptr;
    QAction* m_plateauFixe = nullptr;
    bool m_hasBoard = false;
    QUndoGroup* m_undoGroup = nullptr;
    QPointer<const RunSession> m_run;
    QActionGroup* m_windowList = nullptr;
};
