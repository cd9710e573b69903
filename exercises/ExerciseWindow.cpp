/*
 * Edits one exercise in four tabs: its words, its boards, its goal and its permitted tools.
 * setExercise copies an Exercise into m_exercise and the widgets, and exercise() builds one back
 * from both. Boards, solution and starting program are changed directly in m_exercise, while
 * texts, random family, rules and tools live in their widgets until exercise() reads them, so
 * m_exercise alone may be stale for those. Buttons needing a program or workspace board only emit
 * a request; the answer enters through addBoard, setArrival, setFinalMarks, setSolution or
 * setStart. The rule rows and tool boxes are matched to their tables by position, so their orders
 * must agree.
 */
#include "ExerciseWindow.h"

#include "ExerciseFormat.h"

#include "BoardSketch.h"
#include "ExerciseCheck.h"
#include "LoadedProgram.h"
#include "ProgramWords.h"
#include "Sensors.h"
#include "TabWithin.h"
#include "Tools.h"
#include "Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Side of one sketched board cell in logical pixels; showBoard multiplies it by the screen's pixel
// ratio, so a ratio of 1.5 draws cells of 27 device pixels.
constexpr int sketchCell = 18;

// Hands back the same pointer with its concrete type, so a call can wrap a new expression and
// still be assigned to a typed field.
template <typename W> W* named(W* widget, const QString& objectName, const QString& accessible)
{
    widget->setObjectName(objectName);
    widget->setAccessibleName(accessible);
    return widget;
}

QPushButton* button(QWidget* parent, const QString& objectName, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(objectName);
    // An auto-default button inside a QDialog can be pressed by Enter from another field; turning
    // this off means a button acts only when it is itself activated.
    b->setAutoDefault(false);
    return b;
}

QCheckBox* check(QWidget* parent, const QString& objectName, const QString& caption)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(objectName);
    return box;
}

QSpinBox* spin(QWidget* parent, const QString& objectName, const QString& accessible, int low,
               int high, int value)
{
    auto* box = named(new QSpinBox(parent), objectName, accessible);
    // The range goes first because a new spin box stops at 99, and setValue would clamp a larger
    // starting value to that.
    box->setRange(low, high);
    box->setValue(value);
    return box;
}

QComboBox* choices(QWidget* parent, const QString& objectName, const QString& accessible,
                   const QStringList& items)
{
    auto* box = named(new QComboBox(parent), objectName, accessible);
    box->addItems(items);
    return box;
}

// Keeps the order of the table, so an index in a combo box filled from the result is also the
// index in the table.
template <size_t N> QStringList words(const std::array<QLatin1String, N>& list)
{
    QStringList out;
    for (const QLatin1String& word : list)
        out << QString(word);
    return out;
}

// The position in this list is the number stored in GoalRule::direction: 0 for Nord, 1 for Est, 2
// for Sud, 3 for Ouest. Reordering it would change the meaning of stored rules.
const QStringList headings{Words::Nord, Words::Est, Words::Sud, Words::Ouest};

// An empty program counts as 0 without being loaded; otherwise the procedures are loaded into a
// temporary program and counted by ExerciseCheck.
int instructions(const QList<ProcedureData>& procedures)
{
    if (procedures.isEmpty())
        return 0;
    return ExerciseCheck::instructionCount(LoadedProgram(procedures).procedures());
}

// Follows French plural use, where zero takes the singular: 0 gives "0 marque", 1 gives "1 marque"
// and 2 gives "2 marques".
QString countText(int n, const QString& one, const QString& many)
{
    return QString::number(n) + u' ' + (n > 1 ? many : one);
}

// Describes a board for the list, the status line and the picture's accessible description. Index
// and cells count from 0 inside and from 1 in the text: index 0, an example of 7 rows and 10
// columns with its arrival at x 3, y 2, gives "Plateau 1 (exemple) : 7 × 10, arrivée ligne 3,
// colonne 4".
QString boardLine(int index, const ExerciseBoard& board)
{
    QString line = QCoreApplication::translate("ExerciseWindow", "Plateau %1 (%2) : %3 × %4")
                       .arg(index + 1)
                       .arg(board.role == ExerciseBoard::Role::Example
                                ? QCoreApplication::translate("ExerciseWindow", "exemple")
                                : QCoreApplication::translate("ExerciseWindow", "caché"))
                       .arg(board.board.rows)
                       .arg(board.board.cols);
    if (board.arrival)
        line += QCoreApplication::translate("ExerciseWindow", ", arrivée ligne %1, colonne %2")
                    .arg(board.arrival->y() + 1)
                    .arg(board.arrival->x() + 1);
    // Tests whether marks were set, not whether there are some: an empty list that was set still
    // adds "0 marque finale", while an unset one adds nothing.
    if (board.finalMarks)
        line += QStringLiteral(", ") +
                countText(int(board.finalMarks->size()),
                          QCoreApplication::translate("ExerciseWindow", "marque finale"),
                          QCoreApplication::translate("ExerciseWindow", "marques finales"));
    return line;
}

} // namespace

