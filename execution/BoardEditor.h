#pragma once

#include "BoardTools.h"
#include "Captioned.h"
#include "FixedBoard.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class GrdTerrain;
class QUndoStack;

// The window "Plateau": a fixed board drawn as the execution window draws it, its size,
// five tools applied by a click or by the keyboard, and the buttons that take the
// execution window's board, make this board the workspace's, or drop it. Every change is
// one step of its own history.
class BoardEditor : public QWidget, public Captioned {
    Q_OBJECT
public:
    // The window's design size: the controls, the help and the line that says what changed.
    static constexpr int widthTwips = 6630;
    static constexpr int heightTwips = 7440;

    explicit BoardEditor(QWidget* parent = nullptr);
    ~BoardEditor() override;

    QString Caption() const override;
    QUndoStack& undoStack() const;
    GrdTerrain* grid() const;

    const FixedBoard& board() const;
    // Shows this board with no history: a board opened or kept elsewhere.
    void setBoard(const FixedBoard& board);

    BoardTools::Tool tool() const;
    void setTool(BoardTools::Tool tool);
    // What a click or Space does on that cell with the current tool; with "Mur", the side
    // toggled (-1: none). One step when it changed the board.
    void apply(QPoint cell, int side = -1);
    // A new size from the spin boxes.
    void resizeBoard(int rows, int cols);

    // Where "Prendre le plateau actuel" takes its board: the execution window's, as set up.
    void setCurrentBoardSource(std::function<std::optional<FixedBoard>()> source);

signals:
    // The board changed by a step, its undo or its redo: the workspace keeps it, so that a
    // board drawn is saved with the program even before it is used.
    void edited(const FixedBoard& board);
    // "Utiliser ce plateau".
    void useRequested(const FixedBoard& board);
    // "Nouveau".
    void dropRequested();

private:
    void createControls();
    void placeControls();
    void setTabChain();
    void connectControls();

    void takeCurrent();
    void startAfresh();
    // Pushes the change as one step, if it is one.
    void change(const QString& text, const FixedBoard& after, int mergeId = -1,
                const QString& told = QString());
    // What a tool use did, in words: "Mur à l'est de ligne 3, colonne 5 posé".
    QString toolUse(const FixedBoard& after, BoardTools::Tool used, QPoint cell, int side) const;
    void tellStep(int index);
    void display(const FixedBoard& board);

    struct Private;
    const std::unique_ptr<Private> d;
};
