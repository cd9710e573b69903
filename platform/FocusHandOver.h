#pragma once

#include <QObject>

// Watches a control that hands the focus it is given on to a child of its own (a frame's
// window to its last focused control): a screen reader is told of the child last, not of
// the control.
class FocusHandOver : public QObject {
    Q_OBJECT
public:
    explicit FocusHandOver(QObject* watched);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
