/*
 * Checks how a program tree is carried out, from the truth of one condition to whole runs with
 * loops, calls, bumps and Stop. Conditions and their sentences are tested alone on fake sensor
 * boxes. The walks build a tree from indented text, start it with Executer and compare the list of
 * nodes visited, then the robot's place and heading. The stop flag belongs to the world: a bump or
 * a callback of the event pump sets it, and the walk ends at its next visit, inside a procedure as
 * well as in the main program. Speeds, random numbers and messages go through fakes, which makes
 * the outcomes repeatable.
 */
#include "ConditionSentence.h"
#include "Conditions.h"
#include "ExecutionTests.h"
#include "Fakes.h"
#include "Interpreter.h"
#include "NomsActions.h"
#include "Procedures.h"
#include "ProgramText.h"
#include "ProgramTree.h"
#include "World.h"

#include <QPoint>
#include <QtTest>

namespace {

// A board of 7 rows and 10 columns, the treasure in its south-east corner, and the main
// program, procedure 1 and procedure 2, all empty.
struct Run {
    ScriptedRandom random;
    RecordingDialogs dialogs;
    RecordingBoard board;
    FakeSensorBoxes boxes;
    World world{random, dialogs, board, boxes};
    CountingEventPump pump;
    ProgramTree main;
    ProgramTree p1;
    ProgramTree p2;
    Procedures procedures;
    int speed = 2;
    // The speed is passed as a function that reads the member at the time of the call, so a later
    // change of speed reaches the interpreter.
    Interpreter interpreter{procedures, world, pump, [this] { return speed; }};
    // "text" for a node of the main program, "n:text" for one of procedure n.
    QStringList visits;

    Run(QPoint robot = {4, 3}, int direction = 0)
    {
        // The order of adding gives the numbers used by Executer and by calls: 0 for the main
        // program, then 1 and 2.
        procedures.add(&main);
        procedures.add(&p1);
        procedures.add(&p2);
        world.InitWindow();
        // Gives the starting corner, the heading and the treasure's corner. The robot's part is
        // overridden by setRobot() just below; the treasure stays in the south-east, at (9, 6).
        world.InitPrg({"CoinNO", "Nord", "CoinSE"});
        world.setRobot(qint16(robot.x()), qint16(robot.y()), qint16(direction));
        // Has to follow setRobot(): a program may begin with a SI or TQ, whose condition is read
        // from the boxes before any action has moved the robot.
        world.AfficherRobotTests();
        // Number 0 adds no prefix, so the list tells a step of the main program, "A Droite", from
        // the same step in procedure 2, "2:A Droite".
        interpreter.onVisit = [this](qint16 numero, ProgramNode* node) {
            visits << (numero ? QString::number(numero) + ":" : QString()) + node->Text();
        };
    }

    // As a click on "Stop" handled during the given visit's events.
    void stopAt(int visit)
    {
        pump.onProcess = [this, visit] {
            // Arret() gives access to the flag itself, so assigning to it raises the stop; -1 is
            // also the value found there after a bump.
            if (pump.processed == visit)
                world.Arret() = -1;
        };
    }

    QPoint robot() const { return {world.XRobot(), world.YRobot()}; }
};

} // namespace

