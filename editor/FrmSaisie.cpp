#include "FrmSaisiePrivate.h"

#include "HintLine.h"
#include "LiteralText.h"
#include "ProgramWords.h"
#include "TabPanel.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QScrollArea>
#include <QUndoStack>

#include <utility>

// The window's set-up and its public operations; its design, buttons and condition panel
// are in FrmSaisieLayout.cpp, FrmSaisieButtons.cpp and FrmSaisieConditionPanel.cpp.

using namespace FrmSaisieDesign;

namespace {

// Sets a list's text field as a learner would have typed it, its start in view.
void setListText(QComboBox* combo, const QString& text)
{
    combo->setEditText(text);
    combo->lineEdit()->setCursorPosition(0);
}

} // namespace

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
    // A list's drop-down is read as the list it opens from.
    for (QComboBox* list : findChildren<QComboBox*>())
        list->view()->setAccessibleName(list->accessibleName());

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

FrmSaisie::~FrmSaisie() = default;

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

void FrmSaisie::clearChoices()
{
    for (size_t i = 0; i < 2; ++i) {
        d->checkNot[i]->setChecked(false);
        QComboBox* list = d->comboTests[i];
        list->setCurrentIndex(FrmSaisieDesign::firstTestShown);
        list->setEditText(list->itemText(FrmSaisieDesign::firstTestShown));
    }
    d->showPanel(ConditionPanel());
    d->opt[size_t(PlacementMode::Ajouter)]->setChecked(true);
    d->onglet->setCurrentIndex(0);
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

void FrmSaisie::setCoverage(const Coverage* coverage)
{
    d->coverage = coverage;
    d->tprog->setCoverage(d->chkCouverture->isChecked() ? coverage : nullptr);
}

void FrmSaisie::setRunningValue(const QString& value)
{
    d->tprog->setRunningValue(value);
}

void FrmSaisie::closeEvent(QCloseEvent* event)
{
    // An editor window lives as long as the program does.
    event->ignore();
}
