#include "CheckBoxSensors.h"

#include <QCheckBox>

CheckBoxSensors::CheckBoxSensors(const Sensors::PerSensor<QCheckBox*>& boxes) : m_boxes(boxes)
{
    for (size_t i = 0; i < m_boxes.size(); ++i) {
        m_values[i] = m_boxes[i]->isChecked();
        // The learner's tick, and any other change not made here, is the value from now on.
        m_ticks[i] =
            QObject::connect(m_boxes[i], &QCheckBox::toggled, m_boxes[i], [this, i](bool checked) {
                if (!m_showing)
                    m_values[i] = checked;
            });
    }
}

CheckBoxSensors::~CheckBoxSensors()
{
    for (const QMetaObject::Connection& tick : m_ticks)
        QObject::disconnect(tick);
}

int CheckBoxSensors::value(int sensor) const
{
    return m_values[size_t(sensor)] ? 1 : 0;
}

void CheckBoxSensors::setValue(int sensor, int value)
{
    bool& stored = m_values[size_t(sensor)];
    if (stored == (value != 0))
        return;
    stored = value != 0;
    if (!m_paced || m_pacer.request())
        show();
}

void CheckBoxSensors::setPaced(bool paced)
{
    m_paced = paced;
    if (!paced) {
        m_pacer.cancel();
        show();
    }
}

void CheckBoxSensors::show()
{
    // Set only where it differs: a box set again costs its whole state refresh.
    m_showing = true;
    for (size_t i = 0; i < m_boxes.size(); ++i)
        if (m_boxes[i]->isChecked() != m_values[i])
            m_boxes[i]->setChecked(m_values[i]);
    m_showing = false;
}