class TestExecution : public QObject {
    Q_OBJECT
private slots:
    // Truth is -1 for true and 0 for false. Many rows set the boxes against the expected answer,
    // ticking the other sensors for instance, so that reading the wrong box fails.
    void conditions_data()
    {
        QTest::addColumn<QString>("test");
        // The boxes DevantMur, DevantMarque, SurMarque, DevantTresor.
        QTest::addColumn<QList<int>>("boxes");
        QTest::addColumn<int>("truth");
        const QList<int> none{0, 0, 0, 0}, all{1, 1, 1, 1};
        QTest::newRow("Devant Mur ticked") << "Devant Mur" << QList<int>{1, 0, 0, 0} << -1;
        QTest::newRow("Devant Mur alone clear") << "Devant Mur" << QList<int>{0, 1, 1, 1} << 0;
        QTest::newRow("Devant Marque") << "Devant Marque" << QList<int>{0, 1, 0, 0} << -1;
        QTest::newRow("Devant Marque clear") << "Devant Marque" << QList<int>{1, 0, 1, 1} << 0;
        QTest::newRow("Sur Marque") << "Sur Marque" << QList<int>{0, 0, 1, 0} << -1;
        QTest::newRow("Sur Marque clear") << "Sur Marque" << QList<int>{1, 1, 0, 1} << 0;
        QTest::newRow("Devant Tresor") << "Devant Tresor" << QList<int>{0, 0, 0, 1} << -1;
        QTest::newRow("Devant Tresor clear") << "Devant Tresor" << QList<int>{1, 1, 1, 0} << 0;
        QTest::newRow("any non-zero value is ticked")
            << "Sur Marque" << QList<int>{0, 0, 2, 0} << -1;
        QTest::newRow("NON, box clear") << "NON Devant Mur" << none << -1;
        QTest::newRow("NON, box ticked") << "NON Devant Mur" << all << 0;
        // Sensor names are matched with their capitals, so "Devant mur" is no sensor and stays
        // false even with the four boxes ticked.
        QTest::newRow("unknown test") << "Devant mur" << all << 0;
        // The unknown name counts as false, and NON turns that into true.
        QTest::newRow("NON unknown test") << "NON Devant mur" << all << -1;
        QTest::newRow("empty text") << "" << all << 0;
        // What follows the first NON is "NON Sur Marque", which is no sensor name and so is false;
        // the first NON makes it true. The result is the same with the box ticked or clear, as the
        // next row shows.
        QTest::newRow("NON NON, ticked") << "NON NON Sur Marque" << all << -1;
        QTest::newRow("NON NON, clear") << "NON NON Sur Marque" << none << -1;
        // With the box clear, "NON Sur Marque" is true. The same answer here shows that the text
        // in front of NON is dropped and does not make the test unknown.
        QTest::newRow("before NON ignored") << "xx NON Sur Marque" << none << -1;
        QTest::newRow("ET both") << "Sur Marque ET Devant Mur" << QList<int>{1, 0, 1, 0} << -1;
        QTest::newRow("ET one") << "Sur Marque ET Devant Mur" << QList<int>{0, 0, 1, 0} << 0;
        QTest::newRow("ET with NON")
            << "NON Devant Mur ET Devant Marque" << QList<int>{0, 1, 0, 0} << -1;
        QTest::newRow("OU one") << "Devant Tresor OU NON Sur Marque" << all << -1;
        QTest::newRow("OU neither")
            << "Devant Tresor OU NON Sur Marque" << QList<int>{0, 0, 1, 0} << 0;
        // Split at ET, the right side is "Devant Mur OU Devant Tresor". It is not split again,
        // matches no sensor and is false, so the whole is false with the four boxes ticked.
        QTest::newRow("ET then OU split once")
            << "Sur Marque ET Devant Mur OU Devant Tresor" << all << 0;
        // Splitting at ET leaves "Sur Marque OU Devant Mur" on the left, which is no sensor, hence
        // false. Splitting at OU first would have given true, as Sur Marque is ticked.
        QTest::newRow("ET looked for before OU")
            << "Sur Marque OU Devant Mur ET Devant Tresor" << all << 0;
        // Only the first OU splits. The right side, "Devant Mur OU Devant Tresor", is an unknown
        // name, so the ticked Devant Tresor does not count.
        QTest::newRow("OU then OU split once")
            << "Sur Marque OU Devant Mur OU Devant Tresor" << QList<int>{0, 0, 0, 1} << 0;
        QTest::newRow("lower case et is no operator") << "Sur Marque et Devant Mur" << all << 0;
    }
    void conditions()
    {
        QFETCH(QString, test);
        QFETCH(QList<int>, boxes);
        QFETCH(int, truth);
        // Translates the columns of the table to the sensor numbers: boxes[i] goes to the place of
        // order[i], whatever values the Sensors constants have.
        const int order[] = {Sensors::DevantMur, Sensors::DevantMarque, Sensors::SurMarque,
                             Sensors::DevantTresor};
        FakeSensorBoxes fake;
        for (int i = 0; i < 4; ++i)
            fake.values[size_t(order[i])] = boxes[i];
        const Conditions conditions(fake);
        QCOMPARE(int(conditions.Formule(test)), truth);
        // Evaluating a condition must only read the boxes, so they are read back and compared with
        // what was put in.
        QList<int> after;
        for (int sensor : order)
            after << fake.value(sensor);
        QCOMPARE(after, boxes);
    }

