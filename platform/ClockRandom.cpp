#include "ClockRandom.h"

#include <chrono>

ClockRandom::ClockRandom()
    : m_engine(static_cast<std::uint64_t>(
          std::chrono::high_resolution_clock::now().time_since_epoch().count()))
{
}

double ClockRandom::next()
{
    double u = m_unit(m_engine);
    return u < 1.0 ? u : 0.0; // the distribution may round up to 1 on some libraries
}
