#pragma once

#include "Random.h"

#include <QtGlobal>

#include <cmath>
#include <random>

// Draws from a seed instead of the clock: the same seed gives the same boards, so a
// tried board can be drawn again, and a monkey run replays whole.
class SeededRandom final : public Random {
public:
    explicit SeededRandom(quint64 seed) : m_engine(seed) {}
    // 53 random bits: exactly uniform and never 1.
    double next() override { return std::ldexp(double(m_engine() >> 11), -53); }

private:
    std::mt19937_64 m_engine;
};
