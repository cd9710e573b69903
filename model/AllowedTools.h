#pragma once

#include "Sensors.h"

#include <array>

// What a pupil may build with while a task restricts it: the four actions, the two
// blocks, procedures, the sensors and the three condition words. Everything is
// allowed unless something says otherwise; the editors grey what is not.
struct AllowedTools {
    // In the order of Words::actions.
    std::array<bool, 4> actions{true, true, true, true};
    bool si = true;
    bool tq = true;
    bool procedures = true;
    // In the order of the sensor table.
    Sensors::PerSensor<bool> sensors = Sensors::filled(true);
    bool non = true;
    bool et = true;
    bool ou = true;

    bool allowsEverything() const { return *this == AllowedTools(); }

    friend bool operator==(const AllowedTools&, const AllowedTools&) = default;
};
