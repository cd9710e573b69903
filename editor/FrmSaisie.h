#pragma once

#include "AllowedTools.h"
#include "Captioned.h"
#include "Initialisations.h"
#include "ProcedureNames.h"

#include <QWidget>

#include <memory>
#include <optional>

class HintLine;
class Coverage;
class ProgramNode;
class ProgramTree;
class Procedures;
class QUndoStack;

// The editor window of one procedure: its tree view and the buttons that grow,
// rewrite and trim its ProgramTree. Refuses to close.
class FrmSaisie : public QWidget, public Captioned {
    Q_OBJECT
public:
    // The window's design height: the controls, and the hint line below them.
    static constexpr int heightTwips = 6810;

    explicit FrmSaisie(Procedures& procedures, QWidget* parent = nullptr);
    ~FrmSaisie() override;

    ProgramTree& tree();

    // The window's own history of edits, and stepping through it (refused during a run).
    QUndoStack& undoStack() const;
    // Gives the keyboard to the program's tree, where a pupil coming back to the window
    // goes on.
    void focusTree();
    void undo();
    void redo();
    // A procedure was renamed: its calls' steps in this history take the new name.
    void followRenames();
    // Where calls brought back by undo and redo take their procedure's current name.
    void setProcedureNames(ProcedureNames names);

    // Back to DEBUT and FIN alone, counters kept; for a workspace made anew.
    void clearProgram();
    // As a window just opened: DEBUT selected, in view, and no history.
    void startAfresh();
    // Nothing chosen left from other work: the condition panel as the window opened, no
    // "NON", "ET" nor "OU", "Ajouter en fin", and the "Actions" tab in front.
    void clearChoices();

    // The procedure's name, shown as typed in the title ("&" and "[*]" included).
    QString Caption() const override;
    void setCaption(const QString& caption);
    // The procedure's number in decimal.
    QString Tag() const;
    void setTag(const QString& tag);

    void setWidthTwips(int width);
    // A procedure has no start position of its own.
    void disableInitialisations();
    // The main program's column of call buttons.
    void addProcedureButton(int numero, const QString& caption);
    void renameProcedureButton(int numero, const QString& caption);
    // Removes the buttons of procedures numbered `from` and above.
    void removeProcedureButtons(int from);

    // The current texts of the robot position, orientation and treasure position lists.
    Initialisations initialisations() const;
    void setInitialisations(const Initialisations& initialisations);
    // Greys the three lists, with `why` as their tooltip, while the board drawn does not
    // come from them; an empty `why` gives them back.
    void setInitialisationsGreyed(const QString& why);

    // Greys the controls that change the tree, while a run keeps the trees still.
    void setEditingEnabled(bool enabled);
    // Greys, for good, what a task does not allow, saying so in their tooltip; the sensors
    // not allowed are greyed in the test lists.
    void setAllowedTools(const AllowedTools& tools);

    // The line under the tree that says why the last press did nothing.
    HintLine* hintLine() const;

    // Marks the node being run (distinct from the selection); nullptr clears the mark.
    void setRunningNode(ProgramNode* node);
    // What ran of the program, shown on the tree while "Couverture" is ticked; nullptr or
    // empty: nothing ran yet. Told again whenever it changes.
    void setCoverage(const Coverage* coverage);
    // Beside the running mark: what the held run found there ("vrai", "faux"), or nothing.
    void setRunningValue(const QString& value);

signals:
    void executionWindowRequested();
    // The learner changed an Initialisations list.
    void initialisationsEdited();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createTabs();
    void createConditionControls();
    void createActionButtons();
    void createInitialisations();
    void createTree();
    void createModeButtons();
    void createProcedureColumn();
    void placeControls();
    void setTabChain();
    void connectControls();
    // After a press: its refusal's sentence, or the hint about the condition it placed.
    void showHint(const std::optional<QString>& condition = std::nullopt);
    // Tells a screen reader what the last press did, the focus staying where it is.
    void tellOutcome();

    struct Private;
    const std::unique_ptr<Private> d;
};
