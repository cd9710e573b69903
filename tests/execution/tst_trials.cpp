/*
 * Runs small robot programs on boards drawn from seeds, and checks that the endings are sorted
 * into the right lists, worded as expected and reproducible. The route is the same in most tests:
 * a program is built into a tree, settings turn a base seed and a board index into a seed, each
 * board is run, and the runs are gathered into one result by ending. That result is then compared
 * across thread counts, with the asynchronous runner, and with a single board replayed in a
 * separate world. Nothing is shared between tests, since each builds its own program and settings.
 */
#include "BoardSetup.h"
#include "BoardsRunner.h"
#include "ExecutionTests.h"
#include "Fakes.h"
#include "FixedBoard.h"
#include "Interpreter.h"
#include "Procedures.h"
#include "ProgramText.h"
#include "ProgramTree.h"
#include "SwappableRandom.h"
#include "TrialResult.h"
#include "Trials.h"
#include "World.h"

#include <QSignalSpy>
#include <QtTest>

// QCOMPARE finds this through the namespace of its argument, so a failure prints the board's
// fields. Moved into the anonymous namespace below, it would no longer be found. The array
// returned belongs to the caller, and QtTest frees it.
char* toString(const BoardSetup& s)
{
    return QTest::toString(QString("%1x%2 robot (%3, %4) heading %5 chest (%6, %7)")
                               .arg(s.rows)
                               .arg(s.cols)
                               .arg(s.xRobot)
                               .arg(s.yRobot)
                               .arg(s.direction)
                               .arg(s.xTresor)
                               .arg(s.yTresor));
}

namespace {

// Keeps a program's tree alive together with the Procedures that refers to it. Members are
// destroyed in reverse order, so procedures goes before the tree it points to.
struct Program {
    ProgramTree main;
    Procedures procedures;
    explicit Program(const QStringList& lines)
    {
        // The tree is registered while still empty and filled by build afterwards, so procedures
        // has to reach it through this pointer. A copied Program would still refer to the first
        // one's tree.
        procedures.add(&main);
        build(main, lines);
    }
};

// Sets only the placement and the base seed. The board count and the step cap keep their defaults,
// which the tests below rely on as 100 boards and 100 000 steps.
TrialSettings settingsFor(const Initialisations& placement, quint64 baseSeed = 1)
{
    TrialSettings settings;
    settings.placement = placement;
    settings.baseSeed = baseSeed;
    return settings;
}

// The three keywords are, in order, the robot's place, its heading and the chest's place.
const Initialisations anywhere{"Hasard", "Hasard", "Hasard"};

// Facing its border, the robot turns for ever; elsewhere it takes three steps, into the
// border when it is near: every ending on some boards.
const QStringList everyEnding{"SI Devant Mur", "  ALORS", "    TQ NON xyz", "      A Droite",
                              "      FIN TQ",  "  SINON", "    Avancer",    "    Avancer",
                              "    Avancer",   "  FIN SI"};

} // namespace

// QtTest runs each private slot as a test, and a slot whose name ends in _data supplies the rows
// for the slot it is named after.
class TestTrials : public QObject {
    Q_OBJECT
private slots:
    // Each program ends the same way wherever the robot and the chest are drawn, so the counts can
    // be exact although the boards are random.
    void knownOutcomes_data()
    {
        QTest::addColumn<QStringList>("program");
        QTest::addColumn<int>("fin");
        QTest::addColumn<int>("bumps");
        QTest::addColumn<int>("capped");
        QTest::newRow("empty program") << QStringList{} << 100 << 0 << 0;
        // The unknown condition xyz counts as false, so its negation holds at every pass and the
        // robot walks on until it hits a wall.
        QTest::newRow("always-true loop around Avancer")
            << QStringList{"TQ NON xyz", "  Avancer", "  FIN TQ"} << 0 << 100 << 0;
        // Turning on the spot can neither bump nor finish, so only the default step cap ends these
        // boards.
        QTest::newRow("always-true loop around A Droite, at the real cap")
            << QStringList{"TQ NON xyz", "  A Droite", "  FIN TQ"} << 0 << 0 << 100;
        // The wall is tested before each step, so the robot stops in front of it instead of
        // bumping.
        QTest::newRow("walk to the wall")
            << QStringList{"TQ NON Devant Mur", "  Avancer", "  FIN TQ"} << 100 << 0 << 0;
    }
    void knownOutcomes()
    {
        QFETCH(QStringList, program);
        QFETCH(int, fin);
        QFETCH(int, bumps);
        QFETCH(int, capped);
        Program p(program);
        const TrialResult result = Trials::run(p.procedures, settingsFor(anywhere));
        QVERIFY(!result.cancelled);
        QCOMPARE(result.boards, 100);
        QCOMPARE(result.count(TrialResult::Fin), fin);
        QCOMPARE(result.count(TrialResult::Bump), bumps);
        QCOMPARE(result.count(TrialResult::Cap), capped);
        // A board that ends facing the chest is listed under FinTresor and under Fin as well. The
        // Fin, Bump and Cap counts therefore add up to 100 on their own.
        for (quint64 seed : result.seeds[TrialResult::FinTresor])
            QVERIFY(result.seeds[TrialResult::Fin].contains(seed));
    }

