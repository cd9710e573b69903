#pragma once

#include <QSlider>

// The slider under the board that goes through a recorded run, one visit a notch. A screen
// reader hears its value as the status line writes it: "étape 12 sur 38".
class Timeline final : public QSlider {
    Q_OBJECT
public:
    explicit Timeline(QWidget* parent = nullptr);

    // "étape 12 sur 38" for the value shown.
    QString valueText() const;
    // Sets the visits it goes through and the one shown, without telling anyone.
    void showRecording(int first, int last, int shown);
};
