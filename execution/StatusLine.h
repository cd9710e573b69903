#pragma once

#include <QLabel>

// The execution window's status line: a read-only line that takes the keyboard, so that a
// screen reader speaks it when the focus comes to it. Its accessible name and description
// are its text.
class StatusLine final : public QLabel {
    Q_OBJECT
public:
    explicit StatusLine(QWidget* parent = nullptr);

    void setStatus(const QString& text);
    // Brings the focus here, so that the line is spoken; spoken again when the focus was
    // already here.
    void speak();

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};