ExerciseWindow::ExerciseWindow(QWidget* parent) : QWidget(parent), m_tabs(new QTabWidget(this))
{
    setObjectName(QStringLiteral("ExerciseWindow"));
    setWindowTitle(Caption());
    m_tabs->setObjectName(QStringLiteral("OngletExercice"));
    m_tabs->addTab(createWordsTab(), tr("&Consigne"));
    m_tabs->addTab(createBoardsTab(), tr("Platea&ux"));
    m_tabs->addTab(createGoalTab(), tr("&But"));
    m_tabs->addTab(createToolsTab(), tr("&Outils permis"));

    auto* solution =
        button(this, QStringLiteral("CmdSolution"), tr("Prendre le programme comme &solution"));
    auto* start =
        button(this, QStringLiteral("CmdDepart"), tr("Prendre le pro&gramme comme départ"));
    auto* save =
        button(this, QStringLiteral("CmdEnregistrerExercice"), tr("&Enregistrer l'exercice sous…"));
    m_solutionLine = new QLabel(this);
    m_solutionLine->setObjectName(QStringLiteral("LblSolution"));
    m_startLine = new QLabel(this);
    m_startLine->setObjectName(QStringLiteral("LblDepart"));
    // A read-only line edit rather than a label, because setStatus gives it the keyboard focus.
    m_status = named(new QLineEdit(this), QStringLiteral("LblEtatExercice"), QString());
    m_status->setReadOnly(true);
    m_status->setFrame(false);
    m_status->setText(tr("Prêt"));
    m_status->setAccessibleName(m_status->text());

    auto* programs = new QGridLayout;
    programs->addWidget(solution, 0, 0);
    programs->addWidget(m_solutionLine, 0, 1);
    programs->addWidget(start, 1, 0);
    programs->addWidget(m_startLine, 1, 1);
    programs->setColumnStretch(1, 1);
    auto* saveRow = new QHBoxLayout;
    saveRow->addWidget(m_status, 1);
    saveRow->addWidget(save);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(twips(120), twips(120), twips(120), twips(120));
    layout->addWidget(m_tabs, 1);
    layout->addLayout(programs);
    layout->addLayout(saveRow);
    resize(twips(9000), twips(7800));

    // These three buttons change nothing here; they only emit signals. m_exercise takes a new
    // program when setSolution or setStart is called.
    connect(solution, &QPushButton::clicked, this, &ExerciseWindow::takeSolutionRequested);
    connect(start, &QPushButton::clicked, this, &ExerciseWindow::takeStartRequested);
    connect(save, &QPushButton::clicked, this, &ExerciseWindow::saveAsRequested);

    // Must stay last: it writes into the widgets of all four tabs and into the two program lines,
    // which have to exist by now.
    setExercise(Exercise());
}

ExerciseWindow::~ExerciseWindow() = default;

QString ExerciseWindow::Caption() const
{
    return tr("Exercice");
}

QWidget* ExerciseWindow::createWordsTab()
{
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("TabConsigne"));
    m_title = named(new QLineEdit(tab), QStringLiteral("TxtTitre"), tr("Titre"));
    m_id = named(new QLineEdit(tab), QStringLiteral("TxtIdentifiant"), tr("Identifiant"));
    // As long as a file may hold them; the statement and the hints are checked at the save.
    m_title->setMaxLength(int(ExerciseFormat::MaxTitleLength));
    m_id->setMaxLength(int(ExerciseFormat::MaxIdLength));
    m_id->setToolTip(tr("Le même pour tous les fichiers des élèves : la vérification "
                        "d'une classe les reconnaît ainsi."));
    m_statement = named(new QPlainTextEdit(tab), QStringLiteral("TxtConsigne"), tr("Consigne"));
    // Tab moves on to the next field instead of typing a tab character into the statement, so the
    // form can be crossed from the keyboard.
    m_statement->setTabChangesFocus(true);
    m_successMessage =
        named(new QLineEdit(tab), QStringLiteral("TxtBravo"), tr("Message de réussite"));
    m_successMessage->setMaxLength(int(ExerciseFormat::MaxMessageLength));
    m_hints =
        named(new QPlainTextEdit(tab), QStringLiteral("TxtIndices"), tr("Indices, un par ligne"));
    m_hints->setTabChangesFocus(true);
    auto* form = new QFormLayout(tab);
    form->addRow(tr("&Titre :"), m_title);
    form->addRow(tr("&Identifiant :"), m_id);
    form->addRow(tr("Co&nsigne :"), m_statement);
    form->addRow(tr("&Message de réussite :"), m_successMessage);
    form->addRow(tr("Indices, un par &ligne :"), m_hints);
    // A new exercise's id follows its title until the teacher writes one.
    connect(m_title, &QLineEdit::textEdited, this, [this](const QString& title) {
        // setText clears the modified flag, so an id made here goes on following the title,
        // whereas typing in the id field sets the flag and ends it. For example "Le Grand  Tour"
        // becomes "le-grand-tour", since simplified() first reduces each run of spaces to one.
        // textEdited fires only for typing, so setExercise does not trigger this.
        if (!m_id->isModified())
            m_id->setText(title.simplified().toLower().replace(u' ', u'-'));
    });
    return tab;
}