    // The turn is 0 for a SI and counts from 1 for a TQ. The expected sentence gives the truth,
    // what a loop does next, and a reason where the value alone does not explain itself.
    void conditionSentences_data()
    {
        QTest::addColumn<QString>("block");
        // The boxes DevantMur, DevantMarque, SurMarque, DevantTresor.
        QTest::addColumn<QList<int>>("boxes");
        QTest::addColumn<int>("turn");
        QTest::addColumn<QString>("sentence");
        const QList<int> none{0, 0, 0, 0}, all{1, 1, 1, 1}, wall{1, 0, 0, 0};
        // No reason follows here: with a single sensor and no NON, "vrai" already says what the
        // box holds.
        QTest::newRow("a sensor alone") << "SI Devant Mur" << wall << 0 << "SI Devant Mur : vrai.";
        QTest::newRow("NON") << "SI NON Devant Mur" << wall << 0
                             << "SI NON Devant Mur : faux, car Devant Mur est vrai "
                                "(donc NON Devant Mur est faux).";
        // Only the side that makes ET false is named: Devant Marque is true here and plays no part
        // in the result.
        QTest::newRow("ET false names the false side")
            << "SI NON Devant Mur ET Devant Marque" << QList<int>{1, 1, 0, 0} << 0
            << "SI NON Devant Mur ET Devant Marque : faux, car Devant Mur est vrai "
               "(donc NON Devant Mur est faux).";
        QTest::newRow("ET false on both sides")
            << "SI Sur Marque ET Devant Tresor" << none << 0
            << "SI Sur Marque ET Devant Tresor : faux, car Sur Marque est faux et "
               "Devant Tresor est faux.";
        QTest::newRow("ET true names both")
            << "SI NON Devant Mur ET Devant Marque" << QList<int>{0, 1, 0, 0} << 0
            << "SI NON Devant Mur ET Devant Marque : vrai, car Devant Mur est faux "
               "(donc NON Devant Mur est vrai) et Devant Marque est vrai.";
        // Both boxes Sur Marque and Devant Tresor are ticked, so NON Sur Marque is false and the
        // reason names just the true side.
        QTest::newRow("OU true names the true side")
            << "SI Devant Tresor OU NON Sur Marque" << QList<int>{0, 0, 1, 1} << 0
            << "SI Devant Tresor OU NON Sur Marque : vrai, car Devant Tresor est vrai.";
        QTest::newRow("OU false names both")
            << "SI Devant Tresor OU NON Sur Marque" << QList<int>{0, 0, 1, 0} << 0
            << "SI Devant Tresor OU NON Sur Marque : faux, car Devant Tresor est faux et "
               "Sur Marque est vrai (donc NON Sur Marque est faux).";
        QTest::newRow("unknown test")
            << "SI devant mur" << all << 0
            << "SI devant mur : faux, car « devant mur » n'est pas un capteur : toujours faux.";
        QTest::newRow("NON unknown test")
            << "SI NON devant mur" << all << 0
            << "SI NON devant mur : vrai, car « devant mur » n'est pas un capteur : toujours "
               "faux (donc NON devant mur est vrai).";
        QTest::newRow("mixed: ET then OU is split once")
            << "SI Sur Marque ET Devant Mur OU Devant Tresor" << all << 0
            << "SI Sur Marque ET Devant Mur OU Devant Tresor : faux, car « Devant Mur OU "
               "Devant Tresor » n'est pas un capteur : toujours faux.";
        // The sentence follows the evaluation literally: the text after the first NON is quoted as
        // an unknown name, instead of the two NON cancelling out.
        QTest::newRow("NON NON is no sensor")
            << "SI NON NON Sur Marque" << all << 0
            << "SI NON NON Sur Marque : vrai, car « NON Sur Marque » n'est pas un capteur : "
               "toujours faux (donc NON NON Sur Marque est vrai).";
        // From the second turn on, a true test reads "on continue"; on the first it reads "on
        // entre dans la boucle". The two false cases differ likewise, between leaving the loop and
        // not entering it.
        QTest::newRow("TQ going on") << "TQ NON Devant Mur" << none << 4
                                     << "TQ NON Devant Mur, 4e tour : vrai, on continue.";
        QTest::newRow("TQ entered") << "TQ NON Devant Mur" << none << 1
                                    << "TQ NON Devant Mur, 1er tour : vrai, on entre dans la "
                                       "boucle.";
        QTest::newRow("TQ leaving says why")
            << "TQ NON Devant Mur" << wall << 5
            << "TQ NON Devant Mur, 5e tour : faux, on sort de la boucle, car Devant Mur est "
               "vrai (donc NON Devant Mur est faux).";
        QTest::newRow("TQ never entered")
            << "TQ Sur Marque" << none << 1
            << "TQ Sur Marque, 1er tour : faux, on n'entre pas dans la boucle.";
        // Text that starts neither a SI nor a TQ gives an empty sentence, which the test uses to
        // skip its second comparison.
        QTest::newRow("no block") << "Avancer" << all << 0 << "";
    }
    void conditionSentences()
    {
        QFETCH(QString, block);
        QFETCH(QList<int>, boxes);
        QFETCH(int, turn);
        QFETCH(QString, sentence);
        const int order[] = {Sensors::DevantMur, Sensors::DevantMarque, Sensors::SurMarque,
                             Sensors::DevantTresor};
        FakeSensorBoxes fake;
        for (int i = 0; i < 4; ++i)
            fake.values[size_t(order[i])] = boxes[i];
        // The sentence is built from the row's whole text, while Formule takes the bare condition.
        // The mid(3) further down drops "SI " or "TQ ", both three characters long.
        QCOMPARE(ConditionSentence::of(block, fake, turn), sentence);
        // The value shown beside the row is the walk's own.
        if (!sentence.isEmpty())
            QCOMPARE(ConditionSentence::value(block, fake),
                     ConditionSentence::truth(Conditions(fake).Formule(block.mid(3)) != 0));
    }