    // The seed lists are filled by hand, with seed 2 in two of them, because each line simply
    // shows the length of its list.
    void resultLines()
    {
        TrialResult result;
        result.seeds[TrialResult::Fin] = {1, 2, 3};
        result.seeds[TrialResult::FinTresor] = {2};
        result.seeds[TrialResult::Cap] = {4};
        QCOMPARE(result.lines(),
                 (QStringList{QString::fromUtf8("Arriv\u00e9s \u00e0 FIN : 3"),
                              QString::fromUtf8("\u2026 dont tr\u00e9sor devant "
                                                "le robot : 1"),
                              "Boum le mur : 0", "Sans fin (100 000 étapes atteintes) : 1"}));
        // The cap in the wording is read from the settings when the text is asked for, so changing
        // it here changes the line at once.
        result.settings.cap = 2500;
        QCOMPARE(result.text(TrialResult::Cap), QString("Sans fin (2 500 étapes atteintes) : 1"));
    }

    // Every board that did not end at FIN in front of the chest has its line, and each line
    // of the window draws its own board again.
    void failingBoards()
    {
        std::vector<BoardRun> boards(4);
        for (int i = 0; i < 4; ++i) {
            boards[size_t(i)].index = i;
            boards[size_t(i)].seed = quint64(100 + i);
        }
        // Board 0 keeps the default ending, FIN, and faces the chest, so it is the only one
        // without a failing line. Board 3 has the same ending without the chest and is listed.
        boards[0].tresor = true;
        boards[1].ending = BoardEnding::Bump;
        boards[1].visits = 9;
        boards[2].ending = BoardEnding::Cap;
        const TrialResult result = TrialResult::of(TrialSettings(), boards);
        QCOMPARE(result.failingLines(),
                 (QStringList{"Plateau 2 : Boum le mur après 9 étapes.", "Plateau 3 : sans fin.",
                              "Plateau 4 : arrivé à FIN, mais pas devant le trésor."}));
        QCOMPARE(result.allLines().size(), TrialResult::lineCount + 3);
        // A summary line gives the first seed of its list: Fin holds 100 and 103, so 100 comes
        // back.
        QCOMPARE(result.seedOfLine(TrialResult::Fin), std::optional<quint64>(100));
        QCOMPARE(result.seedOfLine(TrialResult::Bump), std::optional<quint64>(101));
        // Failing lines follow the summary lines, so lineCount + 0 is "Plateau 2" with seed 101,
        // and lineCount + 1 is "Plateau 3" with seed 102. One past the last gives no seed.
        QCOMPARE(result.seedOfLine(TrialResult::lineCount + 1), std::optional<quint64>(102));
        QCOMPARE(result.seedOfLine(TrialResult::lineCount + 2), std::optional<quint64>(103));
        QCOMPARE(result.seedOfLine(TrialResult::lineCount + 3), std::nullopt);
        TrialResult none = TrialResult::of(TrialSettings(), {boards[0]});
        QCOMPARE(none.seedOfLine(TrialResult::Cap), std::nullopt);
    }

