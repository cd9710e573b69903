#pragma once

#include "BoardSetup.h"
#include "Initialisations.h"

#include <QtGlobal>

#include <optional>

// Boards of a task's own kind: a size drawn in the ranges, then robot, heading and chest
// placed by the keywords, all from the board's own draws.
struct TrialFamily {
    Initialisations placement;
    int rowsMin = 7;
    int rowsMax = 11;
    int colsMin = 10;
    int colsMax = 15;

    friend bool operator==(const TrialFamily&, const TrialFamily&) = default;
};

// What "Essayer sur 100 plateaux" tries: the main program on `boards` new boards drawn
// as "Recommencer" draws them, board i from a seed of its own derived from baseSeed.
struct TrialSettings {
    // The main program's placement choices.
    Initialisations placement;
    // The board the new ones are drawn over: an unrecognised placement keyword keeps its
    // robot, chest or heading, as "Recommencer" on the execution window would.
    BoardSetup drawnOver;
    quint64 baseSeed = 0;
    int boards = 100;
    // A run still going after this many visits is counted as endless.
    int cap = 100000;
    // 0: one per core. The result does not depend on it.
    int threads = 0;
    // Set: the boards are drawn as this family draws them, not as "Recommencer" does.
    std::optional<TrialFamily> family;

    friend bool operator==(const TrialSettings&, const TrialSettings&) = default;
};
