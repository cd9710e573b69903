#include "Trials.h"

#include "HeadlessServices.h"
#include "Interpreter.h"
#include "NodeKind.h"
#include "ProgramNode.h"
#include "Random.h"
#include "SeededRandom.h"
#include "SwappableRandom.h"
#include "TrialResult.h"
#include "World.h"

#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <cmath>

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
    return quint64(std::ldexp(random.next(), 53));
}

void Trials::drawBoard(World& world, const Initialisations& placement)
{
    world.InitWindow();
    world.ClearWindow();
    world.InitPrg(placement);
}

TrialBoard Trials::tryBoard(const Procedures& procedures, const TrialSettings& settings,
                            quint64 seed, const std::atomic<bool>* cancel)
{
    SeededRandom random(seed);
    HeadlessServices unseen;
    World world(random, unseen, unseen, unseen);
    settings.drawnOver.placeIn(world);
    drawBoard(world, settings.placement);
    TrialBoard board{seed, BoardSetup::of(world)};

    Interpreter interpreter(procedures, world, unseen, [] { return 0; });
    int visits = 0;
    qint16 lastNumero = 0;
    const ProgramNode* last = nullptr;
    interpreter.onVisit = [&](qint16 numero, ProgramNode* node) {
        lastNumero = numero;
        last = node;
        // The node reported is still carried out; the run ends at the next visit.
        if (++visits >= settings.cap || (cancel && cancel->load(std::memory_order_relaxed)))
            world.Arret() = -1;
    };
    interpreter.Executer(0);

    if (world.bumped())
        board.outcome = TrialOutcome::Bump;
    else if (last && lastNumero == 0 && kindOf(*last) == NodeKind::Fin)
        board.outcome = TrialOutcome::Fin; // even when FIN was the last visit allowed
    else if (visits >= settings.cap)
        board.outcome = TrialOutcome::Cap;
    else
        board.outcome = TrialOutcome::Fin; // an empty program, or a walk that lost its way
    board.tresor = board.outcome == TrialOutcome::Fin && world.DevantTresor() != 0;
    return board;
}

TrialResult Trials::run(const Procedures& procedures, const TrialSettings& settings)
{
    std::vector<TrialBoard> boards(size_t(std::max(0, settings.boards)));
    for (size_t i = 0; i < boards.size(); ++i)
        boards[i].seed = boardSeed(settings.baseSeed, int(i));
    QThreadPool pool;
    pool.setMaxThreadCount(settings.threads > 0 ? settings.threads : QThread::idealThreadCount());
    QtConcurrent::blockingMap(&pool, boards, [&](TrialBoard& board) {
        board = tryBoard(procedures, settings, board.seed);
    });
    return TrialResult::of(settings, boards);
}

void Trials::replayBoard(World& world, SwappableRandom& random, const TrialSettings& settings,
                         quint64 seed)
{
    SeededRandom seeded(seed);
    Random& usual = random.source();
    random.setSource(seeded);
    settings.drawnOver.placeIn(world);
    drawBoard(world, settings.placement);
    random.setSource(usual);
}
