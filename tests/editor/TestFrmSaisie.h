/*
 * Declares the Qt Test cases that drive the editor window. Qt Test finds them as private slots
 * through the meta-object that Q_OBJECT provides, and runs them in declaration order. The _data
 * slot is not a test itself: it supplies the rows for controlsAtTheirPlace.
 */
#pragma once

#include <QObject>

// The editor window and its tree view, driven through their real controls.
class TestFrmSaisie : public QObject {
    Q_OBJECT
private slots:
    void listsAndDefaults();
    void typedTextStaysAsTyped();
    void opensAsDesigned();
    void controlsAtTheirPlace_data();
    void controlsAtTheirPlace();
    void accessibleNames();
    void tabOrder();
    void closeRefused();
    void secondTestFollowsOperators();
    void typicalUse();
    void replaceAndDeleteThroughButtons();
    void procedureButtons();
    void everyProcedureButtonReachable();
    void namesShownAsTyped();
    void initialisationsUnavailable();
    void widthFollowsInFrame();
    void selectionBothWays();
    void keysMoveOpenAndClose();
    void ensureVisibleExpands();
    void programSelectionScrolledTo();
    void deepRowScrolledToSideways();
    void runningMark();
    void accessibleTree();
};