    void theSameWhateverTheThreads_data()
    {
        QTest::addColumn<QStringList>("program");
        QTest::addColumn<Initialisations>("placement");
        QTest::newRow("every ending")
            << everyEnding << Initialisations{"Un Bord", "Hasard", "Hasard"};
        // From a corner the robot follows the border, turning right at each wall. It finishes if
        // it comes to face the chest, and otherwise circles until the cap.
        QTest::newRow("looking for the chest")
            << QStringList{"TQ NON Devant Tresor", "  SI Devant Mur", "    ALORS",
                           "      A Droite",       "    SINON",       "      Avancer",
                           "    FIN SI",           "  FIN TQ"}
            << Initialisations{"UnCoin", "Hasard", "Hasard"};
    }
    void theSameWhateverTheThreads()
    {
        QFETCH(QStringList, program);
        QFETCH(Initialisations, placement);
        Program p(program);
        TrialSettings settings = settingsFor(placement, 20240);
        // Boards that never finish run up to the cap, so a lower one keeps the two full runs
        // short.
        settings.cap = 5000;
        settings.threads = 1;
        const TrialResult one = Trials::run(p.procedures, settings);
        settings.threads = 8;
        const TrialResult eight = Trials::run(p.procedures, settings);
        QCOMPARE(eight.seeds, one.seeds);
        // The boards do differ: more than one line has some.
        int lines = 0;
        // FinTresor is left out because its boards are already counted under Fin.
        for (int line : {TrialResult::Fin, TrialResult::Bump, TrialResult::Cap})
            lines += one.count(TrialResult::Line(line)) > 0;
        QVERIFY(lines >= 2);

        BoardsRunner runner(p.procedures);
        // The spies are connected before start so that no signal can be missed.
        QSignalSpy finished(&runner, &BoardsRunner::finished);
        QSignalSpy progress(&runner, &BoardsRunner::progressChanged);
        QVERIFY(runner.start(Trials::job(settings)));
        // A second start is refused while the first job is running, and must not disturb it.
        QVERIFY(!runner.start(Trials::job(settings)));
        QVERIFY(finished.wait(30000));
        QVERIFY(!runner.isRunning());
        // Whole results can be compared here, as both were made with the same settings, 8 threads
        // included.
        QCOMPARE(TrialResult::of(settings, runner.result().boards), eight);
        QVERIFY(!progress.isEmpty());
        QCOMPARE(progress.last(), (QList<QVariant>{100, 100}));
    }

    void cancelled()
    {
        // No board can finish by itself, so at the default cap there is plenty of work left when
        // the cancel arrives.
        Program p({"TQ NON xyz", "  A Droite", "  FIN TQ"});
        TrialSettings settings = settingsFor(anywhere);
        settings.threads = 2;
        BoardsRunner runner(p.procedures);
        QSignalSpy finished(&runner, &BoardsRunner::finished);
        QVERIFY(runner.start(Trials::job(settings)));
        runner.cancel();
        QVERIFY(finished.wait(30000));
        QVERIFY(runner.result().cancelled);
        // A cancelled job still signals finished, but hands back no boards, not even those already
        // done.
        QVERIFY(runner.result().boards.empty());
        // Ready for another one, which runs to its end.
        settings.cap = 10;
        QVERIFY(runner.start(Trials::job(settings)));
        QVERIFY(finished.wait(30000));
        QVERIFY(!runner.result().cancelled);
        QCOMPARE(TrialResult::of(settings, runner.result().boards).count(TrialResult::Cap), 100);
    }

