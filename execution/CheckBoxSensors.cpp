#include "CheckBoxSensors.h"

#include <QCheckBox>

CheckBoxSensors::CheckBoxSensors(const std::array<QCheckBox*, 4>& boxes) : m_boxes(boxes) {}

int CheckBoxSensors::value(Sensor sensor) const
{
    return m_boxes[static_cast<size_t>(sensor)]->isChecked() ? 1 : 0;
}

void CheckBoxSensors::setValue(Sensor sensor, int value)
{
    // Set after every action, and mostly to what it already reads: a box left alone costs
    // nothing, where setting it again costs its whole state refresh.
    QCheckBox* box = m_boxes[static_cast<size_t>(sensor)];
    if (box->isChecked() != (value != 0))
        box->setChecked(value != 0);
}
