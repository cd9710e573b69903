#pragma once

#include "BoardSetup.h"
#include "Sensors.h"
#include "VisitCounts.h"

#include <QList>
#include <QPoint>

#include <QtGlobal>

#include <functional>
#include <vector>

class World;

// One kind of work of the run's owner: the main program run unseen on many boards at once,
// each on a world of its own, with no display and no pause. "Essayer sur 100 plateaux" is
// one such job; checking a program against an exercise's boards is another. A job says how
// many boards, how each is set up, and how long a run may go on; the owner runs them on
// worker threads and gives back one BoardRun a board, in board order: how it ended and the
// world it left.
struct BoardsJob {
    int boards = 0;
    // A run still going after this many visits ends there, as BoardEnding::Cap.
    int cap = 100000;
    // 0: one per core. The result never depends on it.
    int threads = 0;
    // The seed of board i's draws: the world's Random for the set-up and for the run. The
    // same seed gives the same board and the same walk.
    std::function<quint64(int index)> seed;
    // Sets board i up on its fresh world, before the program runs: draws it (through the
    // world's Random), or places a fixed board. Called on a worker thread, several at once:
    // it may only read what stays still until the job ends.
    std::function<void(World& world, int index)> setUp;
    // Each board's visits counted node by node, for what never ran: off only to measure
    // what counting costs.
    bool countVisits = true;
};

// How one board's run ended.
enum class BoardEnding {
    Fin,  // arrived at the main program's FIN (or had nothing to do)
    Bump, // walked into a wall or the border
    Cap,  // still going after the job's cap of visits
};

// One board of a job, from its set-up to the end of its run.
struct BoardRun {
    int index = 0;
    quint64 seed = 0;
    BoardSetup start; // as set up, before the run
    BoardEnding ending = BoardEnding::Fin;
    // Visits made, FIN's included.
    int visits = 0;
    // The world as the run left it: where the robot stands and faces, the chest.
    BoardSetup end;
    // At the end, the robot faces the chest.
    bool tresor = false;
    // Every mark on the board at the end, row by row, and the sensors' readings then.
    QList<QPoint> marks;
    Sensors::PerSensor<int> sensors{};
    // How many times each node was visited, when the job counts them.
    VisitCounts counts;

    friend bool operator==(const BoardRun&, const BoardRun&) = default;
};

// What a job gave: every board in board order, or nothing when it was cancelled.
struct BoardsResult {
    std::vector<BoardRun> boards;
    bool cancelled = false;
};
