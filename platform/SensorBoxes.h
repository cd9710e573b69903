#pragma once

enum class Sensor { DevantMur, DevantMarque, SurMarque, DevantTresor };

// The sensors' store, which the four check boxes of the execution window show (1 ticked,
// 0 clear).
class SensorBoxes {
public:
    virtual ~SensorBoxes() = default;
    virtual int value(Sensor sensor) const = 0;
    virtual void setValue(Sensor sensor, int value) = 0;
};
