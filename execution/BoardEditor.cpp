/*
 * Turns clicks, keys and spin box changes into undoable steps on one FixedBoard and shows the
 * result. A tool use or a new size first computes the whole board it would give; change() compares
 * that with the present one and, if it differs, pushes a BoardCommand. The push runs the command's
 * redo at once, which calls display() and emits edited(); undo and redo come back by the same
 * callback. The stack's indexChanged then leads to tellStep(), which puts the step into words.
 * display() is where the board, the spin boxes, the world and the cursor are brought into
 * agreement, so a new way of changing the board should end there.
 */
#include "BoardEditor.h"

#include "BoardCommand.h"
#include "GrdTerrain.h"
#include "HeadlessServices.h"
#include "NoticeLabel.h"
#include "OneTabStop.h"
#include "Pictures.h"
#include "ProgramWords.h"
#include "SeededRandom.h"
#include "WindowDesign.h"
#include "World.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QUndoStack>

#include <array>
#include <utility>

namespace {

using BoardTools::Tool;

// The captions are only marked for translation here; createControls() translates them when it
// makes the buttons. The Tool value becomes the button's id in the group.
const struct {
    Tool tool;
    const char* name;
    const char* caption;
} toolDesigns[] = {
    {Tool::Mur, "OptOutil(0)", QT_TRANSLATE_NOOP("BoardEditor", "Mur")},
    {Tool::Marque, "OptOutil(1)", QT_TRANSLATE_NOOP("BoardEditor", "Marque")},
    {Tool::Tresor, "OptOutil(2)", QT_TRANSLATE_NOOP("BoardEditor", "Trésor")},
    {Tool::Robot, "OptOutil(3)", QT_TRANSLATE_NOOP("BoardEditor", "Robot")},
    {Tool::Effacer, "OptOutil(4)", QT_TRANSLATE_NOOP("BoardEditor", "Effacer")},
};

// Name, then left, top, width and height in twips. The names must match the object names given in
// createControls(). The OptOutil positions count from the corner of FraOutils, their parent.
const std::initializer_list<ControlDesign> design{
    {"lblLignes", 120, 165, 735, 255},      {"SpnLignes", 870, 120, 735, 315},
    {"lblColonnes", 1800, 165, 975, 255},   {"SpnColonnes", 2790, 120, 735, 315},
    {"GrdPlateau", 120, 600, 6375, 4455},   {"FraOutils", 120, 5160, 6375, 615},
    {"OptOutil(0)", 120, 240, 1095, 315},   {"OptOutil(1)", 1320, 240, 1215, 315},
    {"OptOutil(2)", 2640, 240, 1215, 315},  {"OptOutil(3)", 3960, 240, 1095, 315},
    {"OptOutil(4)", 5160, 240, 1095, 315},  {"CmdPrendre", 120, 5880, 2535, 495},
    {"CmdUtiliser", 2760, 5880, 2055, 495}, {"CmdNouveau", 4920, 5880, 1575, 495},
    {"lblAide", 120, 6480, 6375, 600},      {"lblFait", 120, 7080, 6375, 300},
};

// "ligne L, colonne C", from 1, as the grid's cells are described.
QString placeOf(QPoint cell)
{
    // x is the column and y the row, both from 0: the cell (4, 2) reads "ligne 3, colonne 5".
    return BoardEditor::tr("ligne %1, colonne %2").arg(cell.y() + 1).arg(cell.x() + 1);
}

// The board a new editor starts with: the execution window's smallest, empty.
FixedBoard firstBoard()
{
    // Rows come first, then columns.
    return FixedBoard::empty(7, 10);
}

} // namespace

struct BoardEditor::Private {
    GrdTerrain* grid = nullptr;
    QSpinBox* rows = nullptr;
    QSpinBox* cols = nullptr;
    QButtonGroup* tools = nullptr;
    QPushButton* prendre = nullptr;
    QPushButton* utiliser = nullptr;
    QPushButton* nouveau = nullptr;
    QLabel* aide = nullptr;
    // What the last step did, spoken.
    NoticeLabel* fait = nullptr;
    // The history index at the last call of tellStep(); comparing it with the new one tells an
    // undo from a redo.
    int stepsTold = 0;
    // True only while change() pushes. A push and a redo both raise the index, and this tells them
    // apart.
    bool pushing = false;

