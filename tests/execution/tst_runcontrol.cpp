/*
 * Checks that a run can be paused, stepped, continued and stopped, and that the status line tells
 * how it ended. RunControl stands between the interpreter and the real pump: the interpreter
 * visits through it, and it passes events and sleeps on, or holds the walk by repeating short
 * waits. It shares the world's stop flag, which buttons, bumps and the walk all go by. As a run
 * blocks its caller, the tests make their clicks from inside the pump's event hook or from a
 * timer.
 */
#include "ExecutionTests.h"
#include "Fakes.h"
#include "Interpreter.h"
#include "Procedures.h"
#include "ProgramNode.h"
#include "ProgramText.h"
#include "ProgramTree.h"
#include "QtEventPump.h"
#include "RunControl.h"
#include "RunStatus.h"
#include "World.h"

#include <QPoint>
#include <QTimer>
#include <QtTest>

namespace {

// The main program on a board of 7 rows and 10 columns, run through a RunControl over a
// pump that never sleeps, at speed 2 (50 ms a visit). The log tells the visits (node
// texts) and the state changes ("running", "paused 3", "ready") in their order.
struct Controlled {
    ScriptedRandom random;
    RecordingDialogs dialogs;
    RecordingBoard board;
    FakeSensorBoxes boxes;
    World world{random, dialogs, board, boxes};
    CountingEventPump pump;
    // The control works on the world's own flag, not on a copy, so the world has to be built
    // first; a change made directly to the flag also ends a hold.
    RunControl control{pump, world.Arret()};
    ProgramTree main;
    Procedures procedures;
    // The control takes the place that the pump has in a plain run, so every visit goes through
    // it.
    Interpreter interpreter{procedures, world, control, [] { return 2; }};
    QStringList log;

    explicit Controlled(QPoint robot = {4, 3})
    {
        procedures.add(&main);
        world.InitWindow();
        world.InitPrg({"CoinNO", "Nord", "CoinSE"});
        world.setRobot(qint16(robot.x()), qint16(robot.y()), 0);
        world.AfficherRobotTests();
        // Visits and state changes go into one list, so that their relative order can be compared
        // too.
        interpreter.onVisit = [this](qint16, ProgramNode* node) { log << node->Text(); };
        control.onChanged = [this] {
            switch (control.state()) {
            case RunState::Ready:
                log << "ready";
                break;
            case RunState::Running:
                log << "running";
                break;
            case RunState::Paused:
                log << "paused " + QString::number(control.steps());
                break;
            case RunState::Finished: // the control only holds a walk; it never says it
                log << "finished";
                break;
            }
        };
    }

    void run(bool held = false)
    {
        // With held set, the run starts paused and holds at its first visit. The call returns only
        // when the walk is over.
        control.run([this] { interpreter.Executer(0); }, held);
    }

    // As a click on the button that does it.
    void click(const QString& button)
    {
        // A name that matches no branch does nothing, so a misspelt click would show up only as a
        // wrong log.
        if (button == "pause")
            control.pause();
        else if (button == "step")
            control.step();
        else if (button == "continue")
            control.resume();
        else if (button == "stop")
            control.stop();
        else if (button == "quit") // the flag set by another hand than the buttons'
            world.Arret() = -1;
    }
};

// Turning cannot bump, and the final heading tells how many of the three nodes were carried out.
const QStringList threeTurns{"A Droite", "A Droite", "A Droite"};

} // namespace

