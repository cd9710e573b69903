#pragma once

#include "FramePacer.h"
#include "SensorBoxes.h"
#include "Sensors.h"

#include <QMetaObject>

#include <array>

class QCheckBox;

// The sensor check boxes of the execution window as the sensors' store: what the
// learner ticks is what the next condition or forward move reads, and what the robot senses
// the boxes show.
//
// A run at full speed changes the sensors millions of times a second, and a check box
// changed costs far more than a visit. While paced, the values change at once here, where
// conditions read them, and the boxes show them at most once a screen frame, as the board
// does; a box the learner ticks meanwhile gives its value at once.
class CheckBoxSensors final : public SensorBoxes {
public:
    // In the sensor table's order.
    explicit CheckBoxSensors(const Sensors::PerSensor<QCheckBox*>& boxes);
    // The boxes may outlive the store: they stop telling it.
    ~CheckBoxSensors() override;
    int value(int sensor) const override;
    void setValue(int sensor, int value) override;

    // Paced, the boxes catch up once a frame; unpaced, at once, and the boxes are brought up
    // to date when pacing ends.
    void setPaced(bool paced);

private:
    void show();

    Sensors::PerSensor<QCheckBox*> m_boxes;
    Sensors::PerSensor<bool> m_values{};
    Sensors::PerSensor<QMetaObject::Connection> m_ticks;
    bool m_paced = false;
    bool m_showing = false;
    FramePacer m_pacer{[this] { show(); }};
};
