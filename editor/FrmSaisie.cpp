#include "FrmSaisie.h"

#include "AccessibleEvents.h"
#include "ButtonCaptions.h"
#include "ConditionPanel.h"
#include "EditHints.h"
#include "FittingFont.h"
#include "HintLine.h"
#include "LiteralText.h"
#include "OneTabStop.h"
#include "ProgramTree.h"
#include "ProgramTreeView.h"
#include "ProgramWords.h"
#include "Sensors.h"
#include "TabPanel.h"
#include "TreeEditor.h"
#include "WindowDesign.h"
#include "WrapButton.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStandardItemModel>
#include <QStringListModel>

#include <QStyle>
#include <QStyleOptionComboBox>
#include <QUndoStack>
#include <utility>

#include <algorithm>
#include <array>

namespace {

constexpr int windowWidth = 7200;
// The design's 6375, and a row below it for the hint line.
constexpr int windowHeight = FrmSaisie::heightTwips;
// The column of procedure buttons scrolls, so that every button stays within reach
// however many procedures there are; its origin in the window.
constexpr int columnLeft = 7200;
constexpr int columnWidth = 8500 - columnLeft;
constexpr int procedureGap = 200;

// Controls placed in the window, or in the frame holding them.
const std::initializer_list<ControlDesign> windowDesign{
    {"Onglet", 120, 120, 2775, 5175},         {"cmdAction(0)", 120, 360, 855, 495},
    {"cmdAction(1)", 1080, 360, 855, 495},    {"cmdAction(2)", 120, 960, 855, 495},
    {"cmdAction(3)", 1080, 960, 855, 495},    {"Label2", 240, 240, 855, 255},
    {"CmbPosition(0)", 120, 480, 1335, 315},  {"Label3", 240, 840, 1215, 255},
    {"CmbOrientation", 120, 1080, 1335, 315}, {"Label4", 240, 240, 855, 255},
    {"CmbPosition(1)", 120, 480, 1335, 315},  {"Tprog", 3120, 120, 3975, 4575},
    {"OptRemplacer", 5040, 4800, 1215, 255},  {"OptInserer", 5040, 5040, 1815, 255},
    {"OptAjouter", 5040, 5280, 1695, 255},    {"CmdSupprimer", 3720, 4800, 975, 495},
    {"CmdExecuter", 120, 5640, 6855, 375},    {"lblConseil", 120, 6090, 6855, 600},
};

// Controls placed relative to the tab panel, its tab strip included.
const std::initializer_list<ControlDesign> tabDesign{
    {"CmdControle(0)", 600, 720, 735, 375},  {"CmdControle(1)", 1440, 720, 735, 375},
    {"CheckNot(0)", 120, 1320, 600, 255},    {"ComboTests(0)", 720, 1320, 1455, 315},
    {"CheckOpBool(0)", 720, 1800, 615, 255}, {"CheckOpBool(1)", 1560, 1800, 615, 255},
    {"CheckNot(1)", 120, 2280, 600, 255},    {"ComboTests(1)", 720, 2280, 1455, 315},
    {"Frame3", 360, 3120, 2055, 1815},       {"Frame1", 480, 720, 1575, 1695},
    {"Frame2", 480, 3000, 1575, 975},
};

// The procedure column, in window coordinates; cmdProc(0) is the hidden template the
// procedure buttons are stacked from.
const ControlDesign lblprcDesign{"lblprc", 7200, 240, 1335, 255};
const ControlDesign templateDesign{"cmdProc(0)", 7320, 120, 855, 495};

QString indexed(const char* name, int i)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
}

template <size_t N> QStringList listOf(const std::array<QLatin1String, N>& words)
{
    return QStringList(words.begin(), words.end());
}

const QStringList tests = listOf(Sensors::words);
const QStringList positions = listOf(Words::positions);
const QStringList orientations = listOf(Words::orientations);