class TestRunControl : public QObject {
    Q_OBJECT
private slots:
    void pauseStepContinue_data()
    {
        QTest::addColumn<QStringList>("program");
        QTest::addColumn<QPoint>("robot");
        QTest::addColumn<bool>("held");
        // The first click is made during the events of visit clickAt; each other one at
        // a pass of the hold, while held. clickAt 0: every click at a pass of the hold.
        QTest::addColumn<int>("clickAt");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QStringList>("log");
        // The inner pump's pauses, those of the hold left out.
        QTest::addColumn<QList<int>>("timed");
        QTest::addColumn<int>("directionAfter");
        QTest::addColumn<int>("bumps");
        const QPoint mid(4, 3);
        const QString a = "A Droite";
        // FIN is a visit like the others, which makes four pauses of 50 ms for three turns.
        QTest::newRow("no pause keeps the walk's visits and pauses")
            << threeTurns << mid << false << 0 << QStringList{}
            << QStringList{"running", a, a, a, "FIN", "ready"} << QList<int>{50, 50, 50, 50} << 3
            << 0;
        // Only visit 1 has a timed pause: a hold takes the place of the pause at visits 2, 3 and
        // 4. A step goes from one pause to the next without saying "running" in between.
        QTest::newRow("pause, two steps, continue")
            << threeTurns << mid << false << 2 << QStringList{"pause", "step", "step", "continue"}
            << QStringList{"running",  a,     a,          "paused 2", a,
                           "paused 3", "FIN", "paused 4", "running",  "ready"}
            << QList<int>{50} << 3 << 0;
        QTest::newRow("continue goes on at the slider's speed")
            << threeTurns << mid << false << 1 << QStringList{"pause", "continue"}
            << QStringList{"running", a, "paused 1", "running", a, a, "FIN", "ready"}
            << QList<int>{50, 50, 50} << 3 << 0;
        // Stop lets go of the hold, hence "running", and the node held at visit 2 is then carried
        // out: two turns, and no third visit.
        QTest::newRow("Stop while paused: the held node is still carried out")
            << threeTurns << mid << false << 2 << QStringList{"pause", "stop"}
            << QStringList{"running", a, a, "paused 2", "running", "ready"} << QList<int>{50} << 2
            << 0;
        // Visit 2 has no timed pause, because the flag raised during its events is seen before the
        // wait.
        QTest::newRow("Stop while running: no pause before the run ends")
            << threeTurns << mid << false << 2 << QStringList{"stop"}
            << QStringList{"running", a, a, "ready"} << QList<int>{50} << 2 << 0;
        // The flag is raised without the control being told, so the hold ends by reading it and no
        // "running" is logged.
        QTest::newRow("a quit while paused ends the hold")
            << threeTurns << mid << false << 1 << QStringList{"pause", "quit"}
            << QStringList{"running", a, "paused 1", "ready"} << QList<int>{} << 1 << 0;
        // "paused 0" is said before the walk begins. The first visit needs no click; the two steps
        // then lead to visits 2 and 3, and after continue only FIN has a timed pause.
        QTest::newRow("step from ready holds at the first visit")
            << threeTurns << mid << true << 0 << QStringList{"step", "step", "continue"}
            << QStringList{"paused 0", a,          "paused 1", a,     "paused 2",
                           a,          "paused 3", "running",  "FIN", "ready"}
            << QList<int>{50} << 3 << 0;
        // Step acts as pause here: visit 3 is held, while visits 1 and 2 and, after continue, FIN
        // have their 50 ms.
        QTest::newRow("step while running pauses")
            << threeTurns << mid << false << 3 << QStringList{"step", "continue"}
            << QStringList{"running", a, a, a, "paused 3", "running", "FIN", "ready"}
            << QList<int>{50, 50, 50} << 3 << 0;
        // Two of the three clicks are used. The first step carries out the move to row 0, the
        // second the one into the wall, and the run is over before a third could be made.
        QTest::newRow("stepping into the border bumps as a run does")
            << QStringList{"Avancer", "Avancer", "A Droite"} << QPoint(4, 1) << true << 0
            << QStringList{"step", "step", "step"}
            << QStringList{"paused 0", "Avancer", "paused 1", "Avancer", "paused 2", "ready"}
            << QList<int>{} << 0 << 1;
        // No visit means no place to hold, so the run returns without waiting for a click.
        QTest::newRow("an empty program held returns at once")
            << QStringList{} << mid << true << 0 << QStringList{}
            << QStringList{"paused 0", "ready"} << QList<int>{} << 0 << 0;
    }
    void pauseStepContinue()
    {
        QFETCH(QStringList, program);
        QFETCH(QPoint, robot);
        QFETCH(bool, held);
        QFETCH(int, clickAt);
        QFETCH(QStringList, clicks);
        QFETCH(QStringList, log);
        QFETCH(QList<int>, timed);
        QFETCH(int, directionAfter);
        QFETCH(int, bumps);
        Controlled c(robot);
        build(c.main, program);
        // The interpreter processes events once a visit, right after reporting it; any
        // other pass is one of the hold.
        int visits = 0;
        int reported = 0;
        int holdPasses = 0;
        // Keeps a copy of the logging hook, since the next statement replaces it and the new one
        // has to call it.
        auto report = c.interpreter.onVisit;
        c.interpreter.onVisit = [&](qint16 numero, ProgramNode* node) {
            ++reported;
            report(numero, node);
        };
        c.pump.onProcess = [&] {
            // A report not yet matched by a pass means that this pass belongs to the visit itself.
            // After the second report, for example, the first pass raises visits to 2 and further
            // ones are the hold's.
            if (visits < reported) {
                ++visits;
                // The count is at least 1 here, so a clickAt of 0 leaves all the clicks to the
                // hold.
                if (visits == clickAt && !clicks.isEmpty())
                    c.click(clicks.takeFirst());
                return;
            }
            if (++holdPasses > 1000) { // a hold nothing ends: fail instead of hanging
                c.control.stop();
                return;
            }
            // One click a pass, so that the walk can react to a click before the next is made.
            if (!clicks.isEmpty())
                c.click(clicks.takeFirst());
        };
        c.run(held);
        QCOMPARE(c.log, log);
        QCOMPARE(c.control.steps(), reported);
        QCOMPARE(c.control.state(), RunState::Ready);
        // Each pass of the hold is one event processing and one short wait.
        QCOMPARE(c.pump.processed, reported + holdPasses);
        QCOMPARE(c.pump.sleeps.count(RunControl::holdWaitMs), holdPasses);
        QList<int> others = c.pump.sleeps;
        // Telling the two sorts of wait apart by length works as long as holdWaitMs differs from
        // the 50 ms of a visit at speed 2.
        others.removeAll(RunControl::holdWaitMs);
        QCOMPARE(others, timed);
        QCOMPARE(int(c.world.Direction()), directionAfter);
        QCOMPARE(c.dialogs.messages.size(), bumps);
    }

