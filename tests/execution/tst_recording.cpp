#include "BoardsRunner.h"
#include "Coverage.h"
#include "ExecutionTests.h"
#include "Fakes.h"
#include "Initialisations.h"
#include "Procedures.h"
#include "ProgramNode.h"
#include "ProgramText.h"
#include "ProgramTree.h"
#include "RunRecording.h"
#include "RunSession.h"
#include "RunStatus.h"
#include "World.h"

#include <QPoint>
#include <QtTest>

namespace {

// The main program run by a session on a board of 7 rows and 10 columns, the robot in the
// north-west corner heading east. Whatever is scripted runs, one a pass, whenever the pump
// is asked for events while the run is held.
struct Session {
    ScriptedRandom random;
    RecordingDialogs dialogs;
    RecordingBoard board;
    FakeSensorBoxes boxes;
    CountingEventPump pump;
    ProgramTree main;
    Procedures procedures;
    std::unique_ptr<RunSession> session;
    QList<std::function<void()>> script;

    Session()
    {
        procedures.add(&main);
        session = std::make_unique<RunSession>(
            procedures, RunSession::Services{random, dialogs, board, boxes, pump},
            [] {
                return Initialisations{"CoinNO", "Est", "CoinSE"};
            },
            [] { return 0; });
        pump.onProcess = [this] {
            if (session->state() == RunState::Paused && !script.isEmpty())
                script.takeFirst()();
        };
    }
    World& world() { return session->world(); }
    // Where the robot is and how it heads, and whether it stands on a mark.
    QString robot()
    {
        return QStringLiteral("%1,%2 %3%4")
            .arg(world().XRobot())
            .arg(world().YRobot())
            .arg(world().Direction())
            .arg(world().marque(world().XRobot(), world().YRobot()) ? " marque" : "");
    }
    QString visited() const
    {
        const Interpreter::Visit at = session->visiting();
        return at.node ? at.node->Text() : QString("-");
    }
};

// Forward, a mark, a turn south, forward: visits 1 to 4, then FIN.
const QStringList walkAndTurn{"Avancer", "Deposer Marque", "A Droite", "Avancer"};

} // namespace

class TestRecording : public QObject {
    Q_OBJECT
private slots:
    // Back from the end to the first visit, each drawn as it was when it was held, then
    // forward again to the end as the run left it.
    void stepBackAndForwardThroughAnEndedRun()
    {
        Session s;
        build(s.main, walkAndTurn);
        s.session->run();
        QCOMPARE(s.session->state(), RunState::Finished);
        const QString ended = s.session->status();
        QCOMPARE(ended, QString("Terminé en 5 étapes — le robot a avancé de 2 cases"));
        QCOMPARE(s.robot(), QString("1,1 2"));
        QStringList back;
        while (s.session->canStepBack()) {
            s.session->stepBack();
            back << s.visited() + " @ " + s.robot() + " | " + s.session->status();
        }
        QCOMPARE(back, (QStringList{"FIN @ 1,1 2 | En pause — étape 5 sur 5",
                                    "Avancer @ 1,0 2 marque | En pause — étape 4 sur 5",
                                    "A Droite @ 1,0 1 marque | En pause — étape 3 sur 5",
                                    "Deposer Marque @ 1,0 1 | En pause — étape 2 sur 5",
                                    "Avancer @ 0,0 1 | En pause — étape 1 sur 5"}));
        // The board as drawn, not only the world's numbers.
        QVERIFY(!s.board.cells.contains({1, 0}));
        QCOMPARE(s.boxes.values, (Sensors::PerSensor<int>{0, 0, 0, 0}));
        s.session->showStep(4);
        QCOMPARE(s.board.cells.value({1, 0}), CellPicture::RobotSudMarque);
        for (int i = 0; i < 2; ++i)
            s.session->step();
        QVERIFY(!s.session->showsPast());
        QCOMPARE(s.session->status(), ended);
        QCOMPARE(s.robot(), QString("1,1 2"));
        QCOMPARE(s.board.cells.value({1, 0}), CellPicture::Marque);
        QVERIFY(s.dialogs.messages.isEmpty());
    }

    // "Continuer" from a past visit goes on from there: held or ended, the run is walked
    // again to that visit and on, once, to the same end.
    void continueFromThePast_data()
    {
        QTest::addColumn<bool>("held");
        QTest::newRow("held") << true;
        QTest::newRow("ended") << false;
    }
    void continueFromThePast()
    {
        QFETCH(bool, held);
        Session s;
        build(s.main, walkAndTurn);
        QStringList seen;
        const auto look = [&] {
            seen << s.visited() + " @ " + s.robot() + " | " + s.session->status();
        };
        if (held) {
            s.script = {[&] { s.session->step(); }, [&] { s.session->step(); },
                        [&] {
                            s.session->stepBack();
                            look();
                            s.session->pauseOrContinue();
                        }};
            s.session->step();
        } else {
            s.session->run();
            s.session->showStep(2);
            look();
            s.session->pauseOrContinue();
        }
        QCOMPARE(seen.value(0), held
                                    ? QString("Deposer Marque @ 1,0 1 | En pause — étape 2 sur 3")
                                    : QString("Deposer Marque @ 1,0 1 | En pause — étape 2 sur 5"));
        QCOMPARE(s.session->state(), RunState::Finished);
        QCOMPARE(s.session->status(),
                 QString("Terminé en 5 étapes — le robot a avancé de 2 cases"));
        QCOMPARE(s.robot(), QString("1,1 2"));
        QCOMPARE(s.world().marque(1, 0), qint16(-1));
        QCOMPARE(s.session->lastRecorded(), 5);
        QVERIFY(s.dialogs.messages.isEmpty());
    }