template <typename W> W* named(W* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

// A drop-down list whose text field is what counts: typed text stays as typed, no
// completion fills it in and no entry is added.
QComboBox* choiceList(QWidget* parent, const QString& name, const QString& accessibleName,
                      const QStringList& entries, int start)
{
    auto* combo = named(new QComboBox(parent), name);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setDuplicatesEnabled(true);
    // An empty, case-sensitive completer: nothing is completed, and Enter never swaps
    // "devant mur" for the entry "Devant Mur".
    auto* completer = new QCompleter(new QStringListModel(combo), combo);
    completer->setCaseSensitivity(Qt::CaseSensitive);
    combo->setCompleter(completer);
    combo->addItems(entries);
    combo->setCurrentIndex(start);
    combo->setAccessibleName(accessibleName);
    // The focus lands in the text field: a screen reader says the list's name and value.
    combo->lineEdit()->setAccessibleName(accessibleName);
    // An editable list scrolls its field to the end of the text it is given: "evant
    // Marque". The start is what tells one entry from another.
    const auto showStart = [combo] { combo->lineEdit()->setCursorPosition(0); };
    QObject::connect(combo, &QComboBox::currentIndexChanged, combo, showStart);
    QObject::connect(combo->lineEdit(), &QLineEdit::editingFinished, combo, showStart);
    showStart();
    return combo;
}

// The lists are narrower than their longest entries in most fonts: one size, a little
// smaller where needed, shows every entry whole in the text field. Lists of the same
// entries, width and font share the size found for the first of them in `found`.
void fitEntries(QComboBox* combo, QHash<QString, QFont>& found)
{
    QLineEdit* edit = combo->lineEdit();
    // The field as the list will lay it out once shown.
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = true;
    option.rect = combo->rect();
    const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                       QStyle::SC_ComboBoxEditField, combo);
    QStringList entries;
    for (int i = 0; i < combo->count(); ++i)
        entries << combo->itemText(i);
    const QString key =
        edit->font().key() + u'|' + QString::number(field.width()) + u'|' + entries.join(u'\n');
    auto known = found.constFind(key);
    if (known == found.cend()) {
        // A line edit keeps a small margin on each side of its text.
        const int room = field.width() - 4;
        known = found.insert(key,
                             fittingFont(edit->font(), 6.5, 0.25, [&entries, room](const QFont& f) {
                                 const QFontMetrics metrics(f);
                                 for (const QString& entry : entries)
                                     if (metrics.horizontalAdvance(entry) > room)
                                         return false;
                                 return true;
                             }));
    }
    const QFont font = *known;
    if (font != edit->font())
        edit->setFont(font);
}

// Sets a list's text field as a learner would have typed it, its start in view.
void setListText(QComboBox* combo, const QString& text)
{
    combo->setEditText(text);
    combo->lineEdit()->setCursorPosition(0);
}

// A procedure's name on its button: the whole name when it fits, in a smaller font if
// need be, else cut short with "…"; the whole name stays in the tooltip and for screen
// readers.
void showProcedureName(QPushButton* button, const QString& name, const QFont& designFont)
{
    button->setToolTip(name);
    button->setAccessibleName(name);
    const QRect room =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, nullptr, button);
    const QRect inside = room.isValid() ? room : button->rect().adjusted(4, 4, -4, -4);
    const auto fits = [&inside, &name](const QFont& f) {
        const QRect needed =
            QFontMetrics(f).boundingRect(inside, Qt::AlignCenter | Qt::TextWordWrap, name);
        return needed.width() <= inside.width() && needed.height() <= inside.height();
    };
    const QFont font = fittingFont(designFont, 5.75, 0.5, fits);
    button->setFont(font);
    QString shown = name;
    if (!fits(font))
        shown = QFontMetrics(font).elidedText(name, Qt::ElideRight, inside.width());
    button->setText(literalButtonText(shown));
}

// A check box with its caption on the left of the box.
QCheckBox* captionLeft(QCheckBox* box)
{
    box->setLayoutDirection(Qt::RightToLeft);
    // The design leaves "Non" little room beside its box.
    box->setStyleSheet(QStringLiteral("QCheckBox { spacing: 2px; }"));
    return box;
}

} // namespace

struct FrmSaisie::Private {
    explicit Private(Procedures& procedures) : editor(tree, procedures) {}

    ConditionPanel panel() const;
    void showPanel(const ConditionPanel& p);
    // The controls whose press changes the tree.
    QList<QAbstractButton*> editingControls() const;
    // Enables each control as the run's lock and the task's tools both allow.
    void applyEnabled();

