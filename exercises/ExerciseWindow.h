#pragma once

#include "Captioned.h"
#include "Exercise.h"
#include "RuleKinds.h"

#include <QWidget>

#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

// "Exercice": a teacher writes an exercise. Four tabs: the words ("Titre", "Consigne", the
// success message, the hints), the boards (fixed ones taken from the workspace's board,
// and a family of random ones), the goal's rules, and what the pupil may use. Under them,
// the program taken as the reference solution or as the starting program, and the file
// written. Every field is named for a screen reader and reached with Tab; each tab and
// button has a letter of its own, none taken from the frame's menus.
// The window holds the exercise; what it needs from the workspace it asks for by signal.
class ExerciseWindow : public QWidget, public Captioned {
    Q_OBJECT
public:
    explicit ExerciseWindow(QWidget* parent = nullptr);
    ~ExerciseWindow() override;

    QString Caption() const override;

    void setExercise(const Exercise& exercise);
    // The exercise as its fields say now.
    Exercise exercise() const;

    // A fixed board added at the end of the list and chosen.
    void addBoard(const FixedBoard& board, ExerciseBoard::Role role);
    // The chosen board's arrival cell or final marks; refused with a status line when no
    // board is chosen.
    void setArrival(const QPoint& cell);
    void setFinalMarks(const QList<QPoint>& marks);
    void setSolution(const QList<ProcedureData>& procedures);
    void setStart(const QList<ProcedureData>& procedures);
    // The line under the buttons, focused so that a screen reader speaks it.
    void setStatus(const QString& text);
    QString status() const;
    int currentBoard() const;

signals:
    void addBoardRequested(ExerciseBoard::Role role);
    void takeArrivalRequested();
    void takeFinalMarksRequested();
    void takeSolutionRequested();
    void takeStartRequested();
    void saveAsRequested();

protected:
    bool focusNextPrevChild(bool next) override;

private:
    QWidget* createWordsTab();
    QWidget* createBoardsTab();
    QWidget* createGoalTab();
    // One line of the goal tab: the rule's check box and its parameter's controls.
    void addRuleRow(QWidget* tab, QGridLayout* grid, const RuleKind& kind);
    QWidget* createToolsTab();
    QWidget* createFixedBoards(QWidget* tab);
    QWidget* createRandomFamily(QWidget* tab);
    void showRule(const GoalRule& rule);
    QList<GoalRule> rules() const;
    void refreshBoards(int current);
    void showBoard(int row);
    void moveBoard(int by);
    void removeBoard();
    void refreshProgramLines();
    void updateRandomFields();

    Exercise m_exercise; // the boards, the solution and the start; the rest is in the fields
    QList<GoalRule> m_extraRules; // rules of a kind already shown, kept as they came
    QTabWidget* m_tabs;
    QLineEdit* m_title;
    QLineEdit* m_id;
    QPlainTextEdit* m_statement;
    QLineEdit* m_successMessage;
    QPlainTextEdit* m_hints;
    QListWidget* m_boards;
    QLabel* m_boardView;
    QCheckBox* m_random;
    QSpinBox* m_randomCount;
    std::array<QComboBox*, 3> m_placement{};
    std::array<QSpinBox*, 4> m_sizes{}; // rows from, rows to, columns from, columns to
    // One a rule kind, in the table's order: its check box and its parameter's controls.
    struct RuleRow {
        const RuleKind* kind = nullptr;
        QCheckBox* box = nullptr;
        QComboBox* choice = nullptr; // the sensor, or the heading
        QComboBox* value = nullptr;  // the sensor's value
        QSpinBox* limit = nullptr;
    };
    std::vector<RuleRow> m_rules;
    // One a tool, in the order of Tools::all().
    QList<QCheckBox*> m_tools;
    QLabel* m_solutionLine;
    QLabel* m_startLine;
    QLineEdit* m_status;
};