    // The editor draws through a world of its own, as the execution window draws.
    SeededRandom random{0};
    HeadlessServices unseen;
    // Declared after the random source and the services it is built on, so that it is destroyed
    // before them.
    std::unique_ptr<World> world;

    QUndoStack* undo = nullptr;
    // The board shown. After this first value only display() writes it.
    FixedBoard board = firstBoard();
    // May be unset, and may give no board; takeCurrent() then does nothing.
    std::function<std::optional<FixedBoard>()> currentBoard;
};

BoardEditor::BoardEditor(QWidget* parent) : QWidget(parent), d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("FrmPlateau"));
    setWindowTitle(Caption());
    setWindowIcon(editorIcon());
    setFixedSize(twips(widthTwips), twips(heightTwips));
    QFont small = font();
    small.setPointSizeF(8.25);
    setFont(small);
    d->undo = new QUndoStack(this);

    createControls();
    placeControls();
    setTabChain();
    connectControls();
    // The world draws on the grid, so it comes after createControls(), and display() needs the
    // world. It goes with d, before QWidget deletes the grid.
    d->world = std::make_unique<World>(d->random, d->unseen, *d->grid, d->unseen);
    display(d->board);
}

BoardEditor::~BoardEditor()
{
    // The history, a child, empties itself as it goes, when this editor is already gone.
    disconnect(d->undo, nullptr, this, nullptr);
}

QString BoardEditor::Caption() const
{
    return tr("Plateau");
}

QUndoStack& BoardEditor::undoStack() const
{
    return *d->undo;
}

GrdTerrain* BoardEditor::grid() const
{
    return d->grid;
}

const FixedBoard& BoardEditor::board() const
{
    return d->board;
}

void BoardEditor::createControls()
{
    auto* lignes = new QLabel(tr("&Lignes"), this);
    lignes->setObjectName(QStringLiteral("lblLignes"));
    d->rows = new QSpinBox(this);
    d->rows->setObjectName(QStringLiteral("SpnLignes"));
    // The limits are set before connectControls() runs, so a value moved by them does not become a
    // step.
    d->rows->setRange(FixedBoard::MinRows, FixedBoard::MaxRows);
    d->rows->setAccessibleName(tr("Lignes"));
    lignes->setBuddy(d->rows);
    auto* colonnes = new QLabel(tr("&Colonnes"), this);
    colonnes->setObjectName(QStringLiteral("lblColonnes"));
    d->cols = new QSpinBox(this);
    d->cols->setObjectName(QStringLiteral("SpnColonnes"));
    d->cols->setRange(FixedBoard::MinCols, FixedBoard::MaxCols);
    d->cols->setAccessibleName(tr("Colonnes"));
    colonnes->setBuddy(d->cols);

    d->grid = new GrdTerrain(this);
    d->grid->setObjectName(QStringLiteral("GrdPlateau"));
    d->grid->setAccessibleName(tr("Plateau à modifier"));
    d->grid->setCurrentCellShown(true);
    for (int p = 0; p < cellPictureCount; ++p)
        d->grid->setCellPixmap(static_cast<CellPicture>(p),
                               cellPicture(static_cast<CellPicture>(p)));

    auto* frame = new QGroupBox(tr("Outil"), this);
    frame->setObjectName(QStringLiteral("FraOutils"));
    d->tools = new QButtonGroup(this);
    for (const auto& t : toolDesigns) {
        auto* option = new QRadioButton(tr(t.caption), frame);
        option->setObjectName(QLatin1String(t.name));
        // With the Tool value as id, tool() can cast the checked id straight back.
        d->tools->addButton(option, static_cast<int>(t.tool));
    }
    // One tool must be checked from the start: tool() would otherwise cast -1, and setTabChain()
    // asks for the checked button.
    d->tools->button(static_cast<int>(Tool::Mur))->setChecked(true);
    new OneTabStop(d->tools);

    d->prendre = new QPushButton(tr("Prendre le plateau actuel"), this);
    d->prendre->setObjectName(QStringLiteral("CmdPrendre"));
    d->utiliser = new QPushButton(tr("Utiliser ce plateau"), this);
    d->utiliser->setObjectName(QStringLiteral("CmdUtiliser"));
    d->nouveau = new QPushButton(tr("Nouveau"), this);
    d->nouveau->setObjectName(QStringLiteral("CmdNouveau"));
    for (QPushButton* button : {d->prendre, d->utiliser, d->nouveau})
        button->setAutoDefault(false);
    d->prendre->setToolTip(tr("Copie ici le plateau de la fenêtre d'exécution"));
    d->utiliser->setToolTip(
        tr("La fenêtre d'exécution dessinera ce plateau à chaque « Recommencer »"));
    d->nouveau->setToolTip(tr("Oublie le plateau fixe : retour au plateau au hasard"));

    d->aide = new QLabel(tr("Flèches : changer de case. Espace : appliquer l'outil. "
                            "Maj+flèche (outil Mur) : mur de ce côté. "
                            "Clic près d'un bord de case : mur."),
                         this);
    d->aide->setObjectName(QStringLiteral("lblAide"));
    d->aide->setWordWrap(true);
    d->fait = new NoticeLabel(this);
    d->fait->setObjectName(QStringLiteral("lblFait"));
    d->fait->setAccessibleName(tr("Plateau"));
}