    AllowedTools allowed;

    // The tree first: the view, made later and gone first, shows it until the end.
    ProgramTree tree;
    TreeEditor editor;
    QString caption;
    QString tag;

    // Children of the window, which owns them.
    TabPanel* onglet = nullptr;
    QWidget* actions = nullptr;
    QWidget* inits = nullptr;
    std::array<QPushButton*, 2> cmdControle{};
    std::array<QCheckBox*, 2> checkNot{};
    std::array<QComboBox*, 2> comboTests{};
    std::array<QCheckBox*, 2> checkOpBool{};
    std::array<QPushButton*, 4> cmdAction{};
    QComboBox* cmbPosition0 = nullptr;
    QComboBox* cmbOrientation = nullptr;
    QComboBox* cmbPosition1 = nullptr;
    std::array<QRadioButton*, 3> opt{}; // indexed by PlacementMode
    QPushButton* cmdSupprimer = nullptr;
    QPushButton* cmdExecuter = nullptr;
    HintLine* hint = nullptr;
    QScrollArea* scroll = nullptr;
    QWidget* column = nullptr;
    QPushButton* template0 = nullptr;
    QButtonGroup* controles = nullptr;
    QButtonGroup* actionGroup = nullptr;
    QButtonGroup* modes = nullptr;
    QButtonGroup* procGroup = nullptr;
    QMap<int, QString> procCaptions; // as typed
    QWidget* lastInTabOrder = nullptr;
    bool editingEnabled = true;

    // Owned here, after the tree, so that it goes before the tree it shows.
    std::unique_ptr<ProgramTreeView> tprog;
    // Set while a press is handled: the node it added or rewrote.
    ProgramNode* changedByPress = nullptr;
};

ConditionPanel FrmSaisie::Private::panel() const
{
    ConditionPanel p;
    for (size_t i = 0; i < 2; ++i) {
        p.non[i] = checkNot[i]->isChecked();
        p.tests[i] = comboTests[i]->currentText();
        p.opBool[i] = checkOpBool[i]->isChecked();
    }
    p.secondShown = !checkNot[1]->isHidden();
    return p;
}

void FrmSaisie::Private::showPanel(const ConditionPanel& p)
{
    for (size_t i = 0; i < 2; ++i)
        checkOpBool[i]->setChecked(p.opBool[i]);
    checkNot[1]->setVisible(p.secondShown);
    comboTests[1]->setVisible(p.secondShown);
}

QList<QAbstractButton*> FrmSaisie::Private::editingControls() const
{
    QList<QAbstractButton*> controls{cmdControle[0], cmdControle[1], cmdSupprimer};
    controls << actionGroup->buttons() << procGroup->buttons();
    return controls;
}

void FrmSaisie::Private::applyEnabled()
{
    const QString refused = tr("Pas dans cet exercice");
    auto allow = [&](QWidget* control, bool allowedHere, bool editing) {
        control->setEnabled(allowedHere && (!editing || editingEnabled));
        control->setToolTip(allowedHere ? QString() : refused);
    };
    bool actionsChanged = false;
    for (size_t i = 0; i < cmdAction.size(); ++i) {
        const bool wasEnabled = cmdAction[i]->isEnabled();
        allow(cmdAction[i], allowed.actions[i], true);
        actionsChanged = actionsChanged || cmdAction[i]->isEnabled() != wasEnabled;
    }
    // The box under them is repainted for each one that changed: one rectangle round them
    // all is drawn at a third less than the four apart, the same pixels.
    if (actionsChanged) {
        QWidget* box = cmdAction[0]->parentWidget();
        box->update(box->childrenRect());
    }
    allow(cmdControle[0], allowed.si, true);
    allow(cmdControle[1], allowed.tq, true);
    cmdSupprimer->setEnabled(editingEnabled);
    for (QAbstractButton* button : procGroup->buttons()) {
        allow(button, allowed.procedures, true);
        // A procedure's button keeps its whole name in its tooltip.
        if (allowed.procedures)
            button->setToolTip(procCaptions.value(procGroup->id(button)));
    }
    for (QCheckBox* non : checkNot)
        allow(non, allowed.non, false);
    allow(checkOpBool[0], allowed.et, false);
    allow(checkOpBool[1], allowed.ou, false);
    // Without a block to put it in, a condition has no use.
    const bool conditions = allowed.si || allowed.tq;
    for (QComboBox* list : comboTests) {
        list->setEnabled(conditions);
        list->setToolTip(conditions ? QString() : refused);
        auto* model = qobject_cast<QStandardItemModel*>(list->model());
        if (!model)
            continue;
        for (int row = 0; row < model->rowCount(); ++row) {
            QStandardItem* item = model->item(row);
            const int sensor = Sensors::indexOf(item->text());
            const bool ok = sensor < 0 || allowed.sensors[size_t(sensor)];
            // Changing the current entry's item rewrites the field: only what changes.
            if (item->isEnabled() != ok) {
                item->setEnabled(ok);
                item->setToolTip(ok ? QString() : refused);
            }
        }
        // A list showing a sensor not allowed moves to the first one that is.
        const int current = list->currentIndex();
        if (current >= 0 && !model->item(current)->isEnabled())
            for (int row = 0; row < model->rowCount(); ++row)
                if (model->item(row)->isEnabled()) {
                    list->setCurrentIndex(row);
                    break;
                }
        list->lineEdit()->setCursorPosition(0);
    }
}

