#pragma once

#include "Initialisations.h"

#include <QWidget>

#include <functional>

class Dialogs;
class Procedures;
class ProgramNode;
class Random;

// The execution window: the board, the sensor boxes, the speed slider and the run
// controls. Runs the main program; never destroyed while a run is walking.
class FrmExec : public QWidget {
    Q_OBJECT
public:
    FrmExec(Procedures& procedures, Random& random, Dialogs& dialogs,
            std::function<Initialisations()> placement, QWidget* parent = nullptr);
    ~FrmExec() override;

    bool runInProgress() const;
    // As "Stop": the run ends at its next visit.
    void stop();

signals:
    // "Fenêtre de Saisie": the main program's editor should take the focus.
    void editorRequested();
    // The node being run changed (nullptr when the run ended), for the editors to mark it.
    void runningNodeChanged(qint16 numero, ProgramNode* node);

protected:
    // During a run the window stays, the run is stopped, and the window closes once the
    // walk has returned.
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void executer();
    void recommencer();
    // Closes the window, or the frame's child window holding it.
    void closeWindow();

    struct Private;
    Private* d;
};