    // A loop counts its turns from 1 at each entry, an inner loop afresh at each outer turn.
    void loopTurns()
    {
        // From row 2 heading north, the outer test holds at rows 2 and 1 and fails at row 0, hence
        // Dev1 to Dev3. On each new cell the inner loop runs once to put down a mark, and its
        // second test ends it.
        Run r(QPoint(4, 2), 0);
        build(r.main, {"TQ NON Devant Mur", "  TQ NON Sur Marque", "    Deposer Marque",
                       "    FIN TQ", "  Avancer", "  FIN TQ"});
        QStringList turns;
        // Replaces the recording set up by Run, so r.visits stays empty here. The turn is read
        // during the visit, while visiting() still describes this node.
        r.interpreter.onVisit = [&](qint16, ProgramNode* node) {
            if (node->Text().startsWith("TQ "))
                turns << node->Text().mid(7, 3) + QString::number(r.interpreter.visiting().turn);
        };
        r.interpreter.Executer(0);
        QCOMPARE(turns, (QStringList{"Dev1", "Sur1", "Sur2", "Dev2", "Sur1", "Sur2", "Dev3"}));
    }

    // Indentation gives the nesting, and a prefix in brackets sets a node's key, which decides its
    // kind whatever its text. The visits expected include the closing rows such as FIN TQ and FIN,
    // since the walk stops at those too.
    void walk_data()
    {
        QTest::addColumn<QStringList>("program");
        QTest::addColumn<QPoint>("robot");
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("stopAt"); // 0: no Stop
        QTest::addColumn<QStringList>("visits");
        QTest::addColumn<QPoint>("robotAfter");
        QTest::addColumn<int>("directionAfter");
        QTest::addColumn<int>("bumps");
        // The robot stands at (4, 3) heading north unless said otherwise; the board has
        // 7 rows and 10 columns.
        const QPoint mid(4, 3), top(4, 0);
        const QStringList si{"SI Devant Mur", "  ALORS",     "    A Droite",
                             "  SINON",       "    Avancer", "  FIN SI"};
        QTest::newRow("one Avancer") << QStringList{"Avancer"} << mid << 0 << 0
                                     << QStringList{"Avancer", "FIN"} << QPoint(4, 2) << 0 << 0;
        // After the last step of ALORS the walk visits SINON, which leads to FIN SI without
        // running the other branch. ALORS itself is not visited.
        QTest::newRow("SI facing the border")
            << si << top << 0 << 0
            << QStringList{"SI Devant Mur", "A Droite", "SINON", "FIN SI", "FIN"} << top << 1 << 0;
        // When the test is false the walk goes straight to the first step under SINON, so neither
        // ALORS nor SINON appears in the list.
        QTest::newRow("SI not facing the border")
            << si << mid << 0 << 0 << QStringList{"SI Devant Mur", "Avancer", "FIN SI", "FIN"}
            << QPoint(4, 2) << 0 << 0;
        // An empty branch leads from the SI directly to FIN SI, again without a visit to SINON.
        QTest::newRow("SI true, empty ALORS")
            << QStringList{"SI NON Devant Mur", "  ALORS",  "  SINON",
                           "    Avancer",       "  FIN SI", "A Droite"}
            << mid << 0 << 0 << QStringList{"SI NON Devant Mur", "FIN SI", "A Droite", "FIN"} << mid
            << 1 << 0;
        QTest::newRow("SI false, empty SINON")
            << QStringList{"SI Devant Mur", "  ALORS",  "    Avancer",
                           "  SINON",       "  FIN SI", "A Droite"}
            << mid << 0 << 0 << QStringList{"SI Devant Mur", "FIN SI", "A Droite", "FIN"} << mid
            << 1 << 0;
        // The inner block ends the outer ALORS, so after the inner FIN SI comes the outer SINON,
        // then the outer FIN SI. Two right turns in all bring the heading from 0 to 2.
        QTest::newRow("nested SI continues at the outer SINON, then FIN SI")
            << QStringList{"SI NON Sur Marque", "  ALORS",          "    SI NON Devant Mur",
                           "      ALORS",       "        A Droite", "      SINON",
                           "      FIN SI",      "  SINON",          "    Avancer",
                           "  FIN SI",          "A Droite"}
            << mid << 0 << 0
            << QStringList{"SI NON Sur Marque",
                           "SI NON Devant Mur",
                           "A Droite",
                           "SINON",
                           "FIN SI",
                           "SINON",
                           "FIN SI",
                           "A Droite",
                           "FIN"}
            << mid << 2 << 0;
        QTest::newRow("TQ false at first is skipped")
            << QStringList{"TQ Devant Mur", "  Avancer", "  FIN TQ", "A Droite"} << mid << 0 << 0
            << QStringList{"TQ Devant Mur", "A Droite", "FIN"} << mid << 1 << 0;
        // Nothing follows the loop at its level, so the walk has to climb out of it to reach FIN.
        QTest::newRow("TQ false, last of its level")
            << QStringList{"TQ Devant Mur", "  Avancer", "  FIN TQ"} << mid << 0 << 0
            << QStringList{"TQ Devant Mur", "FIN"} << mid << 0 << 0;
        // Two passes take the robot from row 2 to row 0, three visits each; the third test is
        // false and leads to FIN, eight visits in all.
        QTest::newRow("TQ runs its body until false")
            << QStringList{"TQ NON Devant Mur", "  Avancer", "  FIN TQ"} << QPoint(4, 2) << 0 << 0
            << QStringList{"TQ NON Devant Mur", "Avancer", "FIN TQ",
                           "TQ NON Devant Mur", "Avancer", "FIN TQ",
                           "TQ NON Devant Mur", "FIN"}
            << top << 0 << 0;
        // The condition stays true as the robot does not move, so the loop is ended by the Stop
        // raised at the fifth visit, which falls on the TQ row.
        QTest::newRow("TQ with empty body spins until Stop")
            << QStringList{"TQ NON Devant Mur", "  FIN TQ"} << mid << 0 << 5
            << QStringList{"TQ NON Devant Mur", "FIN TQ", "TQ NON Devant Mur", "FIN TQ",
                           "TQ NON Devant Mur"}
            << mid << 0 << 0;
        QTest::newRow("Stop: the current node is still carried out")
            << QStringList{"A Droite", "A Droite", "A Droite"} << mid << 0 << 2
            << QStringList{"A Droite", "A Droite"} << mid << 2 << 0;
        // The robot stays at the border and one message is shown. The bump raises the stop, so the
        // "A Droite" that follows is not reached.
        QTest::newRow("bump ends the run at the next visit")
            << QStringList{"Avancer", "A Droite"} << top << 0 << 0 << QStringList{"Avancer"} << top
            << 0 << 1;
        // An unknown step does nothing and the walk stays on it, visiting it again until Stop. The
        // following "A Droite" is not reached.
        QTest::newRow("unknown text spins until Stop")
            << QStringList{"[E9] Inconnu", "A Droite"} << mid << 0 << 4
            << QStringList{"Inconnu", "Inconnu", "Inconnu", "Inconnu"} << mid << 0 << 0;
        QTest::newRow("ALORS visited spins until Stop")
            << QStringList{"[D9] ALORS"} << mid << 0 << 3 << QStringList{"ALORS", "ALORS", "ALORS"}
            << mid << 0 << 0;
        // FIN TQ goes back to its parent, normally the TQ. Placed directly in the program its
        // parent is DEBUT, which has nothing to carry out and is visited again until Stop.
        QTest::newRow("FIN TQ out of a loop leads to DEBUT, which spins")
            << QStringList{"FIN TQ"} << mid << 0 << 3 << QStringList{"FIN TQ", "DEBUT", "DEBUT"}
            << mid << 0 << 0;
        // The first FIN is an action by its key, so it does not end the program; the heading of 1
        // shows that "A Droite" ran after it.
        QTest::newRow("an action keeps its kind whatever its text")
            << QStringList{"[A9] FIN", "A Droite"} << mid << 0 << 0
            << QStringList{"FIN", "A Droite", "FIN"} << mid << 1 << 0;
        // Without its ALORS, SINON and FIN SI rows the block offers no way on, so the walk ends
        // there instead of passing to "A Droite". The two rows after this one check the same for a
        // false SI and for a TQ.
        QTest::newRow("SI that lost its blocks ends the walk")
            << QStringList{"SI NON Devant Mur", "A Droite"} << mid << 0 << 0
            << QStringList{"SI NON Devant Mur"} << mid << 0 << 0;
        QTest::newRow("SI false that lost its blocks ends the walk")
            << QStringList{"SI Devant Mur", "A Droite"} << mid << 0 << 0
            << QStringList{"SI Devant Mur"} << mid << 0 << 0;
        QTest::newRow("TQ that lost its FIN TQ ends the walk")
            << QStringList{"TQ NON Devant Mur", "A Droite"} << mid << 0 << 0
            << QStringList{"TQ NON Devant Mur"} << mid << 0 << 0;
    }
    void walk()
    {
        QFETCH(QStringList, program);
        QFETCH(QPoint, robot);
        QFETCH(int, direction);
        QFETCH(int, stopAt);
        QFETCH(QStringList, visits);
        QFETCH(QPoint, robotAfter);
        QFETCH(int, directionAfter);
        QFETCH(int, bumps);
        Run r(robot, direction);
        build(r.main, program);
        if (stopAt)
            r.stopAt(stopAt);
        r.interpreter.Executer(0);
        QCOMPARE(r.visits, visits);
        // Each visit processes events once and sleeps once. At the Run's speed of 2 the pause is
        // 50, that is 25 for each step of the slider.
        QCOMPARE(r.pump.processed, visits.size());
        QCOMPARE(r.pump.sleeps, QList<int>(visits.size(), 50));
        QCOMPARE(r.robot(), robotAfter);
        QCOMPARE(r.world.Direction(), directionAfter);
        QCOMPARE(r.dialogs.messages.size(), bumps);
    }

