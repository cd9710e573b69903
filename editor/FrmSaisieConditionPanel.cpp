#include "FrmSaisiePrivate.h"

#include "AllowedToolsText.h"
#include "ProgramWords.h"
#include "Sensors.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>

#include <algorithm>

// The condition panel's state, and which controls the run and the task leave enabled.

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

void FrmSaisie::setEditingEnabled(bool enabled)
{
    d->editingEnabled = enabled;
    d->applyEnabled();
}

void FrmSaisie::setAllowedTools(const AllowedTools& tools)
{
    d->allowed = tools;
    d->applyEnabled();
    // Greyed buttons are left out of the tab chain: the group of buttons says what is allowed,
    // in its description and, where something is not, in its name, which a screen reader
    // says as the keyboard enters the group (it does not say a group's description).
    if (auto* group = findChild<QGroupBox*>(QStringLiteral("Frame3"))) {
        const QString allowed = AllowedToolsText::sentence(tools);
        group->setAccessibleDescription(allowed);
        group->setAccessibleName(
            tools.allowsEverything() ? group->title() : tr("%1 — %2").arg(group->title(), allowed));
    }
}
