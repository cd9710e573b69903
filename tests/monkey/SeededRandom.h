#pragma once

#include "Random.h"

#include <QtGlobal>

#include <cmath>
#include <random>

// The program's draws from a seed instead of the clock, so a monkey run replays boards too.
class SeededRandom final : public Random {
public:
    explicit SeededRandom(quint64 seed) : m_engine(seed) {}
    // 53 random bits: exactly uniform and never 1.
    double next() override { return std::ldexp(double(m_engine() >> 11), -53); }

private:
    std::mt19937_64 m_engine;
};