    void emptyProgramReturnsAtOnce()
    {
        Run r;
        // A copy, not a reference, so the comparison at the end shows whether the run drew
        // anything on the board.
        const auto cells = r.board.cells;
        r.interpreter.Executer(0);
        QVERIFY(r.visits.isEmpty());
        QCOMPARE(r.pump.processed, 0);
        QVERIFY(r.pump.sleeps.isEmpty());
        QCOMPARE(r.board.cells, cells);
    }

    // In "[P2|7]" the number after P selects the procedure. The call is one visit of the caller,
    // then come the visits of procedure 2 up to its own FIN, and the caller goes on with the node
    // after the call.
    void callRunsProcedureThenContinues_data()
    {
        QTest::addColumn<QStringList>("program");
        QTest::addColumn<QStringList>("visits");
        QTest::newRow("call then more")
            << QStringList{"[P2|7] Deux", "A Droite"}
            << QStringList{"Deux", "2:A Droite", "2:A Droite", "2:FIN", "A Droite", "FIN"};
        QTest::newRow("call last of its level")
            << QStringList{"A Droite", "[P2|7] Deux"}
            << QStringList{"A Droite", "Deux", "2:A Droite", "2:A Droite", "2:FIN", "FIN"};
        // The two turns inside procedure 2 make Devant Tresor true, so the loop test that follows
        // FIN TQ is false and the loop runs a single time.
        QTest::newRow("call inside a loop body")
            << QStringList{"TQ NON Devant Tresor", "  [P2|7] Deux", "  FIN TQ"}
            << QStringList{"TQ NON Devant Tresor", "Deux",  "2:A Droite",
                           "2:A Droite",           "2:FIN", "FIN TQ",
                           "TQ NON Devant Tresor", "FIN"};
        QTest::newRow("a call keeps its kind whatever its name")
            << QStringList{"[P2|7] FIN", "A Droite"}
            << QStringList{"FIN", "2:A Droite", "2:A Droite", "2:FIN", "A Droite", "FIN"};
    }
    void callRunsProcedureThenContinues()
    {
        QFETCH(QStringList, program);
        QFETCH(QStringList, visits);
        // From (9, 5) heading north, two right turns make the robot face the treasure.
        Run r({9, 5}, 0);
        build(r.main, program);
        // Procedure 1 would move the robot, so its unchanged place at the end confirms that
        // procedure 2 was the one called.
        build(r.p1, {"Avancer"});
        build(r.p2, {"A Droite", "A Droite"});
        r.interpreter.Executer(0);
        QCOMPARE(r.visits, visits);
        QCOMPARE(r.pump.processed, visits.size());
        QCOMPARE(r.robot(), QPoint(9, 5));
    }

