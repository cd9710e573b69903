#pragma once

#include <QString>

class Dialogs {
public:
    enum class Answer { Oui, Non, Annuler };

    virtual ~Dialogs() = default;
    // A modal box with one OK button; returns when dismissed.
    virtual void message(const QString& text) = 0;
    // A modal input box; returns the typed text, or an empty text when cancelled.
    virtual QString input(const QString& prompt, const QString& title = QString()) = 0;
    // A modal question with "Oui", "Non" and "Annuler"; closing the box is "Annuler".
    virtual Answer question(const QString& text) = 0;
    // The file dialogs for program files: the path chosen, or an empty text when cancelled.
    virtual QString openFileName() = 0;
    virtual QString saveFileName() = 0;
};