FrmSaisie::FrmSaisie(Procedures& procedures, QWidget* parent)
    : QWidget(parent), d(std::make_unique<Private>(procedures))
{
    setObjectName(QStringLiteral("FrmSaisie"));
    setCaption(Words::EditorCaption);
    setFixedSize(twips(windowWidth), twips(windowHeight));
    // The design's places and sizes are made for captions in an 8-point font.
    QFont small = font();
    small.setPointSizeF(8.25);
    setFont(small);

    createTabs();
    createConditionControls();
    createActionButtons();
    createInitialisations();
    createTree();
    createModeButtons();
    createProcedureColumn();
    placeControls();
    setTabChain();
    connectControls();

    d->onglet->setCurrentIndex(1);
    d->scroll->hide();
    // Every operation acts on the selected node: the first press already adds one.
    d->tree.select(d->tree.Item(1));
    d->tprog->setFocus();
}

void FrmSaisie::focusTree()
{
    d->tprog->setFocus(Qt::OtherFocusReason);
}

// The tab panel: tab 0 the instructions, tab 1 the board's start settings.
void FrmSaisie::createTabs()
{
    d->onglet = named(new TabPanel(this), QStringLiteral("Onglet"));
    d->actions = named(new QWidget, QStringLiteral("Actions"));
    d->inits = named(new QWidget, QStringLiteral("Initialisations"));
    d->onglet->addTab(d->actions, tr("Actions"));
    d->onglet->addTab(d->inits, tr("Initialisations"));
}

// "Si" and "TQ" and the condition panel beside them.
void FrmSaisie::createConditionControls()
{
    d->controles = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        d->cmdControle[size_t(i)] = named(
            new QPushButton(Buttons::controles[size_t(i)], d->actions), indexed("CmdControle", i));
        d->controles->addButton(d->cmdControle[size_t(i)], i);
    }
    const char* const testNames[] = {QT_TR_NOOP("premier test"), QT_TR_NOOP("second test")};
    const char* const testListNames[] = {QT_TR_NOOP("Premier test"), QT_TR_NOOP("Second test")};
    for (int i = 0; i < 2; ++i) {
        d->checkNot[size_t(i)] =
            captionLeft(named(new QCheckBox(tr("Non"), d->actions), indexed("CheckNot", i)));
        d->checkNot[size_t(i)]->setAccessibleName(tr("Non (%1)").arg(tr(testNames[i])));
        d->comboTests[size_t(i)] =
            choiceList(d->actions, indexed("ComboTests", i), tr(testListNames[i]), tests, 1);
        // On Linux a screen reader names an editable list by its value and says the label
        // that points at it before: an unseen one says which list it is.
        auto* label = named(new QLabel(tr(testListNames[i]), d->actions), indexed("lblTests", i));
        label->setBuddy(d->comboTests[size_t(i)]);
        label->hide();
    }
    // "ET" and "OU" exclude each other in their handler: a button group would make them
    // one stop of the tab chain, and "ET" would be out of the keyboard's reach.
    const char* opCaptions[] = {"ET", "OU"};
    for (int i = 0; i < 2; ++i)
        d->checkOpBool[size_t(i)] = named(new QCheckBox(QLatin1String(opCaptions[i]), d->actions),
                                          indexed("CheckOpBool", i));
    d->checkNot[1]->hide();
    d->comboTests[1]->hide();
}

