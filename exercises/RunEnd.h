#pragma once

#include "BoardLayout.h"

#include <QList>

#include <array>

// How a run on one board of an exercise ended, as the goal's rules read it.
struct RunEnd {
    enum class Outcome { Fin, Bump, Cap, Cancelled };

    Outcome outcome = Outcome::Fin;
    // Visits, FIN's included.
    int steps = 0;
    Cell robot;
    qint16 direction = 0;
    // The sensors at the end, in the order of Words::tests, 1 or 0.
    std::array<int, 4> sensors{};
    // Every mark on the board at the end, in row then column order.
    QList<Cell> marques;

    friend bool operator==(const RunEnd&, const RunEnd&) = default;
};
