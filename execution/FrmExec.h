#pragma once

#include "Captioned.h"
#include "FixedBoard.h"

#include <QWidget>

#include <memory>

class RunHost;
class RunSession;
class TrialsWindow;

// The execution window: the board, the sensor boxes, the speed slider and the run
// controls. Shows the program's one run session and forwards the clicks to it; never
// destroyed while a run is walking. Closed, it ends the run or the trial it shows, and
// nothing else: a check goes on, and the next window shows the same session.
class FrmExec : public QWidget, public Captioned {
    Q_OBJECT
public:
    explicit FrmExec(RunHost& host, QWidget* parent = nullptr);
    ~FrmExec() override;

    QString Caption() const override;

    // The design's 6630 × 6600 twips, with rows below for the timeline, pause, step, trials
    // and a status line of three lines (a held condition's sentence is long).
    static constexpr int widthTwips = 6630;
    static constexpr int heightTwips = 8265;

    // The run this window shows: its state, its work, its world.
    RunSession& session() const;
    // The status line as shown.
    QString status() const;
    // The result window of the last "Essayer sur 100 plateaux"; nullptr before one.
    TrialsWindow* trialsWindow() const;
    // The board as set up, before anything ran on it.
    FixedBoard currentBoard() const;

signals:
    // "Fenêtre de Saisie": the main program's editor should take the focus.
    void editorRequested();
    // The window was closed: it is about to be deleted and must not be shown again.
    void closed();
    // "Garder ce plateau": the board drawn here, as set up, is to be the fixed board.
    void keepBoardRequested(const FixedBoard& board);
    // The results of "Essayer sur 100 plateaux" came up for the first time: a window of its
    // own, to be put where it hides nothing the pupil needs.
    void trialsWindowOpened(QWidget* window);

protected:
    // During a run, or while boards are tried, the window stays, that work is ended, and the
    // window closes once it has.
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void placeControls();
    void setTabChain();
    void connectControls();

    // Shows the session's state: the buttons, the hourglass, the status line.
    void showState();
    // "Jamais exécutés : …" for what the last trial never ran; empty when all ran.
    QString neverRunLine() const;
    // The timeline under the board: the recorded run, and the visit shown.
    void showTimeline();
    // Gives the status line the focus, for a screen reader to speak it.
    void speakStatus();
    // "Essayer sur 100 plateaux", or on the same boards as last time.
    void tryOnBoards(bool sameBoards = false);
    void showTrial();
    void replay(quint64 seed);
    // "Plus petit plateau" on that failing board of the trial, and what it found.
    void shrinkBoard(int failing);
    void showShrunk(const FixedBoard& board, bool cancelled);
    // Closes the window, or the frame's child window holding it.
    void closeWindow();
    // Stops showing the session, once: at the close, or when deleted still open.
    void letGo();

    struct Private;
    const std::unique_ptr<Private> d;
};