void FrmSaisie::createActionButtons()
{
    auto* frame3 = named(new QGroupBox(tr("Actions"), d->actions), QStringLiteral("Frame3"));
    d->actionGroup = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        d->cmdAction[size_t(i)] =
            named(new WrapButton(Buttons::actions[size_t(i)], frame3), indexed("cmdAction", i));
        d->actionGroup->addButton(d->cmdAction[size_t(i)], i);
    }
}

void FrmSaisie::createInitialisations()
{
    auto* frame1 = named(new QGroupBox(tr("Robot"), d->inits), QStringLiteral("Frame1"));
    auto* label2 = named(new QLabel(tr("Position"), frame1), QStringLiteral("Label2"));
    d->cmbPosition0 =
        choiceList(frame1, QStringLiteral("CmbPosition(0)"), tr("Position du robot"), positions, 0);
    auto* label3 = named(new QLabel(tr("Orientation"), frame1), QStringLiteral("Label3"));
    d->cmbOrientation = choiceList(frame1, QStringLiteral("CmbOrientation"),
                                   tr("Orientation du robot"), orientations, 0);
    auto* frame2 = named(new QGroupBox(tr("Trésor"), d->inits), QStringLiteral("Frame2"));
    auto* label4 = named(new QLabel(tr("Position"), frame2), QStringLiteral("Label4"));
    d->cmbPosition1 = choiceList(frame2, QStringLiteral("CmbPosition(1)"), tr("Position du trésor"),
                                 positions, 0);
    label2->setBuddy(d->cmbPosition0);
    label3->setBuddy(d->cmbOrientation);
    label4->setBuddy(d->cmbPosition1);
}

void FrmSaisie::createTree()
{
    d->tprog.reset(named(new ProgramTreeView(this), QStringLiteral("Tprog")));
    // The design's handwriting font is not free; a free one of the same spirit, readable
    // at this size, stands in where it is missing.
    QFont::insertSubstitution(QStringLiteral("Lucida Handwriting"), QStringLiteral("Comic Neue"));
    QFont treeFont(QStringLiteral("Lucida Handwriting"));
    treeFont.setPointSizeF(8.25);
    d->tprog->setFont(treeFont);
    d->tprog->setAccessibleName(tr("Programme"));
    d->tprog->setTree(&d->tree);
}

void FrmSaisie::createModeButtons()
{
    d->modes = new QButtonGroup(this);
    const struct {
        PlacementMode mode;
        const char* name;
        QString caption;
    } options[] = {{PlacementMode::Remplacer, "OptRemplacer", tr("Remplacer")},
                   {PlacementMode::Inserer, "OptInserer", tr("Insérer avant")},
                   {PlacementMode::Ajouter, "OptAjouter", tr("Ajouter en fin")}};
    for (const auto& o : options) {
        auto* button = named(new QRadioButton(o.caption, this), QLatin1String(o.name));
        d->opt[size_t(o.mode)] = button;
        d->modes->addButton(button, int(o.mode));
    }
    d->opt[size_t(PlacementMode::Ajouter)]->setChecked(true);
    new OneTabStop(d->modes);
    d->editor.setMode(PlacementMode::Ajouter);

    d->cmdSupprimer =
        named(new QPushButton(Buttons::Supprimer, this), QStringLiteral("CmdSupprimer"));
    d->cmdExecuter =
        named(new QPushButton(tr("Fenêtre d'execution"), this), QStringLiteral("CmdExecuter"));
    d->hint = new HintLine(this);
}

