#pragma once

#include "BoardsJob.h"
#include "TrialSettings.h"

#include <QtGlobal>

class Procedures;
class Random;
class SwappableRandom;
class World;
struct Initialisations;
struct TrialResult;

// "Essayer sur 100 plateaux": the main program on many new boards, a job of the run's owner
// (BoardsJob). Every board is drawn from its own seed, so that any of them can be drawn
// again, and the result is the same whatever the number of threads. Only reads the trees:
// they must not change while it runs.
namespace Trials {

// The seed of board `index` (from 0) of a trial.
quint64 boardSeed(quint64 baseSeed, int index);
// A base seed for a new trial, from the program's own draws.
quint64 drawBaseSeed(Random& random);

// The draws of "Recommencer": a new size, the cells cleared, robot and chest placed.
void drawBoard(World& world, const Initialisations& placement);

// A board of the family, drawn with the world's own draws.
void drawFamilyBoard(World& world, const TrialFamily& family);

// The job that tries the boards of these settings: board i drawn from boardSeed(i) over
// settings.drawnOver, as "Recommencer" draws.
BoardsJob job(const TrialSettings& settings);

// Draws the board of that seed and runs the main program on it, with no display and no
// pause, up to settings.cap visits.
BoardRun tryBoard(const Procedures& procedures, const TrialSettings& settings, quint64 seed);

// Tries every board and waits for the result, on settings.threads threads.
TrialResult run(const Procedures& procedures, const TrialSettings& settings);

// Draws again, into the world, the board of that seed of a trial made with settings.
// The world must draw through `random`: its source is swapped for the seed's for these
// draws alone, then given back.
void replayBoard(World& world, SwappableRandom& random, const TrialSettings& settings,
                 quint64 seed);

} // namespace Trials
