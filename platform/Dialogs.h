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
    // The same with the box holding a text already, to change.
    virtual QString inputText(const QString& prompt, const QString& title, const QString& text)
    {
        Q_UNUSED(text)
        return input(prompt, title);
    }
    // A modal question with "Oui", "Non" and "Annuler"; closing the box is "Annuler".
    virtual Answer question(const QString& text) = 0;
    // A modal question with "Oui" and "Non" only; true for "Oui".
    virtual bool confirm(const QString& text) { return question(text) == Answer::Oui; }
    // The file dialogs for program files: the path chosen, or an empty text when cancelled.
    virtual QString openFileName() = 0;
    virtual QString saveFileName() = 0;
    // The save dialog for a document that is not a program: its title, its filter
    // ("Documents PDF (*.pdf)") and the path it suggests. Cancelled unless a dialog says.
    virtual QString saveDocumentName(const QString& title, const QString& filter,
                                     const QString& suggested)
    {
        Q_UNUSED(title)
        Q_UNUSED(filter)
        Q_UNUSED(suggested)
        return {};
    }
    // The open dialog for a document of another kind than a program.
    virtual QString openDocumentName(const QString& title, const QString& filter)
    {
        Q_UNUSED(title)
        Q_UNUSED(filter)
        return {};
    }
    // A folder to read, or an empty text when cancelled.
    virtual QString folderName(const QString& title)
    {
        Q_UNUSED(title)
        return {};
    }
};
