#pragma once

// The sensors' store, which the sensor check boxes of the execution window show (1 ticked,
// 0 clear). A sensor is told by its row in the sensor table.
class SensorBoxes {
public:
    virtual ~SensorBoxes() = default;
    virtual int value(int sensor) const = 0;
    virtual void setValue(int sensor, int value) = 0;
};