void BoardEditor::placeControls()
{
    ::applyDesign(this, design);
}

void BoardEditor::setTabChain()
{
    const QList<QWidget*> chain{d->rows,    d->cols,     d->grid,   d->tools->checkedButton(),
                                d->prendre, d->utiliser, d->nouveau};
    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
    // The other options sit after the checked one; Tab skips them (one stop).
    QWidget* last = d->tools->checkedButton();
    for (QAbstractButton* option : d->tools->buttons())
        if (option != last) {
            setTabOrder(last, option);
            last = option;
        }
    // Joins the end of the options back to the buttons, so that these still follow the whole
    // group.
    setTabOrder(last, d->prendre);
    d->grid->setFocus(Qt::OtherFocusReason);
}

void BoardEditor::connectControls()
{
    // The side goes along with any tool; it is for BoardTools::applied to use it or not.
    connect(d->grid, &GrdTerrain::cellClicked, this, [this](int x, int y, int side) {
        apply({x, y}, side);
    });
    connect(d->grid, &GrdTerrain::cellActivated, this, [this](int x, int y) {
        // Space with "Mur" has no side to take: Shift+arrow names it.
        if (tool() != Tool::Mur)
            apply({x, y});
        else
            d->fait->say(tr("Avec l'outil Mur, Maj et une flèche posent ou enlèvent le mur de "
                            "ce côté."));
    });
    connect(d->grid, &GrdTerrain::sideActivated, this, [this](int x, int y, int side) {
        if (tool() == Tool::Mur)
            apply({x, y}, side);
    });
    // The other dimension comes from the board, not from its spin box, so one signal changes one
    // dimension.
    connect(d->rows, &QSpinBox::valueChanged, this,
            [this](int rows) { resizeBoard(rows, d->board.cols); });
    connect(d->cols, &QSpinBox::valueChanged, this,
            [this](int cols) { resizeBoard(d->board.rows, cols); });
    connect(d->undo, &QUndoStack::indexChanged, this, &BoardEditor::tellStep);
    connect(d->prendre, &QPushButton::clicked, this, &BoardEditor::takeCurrent);
    // Hands the board out as it stands: no step is made and the history is kept.
    connect(d->utiliser, &QPushButton::clicked, this, [this] { emit useRequested(d->board); });
    connect(d->nouveau, &QPushButton::clicked, this, &BoardEditor::startAfresh);
}

BoardTools::Tool BoardEditor::tool() const
{
    return static_cast<Tool>(d->tools->checkedId());
}

