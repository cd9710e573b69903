#pragma once

#include <QLabel>

// A line of text a screen reader speaks when told, wherever the keyboard is: a notification
// named by its accessible name, its text as its description. Qt 6.4 has no announcement, and
// Orca speaks a notification shown anew.
class NoticeLabel : public QLabel {
    Q_OBJECT
public:
    explicit NoticeLabel(QWidget* parent = nullptr);

    // Shows the text (hidden when empty); shown anew, it is spoken.
    void setNotice(const QString& text);
    // Shows the text and has it spoken, whether it was shown or not.
    void say(const QString& text);
    // Has the text shown spoken again (nothing for an empty line).
    void speak();

private:
    bool m_justShown = false;
};