    void replayedBoardIsTheOneTried_data()
    {
        QTest::addColumn<Initialisations>("placement");
        QTest::newRow("all drawn") << anywhere;
        QTest::newRow("a corner, a border") << Initialisations{"UnCoin", "Est", "Un Bord"};
        QTest::newRow("fixed places") << Initialisations{"Bord Sud", "Ouest", "CoinNE"};
        // Typed into the lists: the robot and its heading stay where they were.
        QTest::newRow("unknown keywords") << Initialisations{"xyz", "abc", "Hasard"};
    }
    void replayedBoardIsTheOneTried()
    {
        QFETCH(Initialisations, placement);
        // Four steps either fit in front of the robot or end in a bump, and are far too few to
        // reach the cap. That is why only the Bump and Fin lists are looked at below.
        Program p({"Avancer", "Avancer", "Avancer", "Avancer"});
        TrialSettings settings = settingsFor(placement, 77);
        // Unknown keywords leave values as they were, so the board drawn over is part of the
        // settings. Without it, a replay would depend on what the window last showed.
        settings.drawnOver = {11, 15, 13, 9, 2, 5, 6};
        const TrialResult result = Trials::run(p.procedures, settings);
        for (int index : {0, 17, 99}) {
            const quint64 seed = Trials::boardSeed(settings.baseSeed, index);
            const BoardRun tried = Trials::tryBoard(p.procedures, settings, seed);
            QCOMPARE(
                result
                    .seeds[tried.ending == BoardEnding::Bump ? TrialResult::Bump : TrialResult::Fin]
                    .contains(seed),
                true);

            // The execution window's world, drawn from its usual source, whose robot has
            // walked since.
            ScriptedRandom usual;
            // The wrapper lets the replay draw from the board's seed and then hand the world back
            // to its usual source.
            SwappableRandom random(usual);
            RecordingDialogs dialogs;
            RecordingBoard board;
            FakeSensorBoxes boxes;
            World world(random, dialogs, board, boxes);
            usual.values << 0.9 << 0.1 << 0.3 << 0.6 << 0.2 << 0.8;
            world.InitWindow();
            world.InitPrg(anywhere);
            world.setRobot(1, 1, 3);
            // Leftover values are dropped so that exactly three remain. The replay must consume
            // none of them, which the size check afterwards proves.
            usual.values.clear();
            usual.values << 0.25 << 0.75 << 0.5;

            Trials::replayBoard(world, random, settings, seed);
            QCOMPARE(BoardSetup::of(world), tried.start);
            QCOMPARE(&random.source(), &usual);
            QCOMPARE(usual.values.size(), 3);
            QCOMPARE(board.rows, int(tried.start.rows));
            QCOMPARE(board.cols, int(tried.start.cols));
            QCOMPARE(board.at(tried.start.xTresor, tried.start.yTresor), CellPicture::Tresor);
            QCOMPARE(world.Arret(), 0);

            // Run there, it ends as it did when tried.
            CountingEventPump pump;
            Interpreter interpreter(p.procedures, world, pump, [] { return 0; });
            interpreter.Executer(0);
            QCOMPARE(world.bumped(), tried.ending == BoardEnding::Bump);
            // The robot may also face the chest after a bump, so the chest counts only when the
            // run did not end that way.
            QCOMPARE(world.DevantTresor() != 0 && !world.bumped(), tried.tresor);
        }
    }

    // A board's run comes back whole: how it ended, and the marks and sensors it left.
    void aBoardRunHoldsTheWorldItLeft()
    {
        const Program program({"Deposer Marque", "Avancer", "Deposer Marque", "A Droite"});
        BoardsJob job;
        job.boards = 1;
        job.setUp = [](World& world, int) {
            FixedBoard board = FixedBoard::empty(3, 4);
            board.robot = {1, 1};
            board.direction = 1;
            world.setUp(board);
        };
        // From (1, 1) heading east, the robot marks, steps to (2, 1), marks again and turns south.
        // It then stands on a mark, facing (2, 2), which is unmarked and still inside the 3 rows.
        const BoardRun run = BoardsRunner::runBoard(program.procedures, job, 0);
        QCOMPARE(run.ending, BoardEnding::Fin);
        QCOMPARE(run.marks, (QList<QPoint>{{1, 1}, {2, 1}}));
        QCOMPARE(QPoint(run.end.xRobot, run.end.yRobot), QPoint(2, 1));
        QCOMPARE(run.end.direction, qint16(2));
        QCOMPARE(run.sensors[size_t(Sensors::SurMarque)], 1);
        QCOMPARE(run.sensors[size_t(Sensors::DevantMarque)], 0);
        QCOMPARE(run.sensors[size_t(Sensors::DevantMur)], 0);
    }

    void seedsOfTheBoards()
    {
        // Fixed, so that a seed kept anywhere draws the same board in every build.
        QCOMPARE(Trials::boardSeed(0, 0), Q_UINT64_C(0xE220A8397B1DCDAF));
        // Base seed and index must not be interchangeable: a seed made from their plain sum would
        // be equal for (1, 0) and (0, 1), and neighbouring base seeds would share most of their
        // boards.
        QVERIFY(Trials::boardSeed(1, 0) != Trials::boardSeed(0, 1));
        QVERIFY(Trials::boardSeed(0, 0) != Trials::boardSeed(0, 1));
    }
};

// Returns what qExec does: the number of failed tests, 0 when all pass.
int testTrials(int argc, char* argv[])
{
    TestTrials test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_trials.moc"
