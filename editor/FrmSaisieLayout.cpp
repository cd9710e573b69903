#include "FrmSaisiePrivate.h"

#include "ButtonCaptions.h"
#include "FittingFont.h"
#include "HintLine.h"
#include "OneTabStop.h"
#include "ProgramWords.h"
#include "Sensors.h"
#include "TabPanel.h"
#include "WrapButton.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStringListModel>
#include <QStyle>
#include <QStyleOptionComboBox>

// The editor window's design: its controls made, placed and chained for the keyboard.

using namespace FrmSaisieDesign;

namespace {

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
    {"ChkCouverture", 3120, 5340, 1815, 255}, {"CmdExecuter", 120, 5640, 6855, 375},
    {"lblConseil", 120, 6090, 6855, 600},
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

// The procedure column's title, in window coordinates.
const ControlDesign lblprcDesign{"lblprc", 7200, 240, 1335, 255};

template <size_t N> QStringList listOf(const std::array<QLatin1String, N>& words)
{
    return QStringList(words.begin(), words.end());
}

const QStringList tests = listOf(Sensors::words);
const QStringList positions = listOf(Words::positions);
const QStringList orientations = listOf(Words::orientations);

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

// A check box with its caption on the left of the box.
QCheckBox* captionLeft(QCheckBox* box)
{
    box->setLayoutDirection(Qt::RightToLeft);
    // The design leaves "Non" little room beside its box.
    box->setStyleSheet(QStringLiteral("QCheckBox { spacing: 2px; }"));
    return box;
}

} // namespace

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
        d->comboTests[size_t(i)] = choiceList(d->actions, indexed("ComboTests", i),
                                              tr(testListNames[i]), tests, firstTestShown);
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
    d->chkCouverture =
        named(new QCheckBox(tr("Couverture"), this), QStringLiteral("ChkCouverture"));
    d->chkCouverture->setToolTip(
        tr("Montre en gris ce qui ne s'est jamais exécuté pendant la dernière exécution, le "
           "dernier essai ou la dernière vérification"));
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
    // Never shown, the pattern of the call buttons: procedure 0 is the main program.
    d->template0->setAccessibleName(Words::MainProgramCaption);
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
                                d->cmdAction[3],
                                d->chkCouverture};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    d->lastInTabOrder = order.last();
}
