#pragma once

#include <QList>
#include <QPoint>

#include "Sensors.h"

#include <array>

// How a run on one board of an exercise ended, as the goal's rules read it.
struct RunEnd {
    enum class Outcome { Fin, Bump, Cap, Cancelled };

    Outcome outcome = Outcome::Fin;
    // Visits, FIN's included.
    int steps = 0;
    QPoint robot;
    int direction = 0;
    // The sensors at the end, in the sensor table's order, 1 or 0.
    Sensors::PerSensor<int> sensors{};
    // Every mark on the board at the end, in row then column order.
    QList<QPoint> marques;

    friend bool operator==(const RunEnd&, const RunEnd&) = default;

    // The order marks are listed in: row, then column.
    static bool before(QPoint a, QPoint b)
    {
        return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x();
    }
};
