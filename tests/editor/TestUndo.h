#pragma once

#include <QObject>

// The editing history: each press one step, undone and redone exactly.
class TestUndo : public QObject {
    Q_OBJECT
private slots:
    void undoRedoEachOperation_data();
    void undoRedoEachOperation();
    void refusedPressPushesNothing_data();
    void refusedPressPushesNothing();
    void nestedSupprimerComesBackWhole();
    void walkBackAndForth();
    void longHistory();
    void callsTakeTheCurrentName();
    void nestingLimit_data();
    void nestingLimit();
    void refusedWhileRunning();
    void viewRowsFollow();
};
