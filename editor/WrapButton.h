#pragma once

#include <QPushButton>

// A push button whose caption wraps onto several lines when it is wider than the
// button, as the narrow buttons of the window design need ("Deposer Marque").
class WrapButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* event) override;
};