    void secondRunRefused()
    {
        Controlled c;
        build(c.main, threeTurns);
        // Starts as true, so that a false can only come from a refused call. The attempt is
        // repeated at each visit, and the walk under way still makes its three turns.
        bool inner = true;
        c.pump.onProcess = [&] { inner = c.control.run([] { QFAIL("a run inside a run"); }); };
        c.run();
        QVERIFY(!inner);
        QCOMPARE(c.world.Direction(), 3);
    }

    // The calls the inner pump says would do nothing are left out, the visits still
    // counted; a wait drops what is left of them, so the call after it reaches the pump.
    void idleCallsLeftOut()
    {
        struct IdlePump final : EventPump {
            QList<int> reached;
            // Points at the loop counter declared after the pump, so that each call reaching the
            // pump can be noted with its visit number.
            int* visit = nullptr;
            void processEvents() override { reached << *visit; }
            void sleep(int) override {}
            int takeIdleCalls() override { return 3; }
        } pump;
        int visit = 0;
        pump.visit = &visit;
        qint16 arret = 0;
        RunControl control(pump, arret);
        control.run([&] {
            for (visit = 1; visit <= 9; ++visit)
                control.visit(visit == 6 ? 25 : 0);
        });
        // Call 1 reaches the pump and leaves out 2, 3 and 4; call 5 reaches it and would leave out
        // 6, 7 and 8, but the wait at 6 drops the rest, so 7 gets through and covers 8 and 9.
        QCOMPARE(pump.reached, (QList<int>{1, 5, 7}));
        QCOMPARE(control.steps(), 9);
    }