QWidget* ExerciseWindow::createBoardsTab()
{
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("TabPlateaux"));
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(createFixedBoards(tab), 1);
    layout->addWidget(createRandomFamily(tab));
    // Connected after createRandomFamily, which creates m_random.
    connect(m_random, &QCheckBox::toggled, this, &ExerciseWindow::updateRandomFields);
    return tab;
}

// Builds the list of fixed boards, the picture of the selected one beneath it and the column of
// buttons beside both. Apart from the two that add a board, the buttons act on the selected row.
QWidget* ExerciseWindow::createFixedBoards(QWidget* tab)
{
    auto* fixed = new QWidget(tab);
    m_boards =
        named(new QListWidget(fixed), QStringLiteral("LstPlateaux"), tr("Plateaux de l'exercice"));
    m_boardView = named(new QLabel(fixed), QStringLiteral("PicPlateau"), tr("Plateau choisi"));
    m_boardView->setAlignment(Qt::AlignCenter);
    m_boardView->setMinimumSize(twips(2700), twips(2000));

    auto* exemple =
        button(fixed, QStringLiteral("CmdAjouterExemple"), tr("A&jouter le plateau comme exemple"));
    auto* cache =
        button(fixed, QStringLiteral("CmdAjouterCache"), tr("Ajouter le plateau comme c&aché"));
    auto* remove = button(fixed, QStringLiteral("CmdRetirer"), tr("&Retirer"));
    auto* up = button(fixed, QStringLiteral("CmdMonter"), tr("&Monter"));
    auto* down = button(fixed, QStringLiteral("CmdDescendre"), tr("Desce&ndre"));
    auto* role = button(fixed, QStringLiteral("CmdRole"), tr("Exemple ou cac&hé"));
    auto* arrival = button(fixed, QStringLiteral("CmdArrivee"), tr("Prendre l'arri&vée"));
    auto* marques = button(fixed, QStringLiteral("CmdMarques"), tr("Prendre les mar&ques"));
    arrival->setToolTip(tr("La case du robot sur le plateau de l'espace de travail"));
    marques->setToolTip(tr("Les marques du plateau de l'espace de travail"));

    auto* side = new QVBoxLayout;
    for (QPushButton* b : {exemple, cache, remove, up, down, role, arrival, marques})
        side->addWidget(b);
    side->addStretch();
    auto* grid = new QGridLayout(fixed);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(m_boards, 0, 0);
    // The button column spans both grid rows, beside the list and the picture.
    grid->addLayout(side, 0, 1, 2, 1);
    grid->addWidget(m_boardView, 1, 0);

    connect(exemple, &QPushButton::clicked, this,
            [this] { emit addBoardRequested(ExerciseBoard::Role::Example); });
    connect(cache, &QPushButton::clicked, this,
            [this] { emit addBoardRequested(ExerciseBoard::Role::Hidden); });
    connect(remove, &QPushButton::clicked, this, &ExerciseWindow::removeBoard);
    connect(up, &QPushButton::clicked, this, [this] { moveBoard(-1); });
    connect(down, &QPushButton::clicked, this, [this] { moveBoard(1); });
    // Flips the role in m_exercise, then rebuilds the list with the same row selected, since the
    // role is part of the row's text.
    connect(role, &QPushButton::clicked, this, [this] {
        const int row = currentBoard();
        if (row < 0)
            return;
        ExerciseBoard& board = m_exercise.boards[row];
        board.role = board.role == ExerciseBoard::Role::Example ? ExerciseBoard::Role::Hidden
                                                                : ExerciseBoard::Role::Example;
        refreshBoards(row);
    });
    connect(arrival, &QPushButton::clicked, this, &ExerciseWindow::takeArrivalRequested);
    connect(marques, &QPushButton::clicked, this, &ExerciseWindow::takeFinalMarksRequested);
    // Each change of selection redraws the picture, whether it comes from the user or from
    // refreshBoards.
    connect(m_boards, &QListWidget::currentRowChanged, this, &ExerciseWindow::showBoard);
    return fixed;
}

