#pragma once

#include "Random.h"

#include <random>

// Seeded once, from the clock, when it is made.
class ClockRandom final : public Random {
public:
    ClockRandom();
    double next() override;

private:
    std::mt19937_64 m_engine;
    std::uniform_real_distribution<double> m_unit{0.0, 1.0};
};
