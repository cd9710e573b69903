#pragma once

#include "Random.h"

// Draws from another Random that can be replaced. A world keeps the Random it was made
// with for its whole life; made with this one, it can be handed a seeded source for the
// draws of one board (a replay), and given its usual source back afterwards.
class SwappableRandom final : public Random {
public:
    explicit SwappableRandom(Random& source) : m_source(&source) {}
    double next() override { return m_source->next(); }

    Random& source() const { return *m_source; }
    void setSource(Random& source) { m_source = &source; }

private:
    Random* m_source;
};