    void buttonsOutsideARunDoNothing()
    {
        Controlled c;
        build(c.main, threeTurns);
        for (const char* button : {"pause", "step", "continue", "stop"})
            c.click(button);
        // A Stop outside a run must not leave the flag raised, or the next run would end too
        // early; the full run below confirms it.
        QCOMPARE(c.world.Arret(), 0);
        QCOMPARE(c.control.state(), RunState::Ready);
        QVERIFY(c.log.isEmpty());
        c.run();
        QCOMPARE(c.log,
                 (QStringList{"running", "A Droite", "A Droite", "A Droite", "FIN", "ready"}));
    }

    // Through the real pump, at speed 10 (250 ms a visit). A frame after the Stop, the run
    // has returned: the wait was cut, not waited out.
    void stopCutsTheWait_data()
    {
        QTest::addColumn<bool>("held");
        QTest::newRow("during the timed pause") << false;
        QTest::newRow("while held") << true;
    }
    void stopCutsTheWait()
    {
        QFETCH(bool, held);
        ScriptedRandom random;
        RecordingDialogs dialogs;
        RecordingBoard board;
        FakeSensorBoxes boxes;
        World world(random, dialogs, board, boxes);
        world.InitWindow();
        world.InitPrg({"CoinNO", "Nord", "CoinSE"});
        QtEventPump qt;
        RunControl control(qt, world.Arret());
        ProgramTree main;
        build(main, threeTurns);
        Procedures procedures;
        procedures.add(&main);
        // Speed 10 makes the pause long enough for the 20 ms timer to fire well inside it.
        Interpreter interpreter(procedures, world, control, [] { return 10; });
        int visits = 0;
        interpreter.onVisit = [&visits](qint16, ProgramNode*) { ++visits; };

        QStringList events;
        // Set before the run because the run blocks; the timer is delivered by the pump's own
        // event handling during the wait.
        QTimer::singleShot(20, [&] {
            events << "stop";
            control.stop();
            QTimer::singleShot(16, Qt::PreciseTimer, [&events] { events << "a frame later"; });
        });
        control.run([&] { interpreter.Executer(0); }, held);
        events << "returned";
        // The second timer may still be pending once the run has returned, so this keeps handling
        // events until it has fired.
        QTRY_COMPARE(events.size(), 3);
        QCOMPARE(events, (QStringList{"stop", "returned", "a frame later"}));
        // The first node was visited and, though stopped during its wait, still carried out: one
        // turn.
        QCOMPARE(visits, 1);
        QCOMPARE(world.Direction(), 1);
    }

