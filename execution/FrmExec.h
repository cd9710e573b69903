#pragma once

#include "Captioned.h"
#include "FixedBoard.h"
#include "Initialisations.h"
#include "RunState.h"

#include <QWidget>

#include <functional>
#include <memory>

class BoardChoice;
class Dialogs;
class TrialsWindow;
class Procedures;
class ProgramNode;
class Random;

// The execution window: the board, the sensor boxes, the speed slider and the run
// controls. Runs the main program; never destroyed while a run is walking.
class FrmExec : public QWidget, public Captioned {
    Q_OBJECT
public:
    FrmExec(Procedures& procedures, Random& random, Dialogs& dialogs,
            std::function<Initialisations()> initialisations, QWidget* parent = nullptr);
    ~FrmExec() override;

    QString Caption() const override;

    RunState state() const;
    // The status line: "Prêt", "En cours…", "En pause — étape 12",
    // "Terminé en 38 étapes — le robot a avancé de 10 cases"…
    QString status() const;
    // The visits of the run in progress, or of the last one.
    int steps() const;
    // The result window of the last "Essayer sur 100 plateaux"; nullptr before one.
    TrialsWindow* trialsWindow() const;
    bool runInProgress() const;
    // As "Stop": the run ends at its next visit.
    void stop();
    // "Recommencer": a new board from the main program's Initialisations, ready to run.
    void recommencer();
    // Which board set-up and "Recommencer" draw: the workspace's fixed one when chosen. A
    // fixed board chosen is drawn at once when the window is ready.
    void setBoardChoice(const BoardChoice* choice);
    // The world's board as set up, before anything ran on it.
    FixedBoard currentBoard() const;
    // Gives up the boards being tried and waits for their threads, which read the trees:
    // before the editors, and their trees, go away.
    void abandonTrials();
    // Asked for again after a close that had to wait for the run's end: stays open.
    void keepOpen();
    // Told of the node being run as runningNodeChanged is, just before it: the editors'
    // marks follow every visit, millions a second at full speed, where the activation of
    // a signal costs more than moving a mark. Empty to tell no one.
    void setRunningNodeMarker(std::function<void(qint16 numero, ProgramNode* node)> marker);

signals:
    // "Fenêtre de Saisie": the main program's editor should take the focus.
    void editorRequested();
    // The node being run changed (nullptr when the run ended), for the editors to mark it.
    void runningNodeChanged(qint16 numero, ProgramNode* node);
    void stateChanged(RunState state);
    // The trees must be kept still (a run in progress, or boards being tried), or no
    // longer: the editors grey or give back their editing controls.
    void editingLocked(bool locked);
    // The result of "Essayer sur 100 plateaux" is shown.
    void trialsShown();
    // The window was closed: it is about to be deleted and must not be shown again.
    void closed();

protected:
    // During a run the window stays, the run is stopped, and the window closes once the
    // walk has returned.
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void placeControls();
    void setTabChain();
    void connectControls();
    void load();

    void setState(RunState state);
    void announceRunningNode(qint16 numero, ProgramNode* node);
    void showStatus();
    void showStatusText(const QString& text);
    // Gives the status line the focus, for a screen reader to speak it.
    void speakStatus();
    void runControlChanged();
    void executer();
    // Starts the main program's walk, held at its first visit when asked.
    void run(bool held);
    void pauseOrContinue();
    void step();
    // "Essayer sur 100 plateaux".
    void tryOnBoards();
    void trialsFinished();
    void replay(quint64 seed);
    // Closes the window, or the frame's child window holding it.
    void closeWindow();

    struct Private;
    const std::unique_ptr<Private> d;
};
