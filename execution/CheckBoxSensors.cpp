#include "CheckBoxSensors.h"

#include <QCheckBox>

CheckBoxSensors::CheckBoxSensors(const std::array<QCheckBox*, 4>& boxes) : m_boxes(boxes) {}

int CheckBoxSensors::value(Sensor sensor) const
{
    return m_boxes[static_cast<size_t>(sensor)]->isChecked() ? 1 : 0;
}

void CheckBoxSensors::setValue(Sensor sensor, int value)
{
    m_boxes[static_cast<size_t>(sensor)]->setChecked(value != 0);
}