    void statusAtTheEnd_data()
    {
        QTest::addColumn<QStringList>("program");
        QTest::addColumn<QPoint>("robot");
        QTest::addColumn<int>("stopAt"); // during that visit's events; 0: no Stop
        QTest::addColumn<QString>("status");
        const QPoint mid(4, 3);
        // From the middle the robot faces no wall and does not move, so this loop ends only by a
        // Stop.
        const QStringList spin{"TQ NON Devant Mur", "  FIN TQ"};
        // A step is a visit, FIN's included; a run that reached FIN says how far the robot
        // went; 0 and 1 take the singular.
        QTest::newRow("FIN") << QStringList{"A Droite", "A Droite"} << mid << 0
                             << QString("Terminé en 3 étapes — le robot n'a pas avancé");
        QTest::newRow("one case")
            << QStringList{"Avancer"} << mid << 0
            << QString("Terminé en 2 étapes — le robot a avancé de 1 case");
        // Four actions and FIN make five steps, while the turn adds no case: three moves.
        QTest::newRow("cases") << QStringList{"Avancer", "A Droite", "Avancer", "Avancer"} << mid
                               << 0
                               << QString("Terminé en 5 étapes — le robot a avancé de 3 cases");
        QTest::newRow("empty program") << QStringList{} << mid << 0
                                  << QString("Terminé en 0 étape — le robot n'a pas avancé");
        QTest::newRow("Stop") << spin << mid << 21 << QString("Arrêté après 21 étapes");
        QTest::newRow("bump at once")
            << QStringList{"Avancer"} << QPoint(4, 0) << 0 << QString("Boum le mur après 1 étape");
        QTest::newRow("bump later") << QStringList{"Avancer", "Avancer"} << QPoint(4, 1) << 0
                                    << QString("Boum le mur après 2 étapes");
        // The Stop comes during the events of visit 2, before its node is carried out; that node
        // then bumps, and the bump takes precedence in the status.
        QTest::newRow("Stop during the visit that bumps")
            << QStringList{"Avancer", "Avancer"} << QPoint(4, 1) << 2
            << QString("Boum le mur après 2 étapes");
        // Both turns are made, yet the run counts as stopped because FIN was not reached.
        QTest::newRow("Stop at the last visit")
            << QStringList{"A Droite", "A Droite"} << mid << 2 << QString("Arrêté après 2 étapes");
    }
    void statusAtTheEnd()
    {
        QFETCH(QStringList, program);
        QFETCH(QPoint, robot);
        QFETCH(int, stopAt);
        QFETCH(QString, status);
        Controlled c(robot);
        build(c.main, program);
        c.pump.onProcess = [&] {
            // A pass is counted before this hook is called, so a stopAt of 0 matches none.
            if (c.pump.processed == stopAt)
                c.control.stop();
        };
        // With neither a stop nor a bump recorded, the ending reads as finished even before a run.
        QCOMPARE(RunStatus::endingOf(c.world), RunEnding::Finished);
        c.run();
        // The ending is read from the world after the run. The state is given by hand, since the
        // control itself goes back to Ready.
        QCOMPARE(RunStatus::of(RunState::Finished, c.world, c.control.steps()), status);
    }

    void statusDuringARun()
    {
        QCOMPARE(RunStatus::ready(), QString::fromUtf8("Pr\u00eat"));
        QCOMPARE(RunStatus::running(), QString::fromUtf8("En cours\u2026"));
        QCOMPARE(RunStatus::paused(12), QString::fromUtf8("En pause \u2014 étape 12"));
    }

    // While the bump's box is up, the status can already say so.
    void bumpToldBeforeItsBox()
    {
        Controlled c({4, 1});
        build(c.main, {"Avancer", "Avancer"});
        QStringList seen;
        // Called before the message is shown, hence "0 boxes". The visit that bumps has already
        // been counted, so the steps read 2.
        c.world.onBump = [&] {
            seen << QStringLiteral("%1 boxes, %2")
                        .arg(c.dialogs.messages.size())
                        .arg(RunStatus::ended(RunEnding::Bumped, c.control.steps()));
        };
        c.run();
        QCOMPARE(seen, QStringList{"0 boxes, Boum le mur après 2 étapes"});
        QCOMPARE(c.dialogs.messages.size(), 1);
    }

    void newBoardForgetsTheBump()
    {
        Controlled c({4, 0});
        build(c.main, {"Avancer"});
        c.run();
        QCOMPARE(RunStatus::endingOf(c.world), RunEnding::Bumped);
        // Sets up a new board in the same world, after which the bump of the last run must no
        // longer show.
        c.world.InitWindow();
        c.world.ClearWindow();
        c.world.InitPrg({"CoinSE", "Nord", "CoinNO"});
        QCOMPARE(RunStatus::endingOf(c.world), RunEnding::Finished);
        c.run();
        QCOMPARE(RunStatus::endingOf(c.world), RunEnding::Finished);
        // One move from the south-east corner and FIN. Steps start again from zero with each run;
        // otherwise the single step of the first run would make this 3.
        QCOMPARE(c.control.steps(), 2);
    }
};

int testRunControl(int argc, char* argv[])
{
    TestRunControl test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_runcontrol.moc"
