#pragma once

#include <QString>

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A modal box with one OK button; returns when dismissed.
    virtual void message(const QString& text) = 0;
    // A modal input box; returns the typed text, or an empty text when cancelled.
    virtual QString input(const QString& prompt, const QString& title = QString()) = 0;
};