// Builds the fields of the random family. The positions in m_placement (robot position,
// orientation, treasure position) and in m_sizes (fewest rows, most rows, fewest columns, most
// columns) are relied on by setExercise and exercise(), so all three must change together.
QWidget* ExerciseWindow::createRandomFamily(QWidget* tab)
{
    auto* family = new QGroupBox(tr("Plateaux au hasard"), tab);
    family->setObjectName(QStringLiteral("FraHasard"));
    m_random = check(family, QStringLiteral("ChkHasard"), tr("Aussi des pla&teaux au hasard"));
    m_randomCount =
        spin(family, QStringLiteral("SpnNombre"), tr("Nombre de plateaux au hasard"), 1, 1000, 20);
    const QStringList positions = words(Words::positions);
    m_placement[0] =
        choices(family, QStringLiteral("CmbHasard(0)"), tr("Position du robot"), positions);
    m_placement[1] = choices(family, QStringLiteral("CmbHasard(1)"), tr("Orientation du robot"),
                             words(Words::orientations));
    m_placement[2] =
        choices(family, QStringLiteral("CmbHasard(2)"), tr("Position du trésor"), positions);
    m_sizes[0] = spin(family, QStringLiteral("SpnTaille(0)"), tr("Lignes, au moins"),
                      FixedBoard::MinRows, FixedBoard::MaxRows, 7);
    m_sizes[1] = spin(family, QStringLiteral("SpnTaille(1)"), tr("Lignes, au plus"),
                      FixedBoard::MinRows, FixedBoard::MaxRows, 11);
    m_sizes[2] = spin(family, QStringLiteral("SpnTaille(2)"), tr("Colonnes, au moins"),
                      FixedBoard::MinCols, FixedBoard::MaxCols, 10);
    m_sizes[3] = spin(family, QStringLiteral("SpnTaille(3)"), tr("Colonnes, au plus"),
                      FixedBoard::MinCols, FixedBoard::MaxCols, 15);
    // QT_TR_NOOP only marks the strings for the translators; the tr() calls in the loops below do
    // the translating when the labels are made.
    const char* const placementLabels[] = {QT_TR_NOOP("Robot :"), QT_TR_NOOP("Orientation :"),
                                           QT_TR_NOOP("Trésor :")};
    const char* const sizeLabels[] = {QT_TR_NOOP("Lignes de"), QT_TR_NOOP("Colonnes de")};
    // The size range: "Lignes de [7] à [11]", "Colonnes de [10] à [15]".
    auto* grid = new QGridLayout(family);
    grid->addWidget(m_random, 0, 0, 1, 3);
    auto* countLabel = new QLabel(tr("Nombre :"), family);
    countLabel->setBuddy(m_randomCount);
    grid->addWidget(countLabel, 0, 3);
    grid->addWidget(m_randomCount, 0, 4);
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(tr(placementLabels[i]), family);
        label->setBuddy(m_placement[size_t(i)]);
        grid->addWidget(label, 1 + i, 0);
        grid->addWidget(m_placement[size_t(i)], 1 + i, 1);
    }
    // Each pass lays out one lower and upper pair: pass 0 uses m_sizes[0] and [1] for rows, pass 1
    // uses m_sizes[2] and [3] for columns.
    for (int i = 0; i < 2; ++i) {
        auto* from = new QLabel(tr(sizeLabels[i]), family);
        from->setBuddy(m_sizes[size_t(i * 2)]);
        auto* to = new QLabel(tr("à"), family);
        to->setBuddy(m_sizes[size_t(i * 2 + 1)]);
        grid->addWidget(from, 1 + i, 2);
        grid->addWidget(m_sizes[size_t(i * 2)], 1 + i, 3);
        grid->addWidget(to, 1 + i, 4);
        grid->addWidget(m_sizes[size_t(i * 2 + 1)], 1 + i, 5);
    }
    return family;
}