    void callToNoProcedureIsSkipped()
    {
        Run r;
        // None of the three calls names an existing procedure: 5 is beyond the last, 65536 would
        // become 0, the main program itself, if cut to 16 bits, and "x" is no number. Each call is
        // still visited, then passed over.
        build(r.main, {"[P5|1] Cinq", "[P65536|2] Loin", "[Px|3] Rien", "A Droite"});
        r.interpreter.Executer(0);
        QCOMPARE(r.visits, (QStringList{"Cinq", "Loin", "Rien", "A Droite", "FIN"}));
        QCOMPARE(r.world.Direction(), 1);
        r.visits.clear();
        // The trees are numbered 0 to 2, so starting at 3 or at -1 must return without a visit.
        r.interpreter.Executer(3);
        r.interpreter.Executer(-1);
        QVERIFY(r.visits.isEmpty());
    }

    void bumpInsideProcedureEndsBoth()
    {
        // From row 1 the first "Avancer" reaches row 0 and the second hits the border. Neither the
        // procedure's "A Droite" nor the caller's is then visited, so the heading stays 0.
        Run r({4, 1}, 0);
        build(r.main, {"[P1|1] Un", "A Droite"});
        build(r.p1, {"Avancer", "Avancer", "A Droite"});
        r.interpreter.Executer(0);
        QCOMPARE(r.visits, (QStringList{"Un", "1:Avancer", "1:Avancer"}));
        QCOMPARE(r.dialogs.messages, QStringList{" Boum le Mur "});
        QCOMPARE(r.world.Arret(), -1);
        QCOMPARE(r.robot(), QPoint(4, 0));
        QCOMPARE(r.world.Direction(), 0);
    }