void FrmSaisie::createProcedureColumn()
{
    d->scroll = named(new QScrollArea(this), QStringLiteral("colonneProcedures"));
    d->scroll->setFrameShape(QFrame::NoFrame);
    // Its buttons take the focus themselves; the area itself is no stop of the tab chain.
    d->scroll->setFocusPolicy(Qt::NoFocus);
    d->scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    d->column = new QWidget;
    d->column->setObjectName(QStringLiteral("procedures"));
    auto* lblprc = named(new QLabel(tr("Procédures"), d->column), QStringLiteral("lblprc"));
    QFont bold = lblprc->font();
    bold.setBold(true);
    bold.setPointSizeF(8.25);
    lblprc->setFont(bold);
    d->template0 = named(new WrapButton(d->column), QStringLiteral("cmdProc(0)"));
    d->template0->hide();
    d->procGroup = new QButtonGroup(this);
    d->scroll->setWidget(d->column);
    d->scroll->viewport()->setAutoFillBackground(false);
    d->column->setAutoFillBackground(false);
}

void FrmSaisie::placeControls()
{
    ::applyDesign(this, windowDesign);
    ::applyDesign(this, tabDesign,
                  [this](QWidget* control, const QRect& rect) { d->onglet->place(control, rect); });
    d->scroll->setGeometry(twipsRect(columnLeft, 0, columnWidth, windowHeight));
    const QPoint columnOrigin(twips(columnLeft), 0);
    ::applyDesign(d->column, {lblprcDesign, templateDesign},
                  [columnOrigin](QWidget* control, const QRect& rect) {
                      control->setGeometry(rect.translated(-columnOrigin));
                  });
    d->column->resize(twips(columnWidth), twips(windowHeight));
    QHash<QString, QFont> fitted;
    for (QComboBox* combo : findChildren<QComboBox*>())
        fitEntries(combo, fitted);
}

void FrmSaisie::setTabChain()
{
    const QList<QWidget*> order{d->tprog.get(),
                                d->cmdExecuter,
                                d->onglet,
                                d->cmbOrientation,
                                d->cmbPosition0,
                                d->cmbPosition1,
                                d->checkNot[1],
                                d->comboTests[1],
                                d->checkOpBool[1],
                                d->checkOpBool[0],
                                d->comboTests[0],
                                d->cmdControle[1],
                                d->cmdControle[0],
                                d->checkNot[0],
                                d->cmdSupprimer,
                                d->opt[size_t(PlacementMode::Remplacer)],
                                d->opt[size_t(PlacementMode::Inserer)],
                                d->opt[size_t(PlacementMode::Ajouter)],
                                d->cmdAction[0],
                                d->cmdAction[1],
                                d->cmdAction[2],
                                d->cmdAction[3]};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    d->lastInTabOrder = order.last();
}

void FrmSaisie::connectControls()
{
    connect(d->actionGroup, &QButtonGroup::idClicked, this, [this](int i) {
        d->changedByPress = nullptr;
        d->editor.action(i);
        showHint();
        tellOutcome();
    });
    connect(d->controles, &QButtonGroup::idClicked, this, [this](int i) {
        const QString condition = d->panel().condition();
        d->changedByPress = nullptr;
        d->editor.controle(i, condition);
        showHint(condition);
        tellOutcome();
    });
    // The node a press added (the first, the head of a block) or rewrote, to be told.
    connect(&d->tree, &ProgramTree::nodeAdded, this, [this](ProgramNode* node) {
        if (!d->changedByPress)
            d->changedByPress = node;
    });
    connect(&d->tree, &ProgramTree::nodeChanged, this, [this](ProgramNode* node) {
        if (!d->changedByPress)
            d->changedByPress = node;
    });
    connect(&d->tree, &ProgramTree::nodeAboutToBeRemoved, this,
            [this](ProgramNode* node, int count) {
                for (ProgramNode* gone = node; gone && count-- > 0; gone = gone->Next())
                    if (d->changedByPress && d->changedByPress->isWithin(gone))
                        d->changedByPress = nullptr;
            });
    // Whatever changes the tree (a press, undo, redo, a file) makes the last hint stale.
    connect(&d->tree, &ProgramTree::nodeAdded, d->hint, &HintLine::clearHint);
    connect(&d->tree, &ProgramTree::nodeRemoved, d->hint, &HintLine::clearHint);
    connect(&d->tree, &ProgramTree::nodeChanged, d->hint, &HintLine::clearHint);
    for (int i = 0; i < 2; ++i) {
        connect(d->checkOpBool[size_t(i)], &QCheckBox::clicked, this, [this, i] {
            ConditionPanel p = d->panel();
            p.opBoolClicked(i, d->checkOpBool[size_t(i)]->isChecked());
            d->showPanel(p);
        });
    }
    connect(d->modes, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on)
            d->editor.setMode(PlacementMode(id));
    });
    connect(d->procGroup, &QButtonGroup::idClicked, this, [this](int n) {
        d->changedByPress = nullptr;
        d->editor.procedureCall(QString::number(n), d->procCaptions.value(n));
        showHint();
        tellOutcome();
    });
    connect(d->cmdSupprimer, &QPushButton::clicked, this, [this] {
        d->changedByPress = nullptr;
        d->editor.Supprimer();
        showHint();
        tellOutcome();
    });
    // In the program, Delete presses "Supprimer" (and does nothing while it is greyed).
    auto* suppr =
        new QShortcut(QKeySequence::Delete, d->tprog.get(), nullptr, nullptr, Qt::WidgetShortcut);
    connect(suppr, &QShortcut::activated, d->cmdSupprimer, &QPushButton::click);
    connect(d->cmdExecuter, &QPushButton::clicked, this, &FrmSaisie::executionWindowRequested);
    for (QComboBox* list : {d->cmbPosition0, d->cmbOrientation, d->cmbPosition1})
        connect(list, &QComboBox::editTextChanged, this, &FrmSaisie::initialisationsEdited);
}