QWidget* ExerciseWindow::createGoalTab()
{
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("TabBut"));
    auto* intro = new QLabel(tr("Le programme doit atteindre FIN sur chaque plateau, "
                                "sans se cogner. En plus, à la fin :"),
                             tab);
    intro->setWordWrap(true);
    auto* grid = new QGridLayout(tab);
    grid->addWidget(intro, 0, 0, 1, 3);
    // One row per kind, in table order. showRule later finds a row by using the kind's enumerator
    // as an index, so the table must follow the order of GoalRule::Kind.
    for (const RuleKind& kind : RuleKinds::all())
        addRuleRow(tab, grid, kind);
    // rowCount() is one past the last used row, so the stretch goes to an empty row that takes up
    // the spare height and keeps the rules at the top.
    grid->setRowStretch(grid->rowCount(), 1);
    grid->setColumnStretch(3, 1);
    return tab;
}

// Adds a check box for one kind of rule, with the controls its parameter calls for, and records
// them in m_rules. The row keeps the address of kind, so the table entry must outlive the window.
void ExerciseWindow::addRuleRow(QWidget* tab, QGridLayout* grid, const RuleKind& kind)
{
    // The table holds untranslated strings, which are looked up here under this window's
    // translation context.
    const auto text = [](const char* source) {
        return QCoreApplication::translate("ExerciseWindow", source);
    };
    RuleRow row;
    row.kind = &kind;
    // The size is read before the row is appended, so the first box is ChkRegle(0) and each number
    // equals the row's index in m_rules.
    row.box = check(tab, QStringLiteral("ChkRegle(%1)").arg(m_rules.size()), text(kind.caption));
    // Taken before anything is added for this rule, so it names a fresh grid row.
    const int line = grid->rowCount();
    switch (kind.parameter) {
    case RuleParameter::None:
        grid->addWidget(row.box, line, 0, 1, 3);
        break;
    case RuleParameter::Sensor:
        row.choice = choices(tab, QLatin1String(kind.control), text(kind.controlName),
                             words(Sensors::words));
        // For a sensor, start is an index into the list of words; for a limit, it is the number
        // first shown.
        row.choice->setCurrentIndex(kind.start);
        // "vrai" has to stay at index 0 and "faux" at 1: showRule and rules() convert by index,
        // not by text.
        row.value = choices(tab, QLatin1String(kind.secondControl), text(kind.secondControlName),
                            {tr("vrai"), tr("faux")});
        break;
    case RuleParameter::Heading:
        row.choice = choices(tab, QLatin1String(kind.control), text(kind.controlName), headings);
        break;
    case RuleParameter::Limit:
        row.limit = spin(tab, QLatin1String(kind.control), text(kind.controlName), 1,
                         RuleKinds::LimitMax, kind.start);
        break;
    }
    if (kind.parameter != RuleParameter::None) {
        grid->addWidget(row.box, line, 0);
        // Controls this kind does not have are null and take up no column: a limit's spin box
        // lands in column 1, and a sensor's two lists in columns 1 and 2.
        int column = 1;
        for (QWidget* control :
             {static_cast<QWidget*>(row.choice), static_cast<QWidget*>(row.value),
              static_cast<QWidget*>(row.limit)})
            if (control)
                grid->addWidget(control, line, column++);
    }
    // Appending in table order is what makes m_rules usable by kind number in showRule.
    m_rules.push_back(row);
}

QWidget* ExerciseWindow::createToolsTab()
{
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("TabOutils"));
    auto* grid = new QGridLayout(tab);
    grid->addWidget(new QLabel(tr("Ce que l'élève peut utiliser :"), tab), 0, 0, 1, 3);
    // Each column fills from the top: the actions, the sensors, the blocks, the words.
    QList<int> rows;
    // The boxes are stored in m_tools in the order of Tools::all(), because setExercise and
    // exercise() pair the two lists by index.
    for (const Tool& tool : Tools::all()) {
        // Adds a row counter for each column up to this tool's. Counters start at 1 because row 0
        // holds the heading: a first tool in column 2 makes the counters 1, 1, 1, then takes row 1
        // and leaves 1, 1, 2.
        while (rows.size() <= tool.column)
            rows << 1;
        QCheckBox* box = check(tab, tool.objectName, tool.caption);
        grid->addWidget(box, rows[tool.column]++, tool.column);
        m_tools << box;
    }
    grid->setRowStretch(grid->rowCount(), 1);
    grid->setColumnStretch(int(rows.size()), 1);
    return tab;
}