    void stopInsideProcedureEndsBoth()
    {
        Run r;
        build(r.main, {"[P1|1] Un", "A Droite"});
        build(r.p1, {"[E1] Inconnu"});
        // The call is the first visit and the spinning step takes visits 2 to 6, so the stop falls
        // inside the procedure. The caller must not go on with its "A Droite".
        r.stopAt(6);
        r.interpreter.Executer(0);
        QCOMPARE(r.visits.size(), 6);
        QCOMPARE(r.visits.last(), QString("1:Inconnu"));
        QCOMPARE(r.world.Direction(), 0);
    }

    void walkEndsWhereFinIsMissing()
    {
        Run r;
        build(r.main, {"A Droite"});
        // Item 2 is still FIN after the build. Without it the walk has nowhere to go after the
        // last step, and it must end quietly.
        r.main.Remove(2); // FIN
        r.interpreter.Executer(0);
        QCOMPARE(r.visits, QStringList{"A Droite"});
        QCOMPARE(r.world.Direction(), 1);
    }

    void sliderReadAtEveryVisit()
    {
        Run r;
        build(r.main, {"A Droite", "A Droite"});
        QQueue<int> speeds{{0, 4, 10}};
        // A second interpreter on the same world takes one speed from the queue at each reading.
        // Three visits, two turns and FIN, use up the three speeds, and 0, 4 and 10 become pauses
        // of 0, 100 and 250.
        Interpreter interpreter(r.procedures, r.world, r.pump,
                                [&speeds] { return speeds.dequeue(); });
        interpreter.Executer(0);
        QCOMPARE(r.pump.processed, 3);
        QCOMPARE(r.pump.sleeps, (QList<int>{0, 100, 250}));
    }

