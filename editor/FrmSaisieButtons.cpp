#include "FrmSaisiePrivate.h"

#include "AccessibleEvents.h"
#include "ConditionPanel.h"
#include "EditHints.h"
#include "FittingFont.h"
#include "HintLine.h"
#include "LiteralText.h"
#include "WrapButton.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QShortcut>

#include <algorithm>
#include <utility>

// What the editor's buttons do when pressed, and the main program's procedure buttons.

using namespace FrmSaisieDesign;

namespace {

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

} // namespace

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
    connect(d->chkCouverture, &QCheckBox::toggled, this,
            [this](bool shown) { d->tprog->setCoverage(shown ? d->coverage : nullptr); });
    for (QComboBox* list : {d->cmbPosition0, d->cmbOrientation, d->cmbPosition1})
        connect(list, &QComboBox::editTextChanged, this, &FrmSaisie::initialisationsEdited);
}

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
    // In the tree, the new selection is spoken as the row the focus moved to; a refusal
    // (Delete on "FIN") by its hint, the focus left in the tree.
    if (!AccessibleEvents::listening())
        return;
    if (d->tprog->hasFocus()) {
        if (d->editor.refusal() != Refusal::None)
            d->hint->speak();
        return;
    }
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

void FrmSaisie::renameProcedureButton(int numero, const QString& caption)
{
    QAbstractButton* button = d->procGroup->button(numero);
    if (!button)
        return;
    d->procCaptions.insert(numero, caption);
    showProcedureName(qobject_cast<QPushButton*>(button), caption, d->template0->font());
    // Greyed by the exercise, it goes on saying why rather than its name.
    if (!d->allowed.procedures)
        button->setToolTip(tr("Pas dans cet exercice"));
}