FrmSaisie::~FrmSaisie() = default;

void FrmSaisie::showHint(const std::optional<QString>& condition)
{
    // A refusal says why; a block that was placed may still hold a test that is none of
    // the robot's; a press that changed the tree has already cleared the line.
    if (d->editor.refusal() != Refusal::None)
        d->hint->setHint(EditHints::sentence(d->editor.refusal(), d->editor.refusedAt()));
    else if (condition)
        d->hint->setHint(EditHints::conditionHint(*condition));
}

void FrmSaisie::tellOutcome()
{
    // In the tree, the new selection is spoken as the row the focus moved to.
    if (d->tprog->hasFocus() || !AccessibleEvents::listening())
        return;
    // The pupil stays on the button, to press it again; a screen reader is told of the row
    // now selected, or of the hint that says why nothing changed, as newly focused.
    // The selection stays where it was, so that appends fill a block in order: the node the
    // press added or rewrote is told (after "Supprimer", the one that took its place).
    ProgramNode* changed = std::exchange(d->changedByPress, nullptr);
    if (d->editor.refusal() != Refusal::None)
        AccessibleEvents::focusAgain(d->hint);
    else if (ProgramNode* told = changed ? changed : d->tree.SelectedItem())
        d->tprog->focusAgain(told);
}

HintLine* FrmSaisie::hintLine() const
{
    return d->hint;
}

ProgramTree& FrmSaisie::tree()
{
    return d->tree;
}

QUndoStack& FrmSaisie::undoStack() const
{
    return d->editor.undoStack();
}

void FrmSaisie::undo()
{
    d->editor.undo();
}

void FrmSaisie::redo()
{
    d->editor.redo();
}

void FrmSaisie::followRenames()
{
    d->editor.followRenames();
}

void FrmSaisie::setProcedureNames(ProcedureNames names)
{
    d->editor.setProcedureNames(std::move(names));
}

void FrmSaisie::clearProgram()
{
    d->tree.removeChildren(d->tree.Item(1));
}

void FrmSaisie::startAfresh()
{
    // Every block open, as it was when the pupil built it.
    d->tprog->expandAll();
    d->tree.select(d->tree.Item(1));
    d->tree.EnsureVisible(d->tree.Item(1));
    d->editor.undoStack().clear();
}

QString FrmSaisie::Caption() const
{
    return d->caption;
}

void FrmSaisie::setCaption(const QString& caption)
{
    d->caption = caption;
    setWindowTitle(literalWindowTitle(caption));
}

QString FrmSaisie::Tag() const
{
    return d->tag;
}

void FrmSaisie::setTag(const QString& tag)
{
    d->tag = tag;
}

