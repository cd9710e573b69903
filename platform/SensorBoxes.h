#pragma once

enum class Sensor { DevantMur, DevantMarque, SurMarque, DevantTresor };

// The four sensor check boxes: they are the sensors' store (1 ticked, 0 clear).
class SensorBoxes {
public:
    virtual ~SensorBoxes() = default;
    virtual int value(Sensor sensor) const = 0;
    virtual void setValue(Sensor sensor, int value) = 0;
};