    // An edit of the program drops the recording, and the status line says so; a new
    // board does too, silently.
    void editingDropsTheRecording()
    {
        Session s;
        build(s.main, walkAndTurn);
        s.session->run();
        s.session->showStep(2);
        QVERIFY(s.session->showsPast());
        QVERIFY(s.main.Add("D", ProgramTree::Child, "A9", "A Droite"));
        QVERIFY(!s.session->hasRecording());
        QVERIFY(!s.session->canStepBack());
        // The board back as the run left it.
        QCOMPARE(s.robot(), QString("1,1 2"));
        QCOMPARE(s.session->status(),
                 QString("Terminé en 5 étapes — le robot a avancé de 2 cases — Programme "
                         "modifié : les étapes enregistrées sont effacées"));
        s.session->recommencer();
        QCOMPARE(s.session->status(), QString("Prêt"));
    }

    // What ran over many boards: counted node by node on every board, a node of a
    // procedure with all its calls; the never-run pieces named, a whole branch or procedure
    // as one.
    void coverageOverBoards()
    {
        ProgramTree main, p1, p2;
        Procedures procedures;
        procedures.add(&main);
        procedures.add(&p1);
        procedures.add(&p2);
        build(main, {"SI NON toujours", "  ALORS", "    [P1|1] Tourne", "    [P1|2] Tourne",
                     "  SINON", "    Avancer", "    TQ Sur Marque", "      Deposer Marque",
                     "      FIN TQ", "  FIN SI"});
        build(p1, {"A Droite"});
        build(p2, {"Avancer", "Avancer"});
        BoardsJob job;
        job.boards = 4;
        job.setUp = [](World& world, int) {
            world.InitWindow();
            world.InitPrg({"Hasard", "Hasard", "Hasard"});
        };
        const BoardsResult result = BoardsRunner::runAll(procedures, job);
        Coverage coverage;
        for (const BoardRun& board : result.boards)
            coverage.addBoard(board.counts);
        QCOMPARE(coverage.boards(), 4);
        QCOMPARE(coverage.of(main.find("D1")).visits, 4);
        // Two calls a board.
        QCOMPARE(coverage.of(p1.find("A1")).visits, 8);
        QCOMPARE(coverage.tooltip(p1.find("A1")), QString("exécuté sur 4 plateaux sur 4, 8 fois"));
        QVERIFY(coverage.neverRan(main.find("D5")));  // SINON
        QVERIFY(coverage.neverRan(main.find("A6")));  // inside it
        QVERIFY(!coverage.neverRan(main.find("D2"))); // ALORS
        QVERIFY(!coverage.neverRan(main.find("D")));  // DEBUT
        QCOMPARE(coverage.tooltip(main.find("A6")), QString());
        const auto names = [](int numero) { return QStringLiteral("Proc%1").arg(numero); };
        QCOMPARE(coverage.neverRunLine(procedures, names),
                 QString("Jamais exécutés : 5 instructions (SINON de « SI NON toujours », la "
                         "procédure « Proc2 »)"));
        // Nothing left out: no line.
        Coverage none;
        QCOMPARE(none.neverRunLine(procedures, names), QString());
    }

    // Past its bound a recording forgets its oldest visits a block at a time, and any visit
    // kept is worked out as it was.
    void longRunForgetsItsOldestVisits()
    {
        Session s;
        build(s.main, {"A Droite"});
        ProgramNode* turn = s.main.find("A1");
        RunRecording recording(2 * RunRecording::blockVisits);
        recording.start(s.world());
        qint16 fin = 0;
        const int visits = 3 * RunRecording::blockVisits + 5;
        for (int v = 1; v <= visits; ++v) {
            recording.record(0, turn, 0);
            s.world().Actions(turn->action(), fin);
        }
        QCOMPARE(recording.first(), 2 * RunRecording::blockVisits + 1);
        QCOMPARE(recording.last(), visits);
        for (int v : {recording.first(), recording.first() + 1, visits - 1, visits})
            QCOMPARE(recording.stateAt(v).direction, qint16((1 + v - 1) % 4));
        QCOMPARE(RunStatus::forgotten(200000), QString("Étapes 1 à 200\u00A0000 oubliées"));
        QCOMPARE(RunStatus::stepOf(12, 38), QString("étape 12 sur 38"));
        QVERIFY(recording.bytes() < 3 * RunRecording::blockVisits * 20);
    }
};

int testRecording(int argc, char* argv[])
{
    TestRecording test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_recording.moc"
