/*
 * Declares the Qt Test class for the editing operations. Qt Test runs the private slots in the
 * order they stand here; a slot ending in _data is not a test itself but fills the table whose
 * rows the slot of the same name runs through.
 */
#pragma once

#include <QObject>

// The editing operations, on trees alone.
class TestEditing : public QObject {
    Q_OBJECT
private slots:
    void placementRule_data();
    void placementRule();
    void actionAndCallButtons();
    void countersKeepRefusedIncrements();
    void replaceTurnsActionIntoCall();
    void firstBlocksKeysAndSelection();
    void insertBlockBefore();
    void blockRefusedOnLoopEnd();
    void replaceOnBlocks_data();
    void replaceOnBlocks();
    void supprimer_data();
    void supprimer();
    void conditionText_data();
    void conditionText();
    void operatorBoxes();
    void callNamedLikeFixedText_data();
    void callNamedLikeFixedText();
    void bentTreeNeverCrashes_data();
    void bentTreeNeverCrashes();
    void noSelectionDoesNothing_data();
    void noSelectionDoesNothing();
    void runInProgressDoesNothing_data();
    void runInProgressDoesNothing();
};