// Replaces everything the window shows. The whole exercise is kept in m_exercise as well, since
// the boards, both programs and the random seed have no editable widget to hold them.
void ExerciseWindow::setExercise(const Exercise& exercise)
{
    m_exercise = exercise;
    m_title->setText(exercise.title);
    m_id->setText(exercise.id);
    // Has to follow setText, which clears the flag. An id that came with the exercise counts as
    // written by hand, so editing the title leaves it alone; an empty one will follow the title.
    m_id->setModified(!exercise.id.isEmpty());
    m_statement->setPlainText(exercise.statement);
    m_successMessage->setText(exercise.successMessage);
    m_hints->setPlainText(exercise.hints.join(u'\n'));

    // Without a random family the fields still get usable values from a default one, ready for
    // when the box is ticked.
    const RandomFamily family = exercise.random.value_or(RandomFamily());
    m_random->setChecked(exercise.random.has_value());
    m_randomCount->setValue(exercise.random ? family.count : 20);
    m_placement[0]->setCurrentText(family.placement.robotPosition);
    m_placement[1]->setCurrentText(family.placement.orientation);
    m_placement[2]->setCurrentText(family.placement.tresorPosition);
    m_sizes[0]->setValue(family.rowsMin);
    m_sizes[1]->setValue(family.rowsMax);
    m_sizes[2]->setValue(family.colsMin);
    m_sizes[3]->setValue(family.colsMax);
    // Called directly because toggled is emitted only when the box changes state: going from one
    // exercise without a family to another would otherwise not refresh the fields.
    updateRandomFields();

    // Only the ticks are cleared; the controls of an unticked rule keep their last values, which
    // rules() does not read.
    for (const RuleRow& row : m_rules)
        row.box->setChecked(false);
    // One check box a kind of rule: a second rule of a kind the window has shown already is
    // kept as it is, so that rewriting an exercise written elsewhere loses nothing.
    m_extraRules.clear();
    QList<GoalRule::Kind> shown;
    // The first rule of each kind goes to its row and later ones to m_extraRules. With two rules
    // of one kind, limits 10 then 5, the row shows 10 and the 5 is kept aside for exercise() to
    // append.
    for (const GoalRule& rule : exercise.goal) {
        if (shown.contains(rule.kind)) {
            m_extraRules << rule;
            continue;
        }
        shown << rule.kind;
        showRule(rule);
    }
    for (qsizetype i = 0; i < m_tools.size(); ++i)
        m_tools[i]->setChecked(Tools::all()[i].allowedIn(exercise.allowed));

    // Selects the first board, or passes -1 so that showBoard displays its message instead of a
    // picture.
    refreshBoards(exercise.boards.isEmpty() ? -1 : 0);
    refreshProgramLines();
}

// Starts from a copy of m_exercise, which supplies the boards and programs, then overwrites all
// that the widgets hold. It does not check the result or change the window.
Exercise ExerciseWindow::exercise() const
{
    Exercise exercise = m_exercise;
    exercise.title = m_title->text().trimmed();
    exercise.id = m_id->text().trimmed();
    exercise.statement = m_statement->toPlainText().trimmed();
    exercise.successMessage = m_successMessage->text().trimmed();
    exercise.hints.clear();
    for (const QString& hint : m_hints->toPlainText().split(u'\n'))
        if (!hint.trimmed().isEmpty())
            exercise.hints << hint.trimmed();

    if (m_random->isChecked()) {
        // Starting from the family already held keeps its seed, so editing the count or the sizes,
        // or unticking and ticking the box again, does not replace it.
        RandomFamily family = m_exercise.random.value_or(RandomFamily());
        // A new family gets its seed once: the same boards at every check after.
        if (!m_exercise.random)
            family.seed = QRandomGenerator::global()->bounded(1u << 30);
        family.count = m_randomCount->value();
        family.placement = {m_placement[0]->currentText(), m_placement[1]->currentText(),
                            m_placement[2]->currentText()};
        // The two bounds may have been entered in either order: "Lignes de 11 à 7" is stored as 7
        // to 11.
        family.rowsMin = std::min(m_sizes[0]->value(), m_sizes[1]->value());
        family.rowsMax = std::max(m_sizes[0]->value(), m_sizes[1]->value());
        family.colsMin = std::min(m_sizes[2]->value(), m_sizes[3]->value());
        family.colsMax = std::max(m_sizes[2]->value(), m_sizes[3]->value());
        exercise.random = family;
    } else {
        // The copy may still hold the family that was loaded, so an unticked box has to remove it.
        exercise.random.reset();
    }

    // Rules come out in the order of the rows, not in the order they had in the exercise, followed
    // by the ones no row could show.
    exercise.goal = rules();
    exercise.goal << m_extraRules;
    for (qsizetype i = 0; i < m_tools.size(); ++i)
        Tools::all()[i].setIn(exercise.allowed, m_tools[i]->isChecked());
    return exercise;
}