    void stopWithVisitOrder()
    {
        // The stop test comes before the visit is reported and the events processed.
        Run r;
        build(r.main, {"A Droite", "A Droite"});
        r.interpreter.onVisit = [&r](qint16, ProgramNode* node) {
            r.visits << node->Text();
            // At the moment a visit is reported, the events of the earlier visits have been
            // processed but not yet its own.
            QCOMPARE(r.pump.processed, r.visits.size() - 1);
        };
        r.stopAt(1);
        r.interpreter.Executer(0);
        QCOMPARE(r.visits, QStringList{"A Droite"});
        QCOMPARE(r.world.Direction(), 1);
    }

    void loopWalksToTheBorder()
    {
        ScriptedRandom random;
        RecordingDialogs dialogs;
        RecordingBoard board;
        FakeSensorBoxes boxes;
        World world(random, dialogs, board, boxes);
        // The values are 0.5 and about 0.583. Multiplied by 5 and 6 they give 2.5 and 3.5, whose
        // whole parts, added to 7 and 10, make 9 rows and 13 columns. The added half keeps
        // rounding from reaching a neighbouring size.
        random.values << (9 - 7 + 0.5) / 5 << (13 - 10 + 0.5) / 6;
        world.InitWindow();
        world.InitPrg({"CoinSO", "Est", "CoinNO"});
        QCOMPARE(QPoint(world.XRobot(), world.YRobot()), QPoint(0, 8));

        ProgramTree tree;
        // Builds the tree through Add, without the text helper. FIN TQ goes in first as the child
        // of the loop, then "Avancer" is placed before it as its previous sibling.
        tree.Add("D", ProgramTree::Child, "D1", "TQ NON Devant Mur");
        tree.Add("D1", ProgramTree::Child, "E2", "FIN TQ");
        tree.Add("E2", ProgramTree::Previous, "A1", "Avancer");
        Procedures procedures;
        procedures.add(&tree);
        CountingEventPump pump;
        Interpreter interpreter(procedures, world, pump, [] { return 0; });
        QString last;
        interpreter.onVisit = [&last](qint16, ProgramNode* node) { last = node->Text(); };
        interpreter.Executer(0);

        QCOMPARE(last, QString("FIN"));
        // Twelve passes: the test, the step, FIN TQ; then the last test and FIN.
        QCOMPARE(pump.processed, 12 * 3 + 2);
        QCOMPARE(QPoint(world.XRobot(), world.YRobot()), QPoint(12, 8));
        QCOMPARE(world.Direction(), 1);
        // The box is ticked at the last column, which is what ended the loop: the robot stopped in
        // front of the border without a bump, so there is no message and no stop.
        QCOMPARE(boxes.value(Sensors::DevantMur), 1);
        QVERIFY(dialogs.messages.isEmpty());
        QCOMPARE(world.Arret(), 0);
        QCOMPARE(board.at(12, 8), CellPicture::RobotEst);
        QCOMPARE(board.at(0, 8), CellPicture::Empty);
        QCOMPARE(board.at(0, 0), CellPicture::Tresor);
    }
};

int testExecution(int argc, char* argv[])
{
    TestExecution test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_execution.moc"