void BoardEditor::setTool(Tool tool)
{
    // A tool without a button leaves the choice as it was.
    if (QAbstractButton* option = d->tools->button(static_cast<int>(tool)))
        option->setChecked(true);
}

// Works out the board after the tool, and its description, before anything changes. A use that
// changes nothing makes no step, so tellStep() will not speak and the words are said here.
// Otherwise they travel with the command, to be said now and again at each undo or redo.
void BoardEditor::apply(QPoint cell, int side)
{
    const Tool used = tool();
    const FixedBoard after = BoardTools::applied(d->board, used, cell, side);
    const QString told = toolUse(after, used, cell, side);
    if (after == d->board)
        d->fait->say(told);
    change(d->tools->button(static_cast<int>(used))->text(), after, -1, told);
}

// Must be called while d->board is still the board before the use. The words follow from the state
// of `after`, since the same tool on the same cell may put something down or take it away.
QString BoardEditor::toolUse(const FixedBoard& after, Tool used, QPoint cell, int side) const
{
    const QString place = placeOf(cell);
    const bool same = after == d->board;
    switch (used) {
    case Tool::Mur: {
        if (same)
            return tr("Le bord du plateau reste un mur.");
        // In the order of the side numbers: 0 north, 1 east, 2 south, 3 west. Side 1 of the cell
        // (4, 2) gives "Mur à l'est de ligne 3, colonne 5", which the next phrase completes with
        // "posé" or "enlevé".
        static const char* const sides[] = {
            QT_TR_NOOP("Mur au nord de %1"), QT_TR_NOOP("Mur à l'est de %1"),
            QT_TR_NOOP("Mur au sud de %1"), QT_TR_NOOP("Mur à l'ouest de %1")};
        const QString wall = tr(sides[qBound(0, side, 3)]).arg(place);
        return after.walls.has(cell.x(), cell.y(), side) ? tr("%1 posé").arg(wall)
                                                         : tr("%1 enlevé").arg(wall);
    }
    case Tool::Marque:
        return after.marque(cell.x(), cell.y()) ? tr("Marque posée, %1").arg(place)
                                                : tr("Marque enlevée, %1").arg(place);
    case Tool::Tresor:
        return after.tresor == cell ? tr("Trésor posé, %1").arg(place)
                                    : tr("Trésor enlevé, %1").arg(place);
    case Tool::Robot: {
        static const QLatin1String headings[] = {Words::Nord, Words::Est, Words::Sud, Words::Ouest};
        // Names the cell and heading the robot has on the new board, not the cell that was used.
        return tr("Robot %1, %2")
            .arg(headings[qBound(0, after.direction, 3)], placeOf(after.robot));
    }
    case Tool::Effacer:
        return same ? tr("Rien à effacer, %1").arg(place) : tr("Case effacée, %1").arg(place);
    }
    return QString();
}

// A step done, undone or redone is said in words; a new size is said by its spin box as it
// is typed, and by the board's size when undone or redone.
void BoardEditor::tellStep(int index)
{
    // The index is recorded first, even when nothing is said, so that the next comparison starts
    // from the right place. A merged spin box step leaves the index unchanged and stops at the
    // next test.
    const int before = std::exchange(d->stepsTold, index);
    if (index == before)
        return;
    const bool undone = index < before;
    // The index counts the steps done. Going from 3 to 4 did command 3, which is index - 1; going
    // back from 4 to 3 undid command 3, which is index itself.
    const auto* step =
        static_cast<const BoardCommand*>(d->undo->command(undone ? index : index - 1));
    // There is no command left to tell of once the history is cleared, or when a merged step has
    // come back to its start and was removed.
    if (!step)
        return;
    // Tool uses, boards taken and new boards carry -1; only resizeBoard() gives another id.
    const bool resize = step->id() != -1;
    if (d->pushing && resize)
        return;
    // By now the command has run, so d->board already has the size gone back to or restored.
    const QString told =
        resize ? tr("le plateau a %1 lignes et %2 colonnes").arg(d->board.rows).arg(d->board.cols)
               : step->told();
    if (told.isEmpty())
        return;
    if (undone)
        d->fait->say(tr("Annulé : %1").arg(told));
    else
        d->fait->say(d->pushing ? told : tr("Rétabli : %1").arg(told));
}