// Ticks the rule's row and fills in its controls; rules() is the reverse and must use the same
// conversions.
void ExerciseWindow::showRule(const GoalRule& rule)
{
    // Relies on m_rules holding one row per kind in enumerator order; a kind without a row would
    // index past the end.
    const RuleRow& row = m_rules[size_t(rule.kind)];
    row.box->setChecked(true);
    switch (row.kind->parameter) {
    case RuleParameter::None:
        break;
    case RuleParameter::Sensor:
        row.choice->setCurrentText(rule.sensor);
        row.value->setCurrentIndex(rule.value ? 0 : 1);
        break;
    case RuleParameter::Heading:
        // Keeps the index between 0 and 3 whatever the number given: 5 selects entry 1, Est.
        row.choice->setCurrentIndex(rule.direction & 3);
        break;
    case RuleParameter::Limit:
        // The spin box clamps to its own range, 1 to RuleKinds::LimitMax, so a value outside it
        // would be shown and read back as the nearest bound.
        row.limit->setValue(rule.limit);
        break;
    }
}

// Gives one rule per ticked row. Only the fields its kind uses are filled in; the others keep the
// defaults of GoalRule.
QList<GoalRule> ExerciseWindow::rules() const
{
    QList<GoalRule> goal;
    for (const RuleRow& row : m_rules) {
        if (!row.box->isChecked())
            continue;
        GoalRule rule;
        rule.kind = row.kind->kind;
        switch (row.kind->parameter) {
        case RuleParameter::None:
            break;
        case RuleParameter::Sensor:
            rule.sensor = row.choice->currentText();
            rule.value = row.value->currentIndex() == 0;
            break;
        case RuleParameter::Heading:
            // A combo box with nothing selected reports -1, which becomes 0, Nord.
            rule.direction = std::max(row.choice->currentIndex(), 0);
            break;
        case RuleParameter::Limit:
            rule.limit = row.limit->value();
            break;
        }
        goal << rule;
    }
    return goal;
}

// Gives -1 when no row is selected. A valid row is also an index into m_exercise.boards, because
// refreshBoards lists them in the same order.
int ExerciseWindow::currentBoard() const
{
    return m_boards->currentRow();
}

// The new board goes to the end and becomes the selected one, so an arrival or marks taken next
// apply to it.
void ExerciseWindow::addBoard(const FixedBoard& board, ExerciseBoard::Role role)
{
    ExerciseBoard added;
    added.role = role;
    added.board = board;
    m_exercise.boards << added;
    refreshBoards(int(m_exercise.boards.size()) - 1);
    setStatus(boardLine(int(m_exercise.boards.size()) - 1, added) + tr(" ajouté."));
}

// Sets the arrival of the selected board; with none selected it only says so. In cell, x is the
// column and y the row, both from 0: x 4, y 1 is reported as "ligne 2, colonne 5".
void ExerciseWindow::setArrival(const QPoint& cell)
{
    const int row = currentBoard();
    if (row < 0) {
        setStatus(tr("Choisissez d'abord un plateau de l'exercice."));
        return;
    }
    m_exercise.boards[row].arrival = cell;
    refreshBoards(row);
    setStatus(tr("Plateau %1 : arrivée ligne %2, colonne %3.")
                  .arg(row + 1)
                  .arg(cell.y() + 1)
                  .arg(cell.x() + 1));
}

// Replaces the selected board's final marks. An empty list is stored as a set value, so the board
// then has "0 marque finale", which differs from having no final marks set.
void ExerciseWindow::setFinalMarks(const QList<QPoint>& marks)
{
    const int row = currentBoard();
    if (row < 0) {
        setStatus(tr("Choisissez d'abord un plateau de l'exercice."));
        return;
    }
    m_exercise.boards[row].finalMarks = marks;
    refreshBoards(row);
    setStatus(tr("Plateau %1 : %2 à la fin.")
                  .arg(row + 1)
                  .arg(countText(int(marks.size()), tr("marque"), tr("marques"))));
}

// Once this has been called the exercise has a solution, even with an empty list, which shows as 0
// instruction.
void ExerciseWindow::setSolution(const QList<ProcedureData>& procedures)
{
    m_exercise.solution = procedures;
    refreshProgramLines();
    // Reuses the label's text, so refreshProgramLines has to run first.
    setStatus(m_solutionLine->text());
}

void ExerciseWindow::setStart(const QList<ProcedureData>& procedures)
{
    m_exercise.start = procedures;
    refreshProgramLines();
    setStatus(m_startLine->text());
}

