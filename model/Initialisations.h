#pragma once

#include <QString>

// The main program's three "Initialisations" choices, as their lists' text fields read:
// where the robot starts, its heading, and where the treasure lies.
struct Initialisations {
    QString robotPosition;
    QString orientation;
    QString tresorPosition;

    friend bool operator==(const Initialisations&, const Initialisations&) = default;
};