void FrmSaisie::setWidthTwips(int width)
{
    setFixedWidth(twips(width));
    // The column shows once the window is wide enough to uncover it, not as a sliver.
    d->scroll->setVisible(width >= columnLeft + columnWidth);
    // Inside a frame's child window, the window follows.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->adjustSize();
}

void FrmSaisie::disableInitialisations()
{
    d->onglet->setCurrentIndex(0);
    d->onglet->setTabEnabled(1, false);
}

void FrmSaisie::addProcedureButton(int numero, const QString& caption)
{
    if (numero < 1)
        return;
    if (d->procCaptions.contains(numero)) {
        renameProcedureButton(numero, caption);
        return;
    }
    const ControlDesign& t = templateDesign;
    auto* button = named(new WrapButton(d->column), indexed("cmdProc", numero));
    const int top = t.top + numero * (t.height + procedureGap);
    button->setGeometry(twipsRect(t.left - columnLeft, top, t.width, t.height));
    showProcedureName(button, caption, d->template0->font());
    button->setEnabled(d->editingEnabled && d->allowed.procedures);
    if (!d->allowed.procedures)
        button->setToolTip(tr("Pas dans cet exercice"));
    button->setProperty("Tag", QString::number(numero));
    d->procCaptions.insert(numero, caption);
    d->procGroup->addButton(button, numero);
    d->column->resize(d->column->width(), qMax(d->column->height(), twips(top + t.height + t.top)));
    setTabOrder(d->lastInTabOrder, button);
    d->lastInTabOrder = button;
    button->show();
}

void FrmSaisie::removeProcedureButtons(int from)
{
    for (int numero : d->procCaptions.keys()) {
        if (numero < from)
            continue;
        QAbstractButton* button = d->procGroup->button(numero);
        d->procGroup->removeButton(button);
        delete button;
        d->procCaptions.remove(numero);
    }
    // The tab chain ends with the last button left.
    const auto left = d->procGroup->buttons();
    d->lastInTabOrder = left.isEmpty() ? static_cast<QWidget*>(d->cmdAction[3])
                                       : d->procGroup->button(d->procCaptions.lastKey());
    const ControlDesign& t = templateDesign;
    const int lastTop = t.top + int(d->procCaptions.size()) * (t.height + procedureGap);
    d->column->resize(d->column->width(),
                      std::max(twips(windowHeight), twips(lastTop + t.height + t.top)));
}

void FrmSaisie::setEditingEnabled(bool enabled)
{
    d->editingEnabled = enabled;
    d->applyEnabled();
}

void FrmSaisie::setAllowedTools(const AllowedTools& tools)
{
    d->allowed = tools;
    d->applyEnabled();
}

void FrmSaisie::renameProcedureButton(int numero, const QString& caption)
{
    QAbstractButton* button = d->procGroup->button(numero);
    if (!button)
        return;
    d->procCaptions.insert(numero, caption);
    showProcedureName(qobject_cast<QPushButton*>(button), caption, d->template0->font());
}

Initialisations FrmSaisie::initialisations() const
{
    return {d->cmbPosition0->currentText(), d->cmbOrientation->currentText(),
            d->cmbPosition1->currentText()};
}

void FrmSaisie::setInitialisations(const Initialisations& initialisations)
{
    setListText(d->cmbPosition0, initialisations.robotPosition);
    setListText(d->cmbOrientation, initialisations.orientation);
    setListText(d->cmbPosition1, initialisations.tresorPosition);
}

void FrmSaisie::setInitialisationsGreyed(const QString& why)
{
    for (QComboBox* list : {d->cmbPosition0, d->cmbOrientation, d->cmbPosition1}) {
        list->setEnabled(why.isEmpty());
        list->setToolTip(why);
        list->setAccessibleDescription(why);
    }
}

void FrmSaisie::setRunningNode(ProgramNode* node)
{
    if (node && node->tree() != &d->tree)
        node = nullptr;
    // The view scrolls to the mark when it is drawn.
    d->tprog->setRunningNode(node);
}

void FrmSaisie::closeEvent(QCloseEvent* event)
{
    // An editor window lives as long as the program does.
    event->ignore();
}