// Shows a message and moves the focus to it, which lets a screen reader speak it, as the
// accessible name is the message itself. The keyboard focus therefore leaves the button that was
// pressed.
void ExerciseWindow::setStatus(const QString& text)
{
    m_status->setText(text);
    // Brings the start of a message longer than the field into view.
    m_status->setCursorPosition(0);
    m_status->setAccessibleName(text);
    m_status->setAccessibleDescription(text);
    // On a hidden window, setFocus would choose the field focused when the window is shown, so
    // messages set before then leave the focus alone.
    if (isVisible())
        m_status->setFocus();
}

QString ExerciseWindow::status() const
{
    return m_status->text();
}

// Rebuilds the whole list from m_exercise.boards and selects the given row; an index out of range
// leaves nothing selected. To be called after each change to the boards, as the numbers and texts
// of the rows depend on it.
void ExerciseWindow::refreshBoards(int current)
{
    m_boards->clear();
    for (qsizetype i = 0; i < m_exercise.boards.size(); ++i)
        m_boards->addItem(boardLine(int(i), m_exercise.boards[i]));
    if (current >= 0 && current < m_boards->count())
        m_boards->setCurrentRow(current);
    // Needed even though a change of row already calls showBoard: with nothing to select, no such
    // signal comes from setCurrentRow, and the old picture would remain.
    showBoard(m_boards->currentRow());
}

void ExerciseWindow::showBoard(int row)
{
    // Covers -1, which the list gives when nothing is selected, as well as a row beyond the
    // boards.
    if (row < 0 || row >= m_exercise.boards.size()) {
        m_boardView->setPixmap(QPixmap());
        m_boardView->setText(tr("Aucun plateau fixe : ajoutez celui de l'espace de "
                                "travail."));
        m_boardView->setAccessibleDescription(m_boardView->text());
        return;
    }
    const ExerciseBoard& board = m_exercise.boards[row];
    const qreal ratio = devicePixelRatioF();
    // Drawn in device pixels to stay sharp: at a ratio of 2, cells are 36 pixels wide, and
    // setDevicePixelRatio below brings them back to 18 logical ones. Marks that were not set are
    // drawn as an empty list.
    QImage sketch = sketchBoard(board.board, int(sketchCell * ratio), board.arrival,
                                board.finalMarks.value_or(QList<QPoint>()));
    sketch.setDevicePixelRatio(ratio);
    m_boardView->setPixmap(QPixmap::fromImage(sketch));
    m_boardView->setAccessibleDescription(boardLine(row, board));
}

// Moves the selected board up (-1) or down (+1) and keeps it selected. Its arrival and marks are
// part of it and move along.
void ExerciseWindow::moveBoard(int by)
{
    const int row = currentBoard();
    const int to = row + by;
    // The test on row is needed besides those on to: with nothing selected, moving down gives -1 +
    // 1 = 0, which looks like a valid target.
    if (row < 0 || to < 0 || to >= m_exercise.boards.size())
        return;
    m_exercise.boards.move(row, to);
    refreshBoards(to);
}

void ExerciseWindow::removeBoard()
{
    const int row = currentBoard();
    if (row < 0)
        return;
    m_exercise.boards.removeAt(row);
    // Selects the board that took the freed place, or the new last one: removing row 2 of three
    // boards selects row 1. Removing the only board gives -1, no selection.
    refreshBoards(std::min(row, int(m_exercise.boards.size()) - 1));
}

// Rewrites both program lines after either program changes. The solution is optional and has its
// own text when absent; the starting program is a plain list, so none simply shows 0 instruction.
void ExerciseWindow::refreshProgramLines()
{
    if (m_exercise.solution)
        m_solutionLine->setText(
            tr("Solution : ") +
            countText(instructions(*m_exercise.solution), tr("instruction"), tr("instructions")) +
            QStringLiteral("."));
    else
        m_solutionLine->setText(tr("Pas encore de solution."));
    m_startLine->setText(
        tr("Départ : ") +
        countText(instructions(m_exercise.start), tr("instruction"), tr("instructions")) +
        QStringLiteral("."));
    // The accessible names repeat the visible texts and have to be renewed with them.
    m_solutionLine->setAccessibleName(m_solutionLine->text());
    m_startLine->setAccessibleName(m_startLine->text());
}

// Greys the family's fields while its box is unticked, without clearing them, so ticking it again
// brings back the same values.
void ExerciseWindow::updateRandomFields()
{
    const bool on = m_random->isChecked();
    m_randomCount->setEnabled(on);
    for (QComboBox* box : m_placement)
        box->setEnabled(on);
    for (QSpinBox* box : m_sizes)
        box->setEnabled(on);
}

// Qt calls this for Tab with next true and for Shift+Tab with next false; the result tells it
// whether another widget took the focus.
bool ExerciseWindow::focusNextPrevChild(bool next)
{
    return TabWithin::move(this, next);
}
