#pragma once

#include "SensorBoxes.h"

#include <array>

class QCheckBox;

// The four sensor check boxes of the execution window as the sensors' store: what the
// learner ticks is what the next condition or forward move reads.
class CheckBoxSensors final : public SensorBoxes {
public:
    // In Sensor order: DevantMur, DevantMarque, SurMarque, DevantTresor.
    explicit CheckBoxSensors(const std::array<QCheckBox*, 4>& boxes);
    int value(Sensor sensor) const override;
    void setValue(Sensor sensor, int value) override;

private:
    std::array<QCheckBox*, 4> m_boxes;
};