void BoardEditor::resizeBoard(int rows, int cols)
{
    // Steps of the same spin box in a row make one step, resized from the board before the
    // first of them: rows taken off and given back again come back as they were.
    const int mergeId = rows != d->board.rows ? 1 : 2;
    // Say a board of 10 rows is typed down to 9, then 8, then back to 10. The second and third
    // sizes are cut from the 10-row board held by the first step, not from the shorter one shown,
    // so the marks and walls of the lost rows return. The merged step then equals its start and
    // becomes obsolete.
    FixedBoard base = d->board;
    const int top = d->undo->index();
    // Only the latest step counts, with nothing waiting to be redone; after any other step the
    // resize starts from the board shown.
    if (top > 0 && top == d->undo->count() && d->undo->command(top - 1)->id() == mergeId)
        base = static_cast<const BoardCommand*>(d->undo->command(top - 1))->before();
    change(rows != d->board.rows ? tr("Lignes") : tr("Colonnes"), base.resized(rows, cols),
           mergeId);
}

void BoardEditor::setCurrentBoardSource(std::function<std::optional<FixedBoard>()> source)
{
    d->currentBoard = std::move(source);
}

void BoardEditor::takeCurrent()
{
    if (!d->currentBoard)
        return;
    // Taking the board is an ordinary step, so the drawing it replaces comes back with an undo.
    if (const std::optional<FixedBoard> current = d->currentBoard())
        change(d->prendre->text(), *current, -1,
               tr("Plateau de la fenêtre d'exécution pris, %1 lignes et %2 colonnes")
                   .arg(current->rows)
                   .arg(current->cols));
}

void BoardEditor::startAfresh()
{
    const FixedBoard fresh = firstBoard();
    change(d->nouveau->text(), fresh, -1,
           tr("Nouveau plateau vide, %1 lignes et %2 colonnes").arg(fresh.rows).arg(fresh.cols));
    // Sent after change(), so that a listener hears edited() first and the drop last. It is sent
    // even when the board was already the empty one and no step was made.
    emit dropRequested();
}

void BoardEditor::setBoard(const FixedBoard& board)
{
    // Clearing sets the index back to 0, and tellStep() follows it silently. As no command is
    // pushed, edited() is not emitted either.
    d->undo->clear();
    display(board);
}

void BoardEditor::change(const QString& text, const FixedBoard& after, int mergeId,
                         const QString& told)
{
    if (after == d->board) {
        // A spin box moved back where the board already is: keep it in step.
        display(d->board);
        return;
    }
    // push() runs redo() and emits indexChanged before it returns, so the flag covers both. When
    // it returns, d->board is already the new board.
    d->pushing = true;
    d->undo->push(new BoardCommand(
        text, d->board, after,
        [this](const FixedBoard& board) {
            // Runs for the first doing as well as for each undo and redo, so listeners of edited()
            // follow the history too.
            display(board);
            emit edited(board);
        },
        mergeId, told));
    d->pushing = false;
}

void BoardEditor::display(const FixedBoard& board)
{
    d->board = board;
    {
        // Without the blockers, setting a value would call resizeBoard() and push a new step in
        // the middle of an undo or a redo.
        const QSignalBlocker rows(d->rows);
        const QSignalBlocker cols(d->cols);
        d->rows->setValue(board.rows);
        d->cols->setValue(board.cols);
    }
    d->world->setUp(board);
    // The cursor stays on the board when it shrinks.
    const QPoint at = d->grid->currentCell();
    // On a board of 7 rows and 10 columns, a cursor at column 14, row 3, counted from 0, moves to
    // column 9 and stays in row 3.
    d->grid->setCurrentCell(
        QPoint(qBound(0, at.x(), board.cols - 1), qBound(0, at.y(), board.rows - 1)));
}
