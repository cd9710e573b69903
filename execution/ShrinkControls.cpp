/*
 * Gives a button and its answer line their words, and moves the focus to the answer when there is
 * one. Both widgets belong to the caller, and no state is held here, so the caller says when a
 * search starts and ends.
 */
#include "ShrinkControls.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

void ShrinkControls::setUp(QPushButton* button, QLabel* answer)
{
    button->setObjectName(QStringLiteral("CmdPlusPetit"));
    button->setText(QCoreApplication::translate("ShrinkControls", "Plus petit plateau"));
    button->setToolTip(QCoreApplication::translate(
        "ShrinkControls",
        "Cherche un plateau plus petit où le programme se trompe de la même façon"));
    // Nothing here enables the button again: that is left to the caller.
    button->setEnabled(false);
    answer->setObjectName(QStringLiteral("lblReduit"));
    // Named by what it answers; what it says is its description, heard with the name.
    answer->setAccessibleName(QCoreApplication::translate("ShrinkControls", "Plus petit plateau"));
    answer->setWordWrap(true);
    answer->setFocusPolicy(Qt::StrongFocus);
    answer->setTextInteractionFlags(Qt::TextSelectableByKeyboard);
}

void ShrinkControls::setShrinking(QPushButton* button, QLabel* answer, bool shrinking)
{
    button->setText(shrinking
                        ? QCoreApplication::translate("ShrinkControls", "Annuler")
                        : QCoreApplication::translate("ShrinkControls", "Plus petit plateau"));
    // When the search ends only the button changes; the line keeps its text until showAnswer()
    // replaces it.
    if (shrinking)
        answer->setText(
            QCoreApplication::translate("ShrinkControls", "Recherche d'un plus petit plateau…"));
}

void ShrinkControls::showAnswer(QLabel* answer, const QString& text)
{
    answer->setText(text);
    // Set before the focus moves, so that a screen reader speaking on focus finds the new answer.
    answer->setAccessibleDescription(text);
    answer->setFocus();
}
