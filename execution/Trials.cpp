/*
 * Turns trial settings into boards that can be drawn again from a seed, and hands them to
 * BoardsRunner as a job. A whole trial, a single board and a replay all meet in drawTrialBoard, so
 * a seed is spent on the same draws in the same order whichever way it came in. Adding, dropping
 * or reordering a draw there changes the board that a given seed stands for.
 */
#include "Trials.h"

#include "BoardsRunner.h"
#include "FixedBoard.h"
#include "Random.h"
#include "SeededRandom.h"
#include "SwappableRandom.h"
#include "TrialResult.h"
#include "World.h"

#include <cmath>

// The index is counted from 1, so board 0 of base seed 0 starts mixing from 0x9E3779B97F4A7C15 and
// not from 0. Sums and products wrap modulo 2^64, which unsigned arithmetic allows.
quint64 Trials::boardSeed(quint64 baseSeed, int index)
{
    // The SplitMix64 sequence from baseSeed: neighbouring indices give unrelated seeds.
    quint64 z = baseSeed + (quint64(index) + 1) * 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

quint64 Trials::drawBaseSeed(Random& random)
{
    // Scaling by 2^53 turns the fraction into a whole number: a draw of 0.5 gives 2^52.
    return quint64(std::ldexp(random.next(), 53));
}

void Trials::drawBoard(World& world, const Initialisations& placement)
{
    world.InitWindow();
    world.ClearWindow();
    world.InitPrg(placement);
}

void Trials::drawFamilyBoard(World& world, const TrialFamily& family)
{
    // The + 1 puts rowsMax within reach: with 7 to 11, a draw of 0.5 gives 7 + int(2.5) = 9 and
    // 0.9 gives 7 + int(4.5) = 11. Rows take their draw before columns.
    const int rows =
        family.rowsMin + int((family.rowsMax - family.rowsMin + 1) * world.random().next());
    const int cols =
        family.colsMin + int((family.colsMax - family.colsMin + 1) * world.random().next());
    world.setUp(FixedBoard::empty(rows, cols));
    world.InitPrg(family.placement);
}

namespace {

void drawTrialBoard(World& world, const TrialSettings& settings)
{
    if (settings.family) {
        Trials::drawFamilyBoard(world, *settings.family);
        return;
    }
    settings.drawnOver.placeIn(world);
    Trials::drawBoard(world, settings.placement);
}

} // namespace

BoardsJob Trials::job(const TrialSettings& settings)
{
    BoardsJob job;
    job.boards = settings.boards;
    job.cap = settings.cap;
    job.threads = settings.threads;
    job.seed = [base = settings.baseSeed](int index) { return boardSeed(base, index); };
    // The settings are captured by value, so the job may outlive the caller's.
    job.setUp = [settings](World& world, int) { drawTrialBoard(world, settings); };
    return job;
}

BoardRun Trials::tryBoard(const Procedures& procedures, const TrialSettings& settings, quint64 seed)
{
    BoardsJob one = job(settings);
    // Ignores the index, so the 0 passed to runBoard does not choose the seed.
    one.seed = [seed](int) { return seed; };
    return BoardsRunner::runBoard(procedures, one, 0);
}

TrialResult Trials::run(const Procedures& procedures, const TrialSettings& settings)
{
    return TrialResult::of(settings, BoardsRunner::runAll(procedures, job(settings)).boards);
}

void Trials::replayBoard(World& world, SwappableRandom& random, const TrialSettings& settings,
                         quint64 seed)
{
    SeededRandom seeded(seed);
    Random& usual = random.source();
    random.setSource(seeded);
    drawTrialBoard(world, settings);
    // Must come before the return: seeded is a local, and random would otherwise keep a source
    // that no longer exists.
    random.setSource(usual);
}
