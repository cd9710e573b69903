/*
 * Runs a World against scripted random draws and recording fakes, then compares the board drawn,
 * the sensor boxes, the dialogs and the World's own state with expected values. Scene ties the
 * fakes to one World. A test first sizes the board, through InitWindow with scripted draws or
 * through setUp with a FixedBoard, then places the robot, sends actions and reads the results back
 * from both sides. The helpers drawFor and pick work backwards from a wanted result to the draw
 * that gives it, which makes random choices repeatable. A few tests exercise FixedBoard and
 * BoardTools alone, with no World.
 */
#include "BoardTools.h"
#include "Fakes.h"
#include "FixedBoard.h"
#include "World.h"

#include <QPoint>
#include <QtTest>

namespace {

// The draw that makes Int(span * u + base) come out as value.
double drawFor(int value, int base, int span)
{
    // The added 0.5 aims at the middle of the interval that truncates to value, so floating-point
    // error cannot tip it into a neighbour. For drawFor(11, 10, 6) the draw is 1.5 / 6 = 0.25, and
    // 6 * 0.25 + 10 = 11.5 truncates to 11.
    return (value - base + 0.5) / span;
}

// The draw that makes R(n) come out as k.
double pick(int k, int n)
{
    // Aims at the middle of the k-th of n equal slices, for k from 0 to n - 1: pick(5, 10) is
    // 0.55, and ten times that truncates to 5. With k equal to n the draw would pass 1.
    return (k + 0.5) / n;
}

// Each test, and each data row, builds its own Scene, so marks, boxes and leftover draws do not
// carry over from one to the next.
struct Scene {
    ScriptedRandom random;
    RecordingDialogs dialogs;
    RecordingBoard board;
    FakeSensorBoxes boxes;
    // Must stay below the four fakes: members are built in declaration order and destroyed in
    // reverse, so the fakes exist before the World that is given them and outlast it.
    World world{random, dialogs, board, boxes};

    // Takes rows from 7 to 11 and cols from 10 to 15. Outside these ranges the draw leaves the
    // interval from 0 to 1: 12 rows would need (12 - 7 + 0.5) / 5 = 1.1.
    void newBoard(int rows, int cols)
    {
        // InitWindow draws the rows before the columns, so the two values must be queued in that
        // order. They go behind draws still waiting in the list, so a test queues its own draws
        // after this call.
        random.values << drawFor(rows, 7, 5) << drawFor(cols, 10, 6);
        world.InitWindow();
    }

    // A board of rows x cols with the robot and the treasure on given cells, no marks.
    void place(int rows, int cols, QPoint robot, int direction, QPoint tresor = {-5, -5})
    {
        // The size comes first because InitPrg resolves corner names against the current rows and
        // columns. Two fixed corners and a fixed heading use up no draws, and InitPrg also removes
        // old marks.
        newBoard(rows, cols);
        world.InitPrg({"CoinNO", "Nord", "CoinNO"});
        // Drops the pictures InitPrg drew in the corner, so that a test finds none left there by
        // the set-up. The default chest cell (-5, -5) is too far out to be the cell ahead of a
        // robot at the edge, which (-1, 0) would be.
        board.cells.clear();
        world.setRobot(qint16(robot.x()), qint16(robot.y()), qint16(direction));
        world.setTresor(qint16(tresor.x()), qint16(tresor.y()));
        // Brings the boxes in line with the new position. "Avancer" reads the wall box as well as
        // the walls, so a stale box could stop the first step of a test.
        world.AfficherRobotTests();
    }

    // Drops the end flag; tests that care whether the action ended the run call Actions themselves
    // and keep fin.
    void act(const char* action)
    {
        qint16 fin = 0;
        world.Actions(action, fin);
    }

    // DevantMur, DevantMarque, SurMarque, DevantTresor.
    QList<int> boxValues() const
    {
        return {boxes.value(Sensors::DevantMur), boxes.value(Sensors::DevantMarque),
                boxes.value(Sensors::SurMarque), boxes.value(Sensors::DevantTresor)};
    }
};

// A sensor of the table read on a 3 x 4 board, the robot on (1, 1) heading `direction`.
// Walls are sides of the robot's cell; the chest is off the board unless given.
struct SensorCase {
    const char* name;
    const char* sensor;
    // Headings and wall sides share one numbering, clockwise: 0 north, 1 east, 2 south, 3 west.
    // With y growing downwards, heading 0 from (1, 1) looks at (1, 0) and heading 2 at (1, 2).
    int direction;
    QList<int> walls;
    QList<QPoint> marks;
    // A negative x stands for no chest; the test then leaves the board's tresor unset.
    QPoint chest;
    int expected;
};
// Each sensor has at least one row reading 1 and one reading 0. In "mark beside" the robot heads
// east and looks at (2, 1), while the mark lies south of it at (1, 2), so 0 is expected. The two
// "through a wall" rows put a wall on the very side the robot faces and still expect 1.
const SensorCase sensorCases[] = {
    {"mark ahead", "Devant Marque", 1, {}, {{2, 1}}, {-1, -1}, 1},
    {"mark ahead through a wall", "Devant Marque", 1, {1}, {{2, 1}}, {-1, -1}, 1},
    {"mark beside", "Devant Marque", 1, {}, {{1, 2}}, {-1, -1}, 0},
    {"on a mark", "Sur Marque", 0, {}, {{1, 1}}, {-1, -1}, 1},
    {"mark ahead, none here", "Sur Marque", 0, {}, {{1, 0}}, {-1, -1}, 0},
    {"chest ahead", "Devant Tresor", 2, {}, {}, {1, 2}, 1},
    {"chest ahead through a wall", "Devant Tresor", 2, {2}, {}, {1, 2}, 1},
    {"chest behind", "Devant Tresor", 0, {}, {}, {1, 2}, 0},
    {"inner wall ahead", "Devant Mur", 3, {3}, {}, {-1, -1}, 1},
    {"inner wall beside", "Devant Mur", 0, {1}, {}, {-1, -1}, 0},
    {"nothing ahead", "Devant Mur", 0, {}, {}, {-1, -1}, 0},
};

// Joins the two coordinates so that one QCOMPARE checks both and prints the whole cell when it
// fails.
QPoint robotCell(const World& w)
{
    return {w.XRobot(), w.YRobot()};
}

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills the table for the
// slot named without that ending, which then runs once per row; column names and types must match
// the QFETCH calls there.
class TestWorld : public QObject {
    Q_OBJECT
private slots:
    // A column's width is the grid's width divided by one more than the number of columns, less 2,
    // and row heights follow the same rule. Halves go to the even number, which takes two rows to
    // pin down: 529.5 must rise to 530 and 528.5 must fall to 528, so neither rounding up nor
    // rounding down passes both. In "rows drawn first", 5 * 0.9 + 7 = 11.5 gives 11 rows and 6 *
    // 0.1 + 10 = 10.6 gives 10 columns; swapped draws would give 7 and 15.
    void initWindowSizes_data()
    {
        QTest::addColumn<double>("rowsDraw");
        QTest::addColumn<double>("colsDraw");
        QTest::addColumn<int>("gridWidth");
        QTest::addColumn<int>("gridHeight");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("cols");
        QTest::addColumn<int>("columnWidth");
        QTest::addColumn<int>("rowHeight");
        // 6375 / 11 - 2 = 577.55; 4455 / 8 - 2 = 554.88
        QTest::newRow("smallest") << 0.0 << 0.0 << 6375 << 4455 << 7 << 10 << 578 << 555;
        // 6375 / 16 - 2 = 396.44; 4455 / 12 - 2 = 369.25
        QTest::newRow("largest") << 0.999 << 0.999 << 6375 << 4455 << 11 << 15 << 396 << 369;
        // The first draw gives the rows, the second the columns.
        QTest::newRow("rows drawn first") << 0.9 << 0.1 << 6375 << 4455 << 11 << 10 << 578 << 369;
        // 6378 / 12 - 2 = 529.5 -> 530; 4460 / 8 - 2 = 555.5 -> 556
        QTest::newRow("halves up to even")
            << 0.0 << drawFor(11, 10, 6) << 6378 << 4460 << 7 << 11 << 530 << 556;
        // 6366 / 12 - 2 = 528.5 -> 528; 4452 / 8 - 2 = 554.5 -> 554
        QTest::newRow("halves down to even")
            << 0.0 << drawFor(11, 10, 6) << 6366 << 4452 << 7 << 11 << 528 << 554;
    }
    void initWindowSizes()
    {
        QFETCH(double, rowsDraw);
        QFETCH(double, colsDraw);
        QFETCH(int, gridWidth);
        QFETCH(int, gridHeight);
        QFETCH(int, rows);
        QFETCH(int, cols);
        QFETCH(int, columnWidth);
        QFETCH(int, rowHeight);
        Scene s;
        // The grid's size has to be in place before InitWindow, which works out the column widths
        // and row heights from it.
        s.board.width = gridWidth;
        s.board.height = gridHeight;
        s.random.values << rowsDraw << colsDraw;
        s.world.InitWindow();
        QCOMPARE(s.world.Rows(), rows);
        QCOMPARE(s.world.Cols(), cols);
        QCOMPARE(s.board.rows, rows);
        QCOMPARE(s.board.cols, cols);
        // Counting comes before reading, since QList::value returns 0 for an index past the end
        // and would report a missing column as a wrong width.
        QCOMPARE(s.board.columnWidths.size(), cols);
        QCOMPARE(s.board.rowHeights.size(), rows);
        for (int j = 0; j < cols; ++j)
            QCOMPARE(s.board.columnWidths.value(j), columnWidth);
        for (int i = 0; i < rows; ++i)
            QCOMPARE(s.board.rowHeights.value(i), rowHeight);
    }

    // Sizes one World twice. Columns 10 to 14 exist only on the second board, and the first ten
    // must lose their old width of 578 for 396, the figure for 15 columns.
    void widthsFollowNewCols()
    {
        Scene s;
        s.newBoard(7, 10);
        QCOMPARE(s.board.columnWidths.value(0), 578);
        s.newBoard(11, 15);
        QCOMPARE(s.world.Cols(), 15);
        QCOMPARE(s.board.columnWidths.size(), 15);
        for (int j = 0; j < 15; ++j)
            QCOMPARE(s.board.columnWidths.value(j), 396);
        QCOMPARE(s.board.rowHeights.value(10), 369);
    }

    // The marks are painted straight onto the fake board, so the World knows nothing of them.
    // ClearWindow therefore has to go over the whole 7 x 10 board and cannot pass by wiping just
    // what the World drew itself. A cleared cell keeps no entry in cells.
    void clearWindowClearsEveryCell()
    {
        Scene s;
        s.newBoard(7, 10);
        for (int x = 0; x < 10; ++x)
            for (int y = 0; y < 7; ++y)
                s.board.showPicture(x, y, CellPicture::Marque);
        s.world.ClearWindow();
        QVERIFY(s.board.cells.isEmpty());
    }

    void tirerPosition_data()
    {
        QTest::addColumn<QString>("position");
        QTest::addColumn<QList<double>>("draws");
        QTest::addColumn<QPoint>("cell");
        // Board of 7 rows and 10 columns; x and y start at (4, 3).
        const double x5 = pick(5, 10), y2 = pick(2, 7), y3 = pick(3, 7);
        // The draws 1 of 10 and 6 of 7 give (1, 6). Taken in the other order they would give
        // another cell, so this row fixes that the column is drawn before the row.
        QTest::newRow("Hasard, column first")
            << "Hasard" << QList<double>{pick(1, 10), pick(6, 7)} << QPoint(1, 6);
        // A named edge settles one coordinate and takes a single draw for the other: the column
        // along north and south, the row along east and west.
        QTest::newRow("Bord Nord") << "Bord Nord" << QList<double>{x5} << QPoint(5, 0);
        QTest::newRow("Bord Sud") << "Bord Sud" << QList<double>{x5} << QPoint(5, 6);
        QTest::newRow("Bord Est") << "Bord Est" << QList<double>{y2} << QPoint(9, 2);
        QTest::newRow("Bord Ouest") << "Bord Ouest" << QList<double>{y2} << QPoint(0, 2);
        QTest::newRow("CoinNE") << "CoinNE" << QList<double>{} << QPoint(9, 0);
        QTest::newRow("CoinSE") << "CoinSE" << QList<double>{} << QPoint(9, 6);
        QTest::newRow("CoinSO") << "CoinSO" << QList<double>{} << QPoint(0, 6);
        QTest::newRow("CoinNO") << "CoinNO" << QList<double>{} << QPoint(0, 0);
        // "Un Bord" takes two draws, first the side, numbered like the headings, then the place
        // along it. For side 0 and x5, 4 * 0.125 = 0.5 gives north and 10 * 0.55 = 5.5 gives
        // column 5.
        QTest::newRow("Un Bord 0: north")
            << "Un Bord" << QList<double>{pick(0, 4), x5} << QPoint(5, 0);
        QTest::newRow("Un Bord 1: east")
            << "Un Bord" << QList<double>{pick(1, 4), y3} << QPoint(9, 3);
        QTest::newRow("Un Bord 2: south")
            << "Un Bord" << QList<double>{pick(2, 4), x5} << QPoint(5, 6);
        QTest::newRow("Un Bord 3: west")
            << "Un Bord" << QList<double>{pick(3, 4), y3} << QPoint(0, 3);
        // The corners are numbered clockwise from the north-east, and the one draw settles both
        // coordinates.
        QTest::newRow("UnCoin 0: NE") << "UnCoin" << QList<double>{pick(0, 4)} << QPoint(9, 0);
        QTest::newRow("UnCoin 1: SE") << "UnCoin" << QList<double>{pick(1, 4)} << QPoint(9, 6);
        QTest::newRow("UnCoin 2: SO") << "UnCoin" << QList<double>{pick(2, 4)} << QPoint(0, 6);
        QTest::newRow("UnCoin 3: NO") << "UnCoin" << QList<double>{pick(3, 4)} << QPoint(0, 0);
        // Words must match exactly, including case and spaces. A word that matches nothing leaves
        // x and y as they came in and takes no draw.
        QTest::newRow("unknown keeps") << "coinNE" << QList<double>{} << QPoint(4, 3);
        QTest::newRow("empty keeps") << "" << QList<double>{} << QPoint(4, 3);
        QTest::newRow("trailing space keeps") << "Hasard " << QList<double>{} << QPoint(4, 3);
    }
    void tirerPosition()
    {
        QFETCH(QString, position);
        QFETCH(QList<double>, draws);
        QFETCH(QPoint, cell);
        Scene s;
        s.newBoard(7, 10);
        for (double d : draws)
            s.random.values << d;
        s.random.values << 0.99; // must stay undrawn
        // TirerPosition changes x and y in place, so the start (4, 3) is what the "keeps" rows
        // must find again.
        qint16 x = 4, y = 3;
        s.world.TirerPosition(x, y, position);
        QCOMPARE(QPoint(x, y), cell);
        QCOMPARE(s.random.values.size(), 1); // no draw beyond those listed
    }

    // Five draws that lead to different places show which one feeds what: 2 and 3 the robot, 7 and
    // 1 the treasure, 3 the heading. A swap of two steps in InitPrg would move one of them.
    void initPrgOrder()
    {
        Scene s;
        s.newBoard(7, 10);
        // Arret() gives access to the stored value, set here to -1 so that the final check shows
        // InitPrg putting it back to 0.
        s.world.Arret() = -1;
        // Robot column, robot row, treasure column, treasure row, heading.
        s.random.values << pick(2, 10) << pick(3, 7) << pick(7, 10) << pick(1, 7) << pick(3, 4);
        s.world.InitPrg({"Hasard", "Hasard", "Hasard"});
        QVERIFY(s.random.values.isEmpty());
        QCOMPARE(robotCell(s.world), QPoint(2, 3));
        QCOMPARE(QPoint(s.world.XTresor(), s.world.YTresor()), QPoint(7, 1));
        QCOMPARE(s.world.Direction(), 3);
        QCOMPARE(s.board.at(2, 3), CellPicture::RobotOuest);
        QCOMPARE(s.board.at(7, 1), CellPicture::Tresor);
        // Two entries means that InitPrg drew the robot and the treasure and left no other picture
        // on the board.
        QCOMPARE(s.board.cells.size(), 2);
        QCOMPARE(s.world.Arret(), 0);
    }

    void orientation_data()
    {
        QTest::addColumn<QString>("orientation");
        QTest::addColumn<QList<double>>("draws");
        QTest::addColumn<int>("direction");
        // The previous set-up left the robot heading east (1).
        QTest::newRow("Nord") << "Nord" << QList<double>{} << 0;
        QTest::newRow("Sud") << "Sud" << QList<double>{} << 2;
        QTest::newRow("Est") << "Est" << QList<double>{} << 1;
        QTest::newRow("Ouest") << "Ouest" << QList<double>{} << 3;
        // pick(2, 4) is 0.625, and 4 * 0.625 = 2.5 truncates to heading 2, south.
        QTest::newRow("Hasard") << "Hasard" << QList<double>{pick(2, 4)} << 2;
        QTest::newRow("unknown keeps") << "nord" << QList<double>{} << 1;
    }
    void orientation()
    {
        QFETCH(QString, orientation);
        QFETCH(QList<double>, draws);
        QFETCH(int, direction);
        Scene s;
        s.newBoard(7, 10);
        // Sets a heading other than 0 first; otherwise an unknown word that kept the heading could
        // not be told from one that reset it to north.
        s.world.InitPrg({"CoinNO", "Est", "CoinSE"});
        for (double d : draws)
            s.random.values << d;
        s.world.InitPrg({"CoinNO", orientation, "CoinSE"});
        QCOMPARE(s.world.Direction(), direction);
        QCOMPARE(s.board.at(0, 0), robotPicture(direction, false));
        QVERIFY(s.random.values.isEmpty());
    }

    // Robot and chest share the corner (9, 6), and a set-up leaves the chest's picture on top. The
    // boxes still describe the robot: it faces the south border, so the wall box is 1, while a
    // chest underfoot is not ahead and reads 0.
    void chestShowsOverRobot()
    {
        Scene s;
        s.newBoard(7, 10);
        s.world.InitPrg({"CoinSE", "Sud", "CoinSE"});
        QCOMPARE(s.board.at(9, 6), CellPicture::Tresor);
        QCOMPARE(s.board.cells.size(), 1);
        QCOMPARE(s.boxValues(), (QList<int>{1, 0, 0, 0}));
    }

    void topRowHeadingNordFacesWall()
    {
        Scene s;
        s.newBoard(9, 13);
        // One draw is enough, since "Bord Nord" fixes row 0: 13 * 0.5 = 6.5 gives column 6.
        s.random.values << pick(6, 13);
        s.world.InitPrg({"Bord Nord", "Nord", "CoinSE"});
        QCOMPARE(robotCell(s.world), QPoint(6, 0));
        QCOMPARE(s.boxes.value(Sensors::DevantMur), 1);
    }

    // The World holds a mark as -1 and no mark as 0, while the box shows 1 or 0. The second set-up
    // puts the robot on the same cell, so a mark left over would show in the stored value, the
    // picture and the box.
    void initPrgClearsMarks()
    {
        Scene s;
        s.newBoard(7, 10);
        s.world.InitPrg({"CoinNO", "Sud", "CoinSE"});
        s.act("Deposer Marque");
        QCOMPARE(s.world.marque(0, 0), -1);
        s.world.ClearWindow();
        s.world.InitPrg({"CoinNO", "Sud", "CoinSE"});
        QCOMPARE(s.world.marque(0, 0), 0);
        QCOMPARE(s.board.at(0, 0), CellPicture::RobotSud);
        QCOMPARE(s.boxes.value(Sensors::SurMarque), 0);
    }

    void keptPositionClampedOntoSmallerBoard()
    {
        Scene s;
        s.newBoard(11, 15);
        s.world.InitPrg({"CoinSE", "Est", "CoinNE"});
        s.newBoard(7, 10);
        s.board.cells.clear(); // the grid dropped the cells it lost
        // An unknown word keeps the old position, here robot (14, 10) and chest (14, 0) from the
        // 11 x 15 board. Each coordinate is then limited to the last column and row: 14 becomes 9,
        // 10 becomes 6 and 0 stays.
        s.world.InitPrg({"ailleurs", "Sud", "ailleurs"});
        QCOMPARE(robotCell(s.world), QPoint(9, 6));
        QCOMPARE(QPoint(s.world.XTresor(), s.world.YTresor()), QPoint(9, 0));
        // The keys are (column, row). The loop shows that nothing was drawn at the old cells,
        // which now lie outside the board.
        for (auto it = s.board.cells.cbegin(); it != s.board.cells.cend(); ++it) {
            QVERIFY(it.key().first >= 0 && it.key().first < 10);
            QVERIFY(it.key().second >= 0 && it.key().second < 7);
        }
        // A kept position that still lies on the board stays where it was.
        s.world.InitPrg({"CoinNO", "Sud", "CoinNO"});
        s.world.InitPrg({"ailleurs", "Sud", "ailleurs"});
        QCOMPARE(robotCell(s.world), QPoint(0, 0));
    }

    void sensors_data()
    {
        QTest::addColumn<QPoint>("robot");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QPoint>("tresor");
        QTest::addColumn<QList<QPoint>>("marks");
        // DevantMur, DevantMarque, SurMarque, DevantTresor, in the boxes' order.
        QTest::addColumn<QList<int>>("expected");
        // Board of 7 rows and 10 columns.
        const QPoint far(8, 5);
        // Rows that do not test the chest put it on far, which is next to none of the robot cells
        // used with it, so the last value stays 0.
        const QList<QPoint> none;
        QTest::newRow("middle") << QPoint(4, 3) << 0 << far << none << QList<int>{0, 0, 0, 0};
        QTest::newRow("wall north") << QPoint(4, 0) << 0 << far << none << QList<int>{1, 0, 0, 0};
        QTest::newRow("wall east") << QPoint(9, 3) << 1 << far << none << QList<int>{1, 0, 0, 0};
        QTest::newRow("wall south") << QPoint(4, 6) << 2 << far << none << QList<int>{1, 0, 0, 0};
        QTest::newRow("wall west") << QPoint(0, 3) << 3 << far << none << QList<int>{1, 0, 0, 0};
        // Standing in an edge row is not enough for a wall; the robot must also face that edge.
        QTest::newRow("north row facing east")
            << QPoint(4, 0) << 1 << far << none << QList<int>{0, 0, 0, 0};
        QTest::newRow("last column facing south")
            << QPoint(9, 3) << 2 << far << none << QList<int>{0, 0, 0, 0};
        QTest::newRow("mark ahead north")
            << QPoint(4, 3) << 0 << far << QList<QPoint>{{4, 2}} << QList<int>{0, 1, 0, 0};
        QTest::newRow("mark ahead east")
            << QPoint(4, 3) << 1 << far << QList<QPoint>{{5, 3}} << QList<int>{0, 1, 0, 0};
        QTest::newRow("mark ahead south")
            << QPoint(4, 3) << 2 << far << QList<QPoint>{{4, 4}} << QList<int>{0, 1, 0, 0};
        QTest::newRow("mark ahead west")
            << QPoint(4, 3) << 3 << far << QList<QPoint>{{3, 3}} << QList<int>{0, 1, 0, 0};
        QTest::newRow("mark behind")
            << QPoint(4, 3) << 0 << far << QList<QPoint>{{4, 4}} << QList<int>{0, 0, 0, 0};
        QTest::newRow("on mark") << QPoint(4, 3) << 0 << far << QList<QPoint>{{4, 3}}
                                 << QList<int>{0, 0, 1, 0};
        QTest::newRow("on mark facing wall")
            << QPoint(0, 0) << 0 << far << QList<QPoint>{{0, 0}} << QList<int>{1, 0, 1, 0};
        QTest::newRow("treasure ahead north")
            << QPoint(4, 3) << 0 << QPoint(4, 2) << none << QList<int>{0, 0, 0, 1};
        QTest::newRow("treasure ahead east")
            << QPoint(4, 3) << 1 << QPoint(5, 3) << none << QList<int>{0, 0, 0, 1};
        QTest::newRow("treasure ahead south")
            << QPoint(4, 3) << 2 << QPoint(4, 4) << none << QList<int>{0, 0, 0, 1};
        QTest::newRow("treasure ahead west")
            << QPoint(4, 3) << 3 << QPoint(3, 3) << none << QList<int>{0, 0, 0, 1};
        QTest::newRow("treasure beside")
            << QPoint(4, 3) << 0 << QPoint(5, 3) << none << QList<int>{0, 0, 0, 0};
        QTest::newRow("treasure diagonal")
            << QPoint(4, 3) << 0 << QPoint(5, 2) << none << QList<int>{0, 0, 0, 0};
        // The treasure sensor looks at the next cell and not at the robot's own, so standing on
        // the chest reads 0.
        QTest::newRow("treasure underfoot")
            << QPoint(4, 3) << 0 << QPoint(4, 3) << none << QList<int>{0, 0, 0, 0};
        // Heading east from (4, 3), the next cell (5, 3) holds both chest and mark, and the
        // robot's own cell is marked too. Three sensors read 1 together, and none hides another.
        QTest::newRow("treasure and mark ahead")
            << QPoint(4, 3) << 1 << QPoint(5, 3) << QList<QPoint>{{5, 3}, {4, 3}}
            << QList<int>{0, 1, 1, 1};
    }
    void sensors()
    {
        QFETCH(QPoint, robot);
        QFETCH(int, direction);
        QFETCH(QPoint, tresor);
        QFETCH(QList<QPoint>, marks);
        QFETCH(QList<int>, expected);
        Scene s;
        s.place(7, 10, robot, direction, tresor);
        for (QPoint m : marks) {
            // Marks are laid by the robot itself: it is moved to each cell and told to drop one.
            // The real position and heading must be restored afterwards, before any sensor is
            // read.
            s.world.setRobot(qint16(m.x()), qint16(m.y()), 0);
            s.act("Deposer Marque");
        }
        s.world.setRobot(qint16(robot.x()), qint16(robot.y()), qint16(direction));
        const QList<int> computed{s.world.DevantMur(), s.world.DevantMarque(), s.world.SurMarque(),
                                  s.world.DevantTresor()};
        QCOMPARE(computed, expected);
        // No sensor yields 7, so a box that the refresh skips stands out in the comparison.
        s.boxes.values.fill(7);
        s.world.AfficherRobotTests();
        QCOMPARE(s.boxValues(), expected);
        // expected[2] is the SurMarque value and selects the marked or unmarked robot picture.
        // With the treasure underfoot the robot is what shows here, unlike after InitPrg, which
        // leaves the chest on top.
        QCOMPARE(s.board.at(robot.x(), robot.y()), robotPicture(direction, expected[2] == 1));
    }

    // Each sensor of the table reads the world as its row says, and a run's boxes show it.
    void eachSensorOfTheTable_data()
    {
        // The column carries an index into sensorCases, so SensorCase itself need not be a type
        // that QFETCH can handle.
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(std::size(sensorCases)); ++i)
            QTest::newRow(sensorCases[i].name) << i;
    }
    void eachSensorOfTheTable()
    {
        QFETCH(int, row);
        const SensorCase& c = sensorCases[row];
        FixedBoard board = FixedBoard::empty(3, 4);
        // On 3 rows and 4 columns the cell (1, 1) touches no border, so a wall reading comes from
        // the row's own walls.
        board.robot = {1, 1};
        board.direction = c.direction;
        for (int side : c.walls)
            QVERIFY(board.walls.set(1, 1, side, true));
        for (QPoint mark : c.marks)
            board.setMarque(mark.x(), mark.y(), true);
        if (c.chest.x() >= 0)
            board.tresor = c.chest;
        Scene s;
        s.world.setUp(board);
        // indexOf is negative for a word missing from the table, so the check has to come before
        // sensor is used as an index.
        const int sensor = Sensors::indexOf(QLatin1String(c.sensor));
        QVERIFY(sensor >= 0);
        QCOMPARE(int(s.world.sense(sensor)), c.expected);
        QCOMPARE(s.boxes.value(sensor), c.expected);
    }
    // So that a sensor added to the table is given its rows above.
    void everySensorHasItsCases()
    {
        // Looks each sensor's word up in the rows by its text, and names the word in the failure
        // message.
        for (QLatin1String word : Sensors::words)
            QVERIFY2(std::any_of(std::begin(sensorCases), std::end(sensorCases),
                                 [word](const SensorCase& c) { return word == c.sensor; }),
                     word.data());
    }

    // A robot facing the edge has its next cell one step off the board, so marque must answer
    // there too, with 0. On 7 rows and 10 columns, (10, 7) is just past the last cell (9, 6).
    void marginReadsNoMark()
    {
        Scene s;
        s.place(7, 10, {0, 0}, 0);
        for (QPoint p : {QPoint(-1, -1), QPoint(10, 7), QPoint(-1, 3), QPoint(4, 7)})
            QCOMPARE(s.world.marque(p.x(), p.y()), 0);
    }

    void avancer_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<QPoint>("cell");
        QTest::newRow("north") << 0 << QPoint(4, 2);
        QTest::newRow("east") << 1 << QPoint(5, 3);
        QTest::newRow("south") << 2 << QPoint(4, 4);
        QTest::newRow("west") << 3 << QPoint(3, 3);
    }
    // A good step leaves fin at 0, keeps the heading, empties the cell left behind and raises no
    // dialog. The robot starts in mid-board, so no border can interfere.
    void avancer()
    {
        QFETCH(int, direction);
        QFETCH(QPoint, cell);
        Scene s;
        s.place(7, 10, {4, 3}, direction);
        qint16 fin = 0;
        s.world.Actions("Avancer", fin);
        QCOMPARE(fin, 0);
        QCOMPARE(robotCell(s.world), cell);
        QCOMPARE(s.world.Direction(), direction);
        QCOMPARE(s.board.at(4, 3), CellPicture::Empty);
        QCOMPARE(s.board.at(cell.x(), cell.y()), robotPicture(direction, false));
        QVERIFY(s.dialogs.messages.isEmpty());
    }

    // Each right turn adds 1 to the heading, and the fourth wraps from 3 back to 0. The picture
    // has to follow at every turn while the robot stays on its cell.
    void fourTurnsRight()
    {
        Scene s;
        s.place(7, 10, {4, 3}, 0);
        const CellPicture seen[] = {CellPicture::RobotEst, CellPicture::RobotSud,
                                    CellPicture::RobotOuest, CellPicture::RobotNord};
        for (int i = 0; i < 4; ++i) {
            s.act("A Droite");
            QCOMPARE(s.world.Direction(), (i + 1) % 4);
            QCOMPARE(s.board.at(4, 3), seen[i]);
        }
        QCOMPARE(robotCell(s.world), QPoint(4, 3));
    }

    void markDroppedThenLeftBehind()
    {
        Scene s;
        s.place(7, 10, {4, 3}, 1);
        s.act("Deposer Marque");
        QCOMPARE(s.world.marque(4, 3), -1);
        QCOMPARE(s.board.at(4, 3), CellPicture::RobotEstMarque);
        QCOMPARE(s.boxes.value(Sensors::SurMarque), 1);
        // The cell left behind is redrawn from the stored mark, so it turns from the marked robot
        // into a plain mark and not into an empty cell.
        s.act("Avancer");
        QCOMPARE(s.board.at(4, 3), CellPicture::Marque);
        QCOMPARE(s.board.at(5, 3), CellPicture::RobotEst);
        QCOMPARE(s.boxes.value(Sensors::SurMarque), 0);
        // Turn back: the mark is now ahead.
        s.act("A Droite");
        // Two right turns take the robot from east through south to west, so from (5, 3) it looks
        // back at (4, 3).
        s.act("A Droite");
        QCOMPARE(s.boxValues(), (QList<int>{0, 1, 0, 0}));
    }

    void markLifted_data()
    {
        QTest::addColumn<bool>("marked");
        QTest::newRow("on a mark") << true;
        QTest::newRow("on no mark") << false;
    }
    // Lifting where there is no mark must end in the same state as lifting a real one. The last
    // step shows that nothing reappears once the robot has gone.
    void markLifted()
    {
        QFETCH(bool, marked);
        Scene s;
        s.place(7, 10, {4, 3}, 2);
        if (marked)
            s.act("Deposer Marque");
        s.act("Enlever Marque");
        QCOMPARE(s.world.marque(4, 3), 0);
        QCOMPARE(s.board.at(4, 3), CellPicture::RobotSud);
        QCOMPARE(s.boxes.value(Sensors::SurMarque), 0);
        s.act("Avancer");
        QCOMPARE(s.board.at(4, 3), CellPicture::Empty);
    }

    void leavingTreasureCellShowsTheChestAgain()
    {
        Scene s;
        s.place(7, 10, {4, 4}, 0, {4, 3});
        // Puts the chest's picture straight onto the fake board, because place wiped the pictures
        // drawn by the set-up.
        s.board.showPicture(4, 3, CellPicture::Tresor);
        QCOMPARE(s.boxes.value(Sensors::DevantTresor), 1);
        // The first step goes onto the chest and covers its picture; the second goes on to (4, 2)
        // and has to uncover it.
        s.act("Avancer");
        QCOMPARE(s.board.at(4, 3), CellPicture::RobotNord);
        s.act("Avancer");
        // The chest has not moved: the board shows it where "Devant Tresor" finds it.
        QCOMPARE(s.board.at(4, 3), CellPicture::Tresor);
        QCOMPARE(QPoint(s.world.XTresor(), s.world.YTresor()), QPoint(4, 3));
        s.act("A Droite");
        s.act("A Droite");
        QCOMPARE(s.boxes.value(Sensors::DevantTresor), 1);
    }

    // A bump raises one dialog, whose text is compared with its outer spaces, and sets fin to -1.
    // The robot and its picture stay put.
    void bumpIntoWall()
    {
        Scene s;
        s.place(7, 10, {4, 0}, 0);
        qint16 fin = 0;
        s.world.Actions("Avancer", fin);
        QCOMPARE(fin, -1);
        QCOMPARE(s.dialogs.messages, QStringList{" Boum le Mur "});
        QCOMPARE(robotCell(s.world), QPoint(4, 0));
        QCOMPARE(s.board.at(4, 0), CellPicture::RobotNord);
        QCOMPARE(s.boxes.value(Sensors::DevantMur), 1);
    }

    // The way north of (4, 3) is open, yet a ticked box alone stops the step. The refresh after
    // the action then returns the box to its true value, 0.
    void forwardMoveReadsTickedBox()
    {
        Scene s;
        s.place(7, 10, {4, 3}, 0);
        s.boxes.setValue(Sensors::DevantMur, 1); // ticked by the learner
        qint16 fin = 0;
        s.world.Actions("Avancer", fin);
        QCOMPARE(fin, -1);
        QCOMPARE(s.dialogs.messages, QStringList{" Boum le Mur "});
        QCOMPARE(robotCell(s.world), QPoint(4, 3));
        QCOMPARE(s.boxes.value(Sensors::DevantMur), 0); // refreshed after the action
    }

    // The opposite case: a cleared box does not open the border. Together the two tests hold
    // "Avancer" to stopping when either the box or the board itself reports a wall.
    void clearedBoxNeverLetsRobotOffBoard()
    {
        Scene s;
        s.place(7, 10, {9, 6}, 1);
        s.boxes.setValue(Sensors::DevantMur, 0); // cleared by the learner
        qint16 fin = 0;
        s.world.Actions("Avancer", fin);
        QCOMPARE(fin, -1);
        QCOMPARE(s.dialogs.messages, QStringList{" Boum le Mur "});
        QCOMPARE(robotCell(s.world), QPoint(9, 6));
        QCOMPARE(s.boxes.value(Sensors::DevantMur), 1);
    }

    // A 3 x 3 fixed board; walls are given as (x, y, side) on the cells' edges.
    void wallAhead_data()
    {
        QTest::addColumn<QPoint>("robot");
        QTest::addColumn<int>("direction");
        // Each inner list is {x, y, side}, the order in which wallAhead passes it to walls.set.
        QTest::addColumn<QList<QList<int>>>("walls");
        QTest::addColumn<bool>("wall");
        using W = QList<QList<int>>;
        for (int d = 0; d < 4; ++d)
            QTest::addRow("centre, open, heading %d", d) << QPoint(1, 1) << d << W{} << false;
        // For each side the wall is tried facing it and facing away. (d + 2) % 4 is the opposite
        // heading: side 3, west, gives 1, east.
        for (int d = 0; d < 4; ++d) {
            QTest::addRow("centre, wall on its own side %d", d)
                << QPoint(1, 1) << d << W{{1, 1, d}} << true;
            QTest::addRow("centre, wall on side %d, facing away", d)
                << QPoint(1, 1) << (d + 2) % 4 << W{{1, 1, d}} << false;
        }
        // An edge is one edge, whichever of its two cells names it.
        QTest::newRow("east edge named from the east cell")
            << QPoint(1, 1) << 1 << W{{2, 1, 3}} << true;
        QTest::newRow("north edge named from the north cell")
            << QPoint(1, 1) << 0 << W{{1, 0, 2}} << true;
        // The border counts as a wall although the list W{} is empty.
        QTest::newRow("north-west corner, north") << QPoint(0, 0) << 0 << W{} << true;
        QTest::newRow("north-west corner, west") << QPoint(0, 0) << 3 << W{} << true;
        QTest::newRow("north-west corner, east") << QPoint(0, 0) << 1 << W{} << false;
        QTest::newRow("north-west corner, south walled")
            << QPoint(0, 0) << 2 << W{{0, 0, 2}} << true;
        QTest::newRow("south-east corner, east") << QPoint(2, 2) << 1 << W{} << true;
        QTest::newRow("south-east corner, south") << QPoint(2, 2) << 2 << W{} << true;
        // The south side of (2, 1) is the north side of (2, 2), so the robot meets a wall named
        // from the neighbouring cell.
        QTest::newRow("south-east corner, north walled")
            << QPoint(2, 2) << 0 << W{{2, 1, 2}} << true;
        // {1, 1, 1} is the edge between (1, 1) and (2, 1), one row above the robot's way west.
        QTest::newRow("south-east corner, west open, wall elsewhere")
            << QPoint(2, 2) << 3 << W{{1, 1, 1}} << false;
    }

    void wallAhead()
    {
        QFETCH(QPoint, robot);
        QFETCH(int, direction);
        QFETCH(QList<QList<int>>, walls);
        QFETCH(bool, wall);
        FixedBoard board = FixedBoard::empty(3, 3);
        board.robot = robot;
        board.direction = direction;
        // set returns true for an inner edge, so a row that names a border edge by mistake fails
        // here and not in a later check.
        for (const QList<int>& w : walls)
            QVERIFY(board.walls.set(w[0], w[1], w[2], true));

        Scene s;
        s.world.setUp(board);
        QCOMPARE(s.world.DevantMur(), qint16(wall));
        QCOMPARE(s.boxes.value(Sensors::DevantMur), int(wall));

        qint16 fin = 0;
        s.world.Actions("Avancer", fin);
        QCOMPARE(s.world.bumped(), wall);
        if (wall) {
            // Into an inner wall exactly as into the border.
            QCOMPARE(fin, qint16(-1));
            QCOMPARE(s.dialogs.messages, QStringList{" Boum le Mur "});
            QCOMPARE(robotCell(s.world), robot);
        } else {
            QCOMPARE(fin, qint16(0));
            QVERIFY(s.dialogs.messages.isEmpty());
            // Checks just that the robot has moved; the exact cell for each heading is the
            // business of avancer.
            QVERIFY(robotCell(s.world) != robot);
        }
    }

    void borderCannotBeToggled()
    {
        FixedBoard board = FixedBoard::empty(2, 3);
        const FixedBoard before = board;
        // On 2 rows and 3 columns the three edges tried are north of (0, 0), east of (2, 1) and
        // south of (0, 1), all on the border. set and toggle answer false and change nothing, and
        // has still reports a wall there.
        QVERIFY(!board.walls.set(0, 0, 0, false));
        QVERIFY(!board.walls.set(2, 1, 1, false));
        QVERIFY(!board.walls.toggle(0, 1, 2));
        QVERIFY(board.walls.has(0, 1, 2));
        QVERIFY(board == before);
    }

    // A wall is thin: the sensors that read the next cell see through it.
    void otherSensorsReadBeyondAWall()
    {
        FixedBoard board = FixedBoard::empty(3, 4);
        board.robot = {1, 1};
        board.direction = 1;
        board.walls.set(1, 1, 1, true);
        board.setMarque(2, 1, true);
        board.tresor = QPoint(2, 1);
        Scene s;
        s.world.setUp(board);
        // The wall box is 1, and the mark and the chest beyond the wall at (2, 1) still read 1.
        // The robot's own cell has no mark, hence the 0.
        QCOMPARE(s.boxValues(), (QList<int>{1, 1, 0, 1}));
    }

    // A mark under the chest shows with it: from the set-up, and when the robot leaves a
    // mark it dropped there.
    void chestOnAMarkShowsBoth()
    {
        FixedBoard board = FixedBoard::empty(1, 5);
        board.direction = 1;
        board.tresor = QPoint(3, 0);
        board.setMarque(3, 0, true);
        Scene s;
        s.world.setUp(board);
        QCOMPARE(s.board.at(3, 0), CellPicture::TresorMarque);

        board.setMarque(3, 0, false);
        board.tresor = QPoint(1, 0);
        // Sets up the same World again with the chest on (1, 0) and no mark, so the combined
        // picture expected later can come only from the mark the robot drops.
        s.world.setUp(board);
        QCOMPARE(s.board.at(1, 0), CellPicture::Tresor);
        // The robot steps from (0, 0) onto the chest, drops a mark and moves on to (2, 0). The
        // cell it leaves must show chest and mark together.
        s.act("Avancer");
        s.act("Deposer Marque");
        s.act("Avancer");
        QCOMPARE(s.board.at(1, 0), CellPicture::TresorMarque);
        QCOMPARE(s.board.at(2, 0), CellPicture::RobotEst);
        // Turns round from east to west and steps back. On the cell the robot's picture hides the
        // chest but still tells of the mark; once that is lifted, leaving shows the chest alone.
        s.act("A Droite");
        s.act("A Droite");
        s.act("Avancer");
        QCOMPARE(s.board.at(1, 0), CellPicture::RobotOuestMarque);
        s.act("Enlever Marque");
        s.act("Avancer");
        QCOMPARE(s.board.at(0, 0), CellPicture::RobotOuest);
        QCOMPARE(s.board.at(1, 0), CellPicture::Tresor);
    }

    void fixedBoardDrawnAlikeAtEachSetUp()
    {
        FixedBoard board = FixedBoard::empty(4, 6);
        board.robot = {0, 3};
        board.direction = 0;
        board.tresor = QPoint(5, 0);
        board.setMarque(0, 2, true);
        board.setMarque(3, 3, true);
        // These two inner walls lie south of (0, 1) and east of (4, 0). The first blocks the
        // robot's way north from (0, 2).
        board.walls.set(0, 1, 2, true);
        board.walls.set(4, 0, 1, true);

        Scene s;
        s.newBoard(9, 13); // a random board first, of another size
        s.world.InitPrg({"Hasard", "Hasard", "Hasard"});
        s.world.setUp(board);
        // Copies of the pictures and drawn walls, kept as the reference for the second set-up.
        const auto cells = s.board.cells;
        const auto walls = s.board.walls;
        QCOMPARE(s.board.rows, 4);
        QCOMPARE(s.board.cols, 6);
        QCOMPARE(s.board.at(0, 3), CellPicture::RobotNord);
        QCOMPARE(s.board.at(0, 2), CellPicture::Marque);
        QCOMPARE(s.board.at(5, 0), CellPicture::Tresor);
        // The drawn walls are held as (x, y, side). The set has just the two inner ones, since the
        // border is not drawn through it.
        QVERIFY((walls == std::set<std::tuple<int, int, int>>{{0, 1, 2}, {4, 0, 1}}));
        QCOMPARE(s.world.setUpBoard(), board);

        // A run changes the board; the next set-up brings it back as it was.
        s.act("Avancer");
        // After one step the robot stands on (0, 2), lifts the mark set there, bumps north, turns
        // east and drops a new mark.
        s.act("Enlever Marque");
        s.act("Avancer"); // into the wall south of (0, 1)
        s.act("A Droite");
        s.act("Deposer Marque");
        // Confirms that the run did change the pictures; without this the comparison after the
        // next set-up would prove nothing.
        QVERIFY(s.board.cells != cells);
        s.world.setUp(board);
        QCOMPARE(s.board.cells, cells);
        QVERIFY(s.board.walls == walls);
        QCOMPARE(robotCell(s.world), QPoint(0, 3));
        QCOMPARE(s.world.Direction(), qint16(0));
        QCOMPARE(s.world.marque(0, 2), qint16(-1));
        QCOMPARE(s.world.marque(0, 1), qint16(0));
        QCOMPARE(s.world.Arret(), qint16(0));

        // A random board after it has no walls, inner or drawn.
        s.newBoard(7, 10);
        s.world.InitPrg({"Hasard", "Hasard", "Hasard"});
        QVERIFY(s.board.walls.empty());
        // The World's own walls and the drawn ones are checked apart, because either could survive
        // the change to a random board.
        QVERIFY(s.world.walls().none());
    }

    void fixedBoardWithoutChest()
    {
        FixedBoard board = FixedBoard::empty(1, 5);
        board.robot = {0, 0};
        Scene s;
        s.world.setUp(board);
        QVERIFY(!s.world.hasTresor());
        QCOMPARE(s.world.DevantTresor(), qint16(0));
        // Starts at column 1 because the robot's picture is in column 0. A board without a chest
        // must draw none and must hand back an unset tresor.
        for (int x = 1; x < 5; ++x)
            QCOMPARE(s.board.at(x, 0), CellPicture::Empty);
        QVERIFY(!s.world.setUpBoard().tresor);
    }

    void resizedBoardKeepsWhatStillFits()
    {
        FixedBoard board = FixedBoard::empty(5, 5);
        board.robot = {4, 4};
        board.tresor = QPoint(3, 3);
        board.setMarque(1, 1, true);
        board.setMarque(4, 0, true);
        board.walls.set(1, 1, 1, true);
        board.walls.set(2, 2, 2, true);
        const FixedBoard small = board.resized(3, 3);
        // Shrinking from 5 x 5 to 3 x 3 treats things differently: the robot is moved to the
        // nearest cell left, (4, 4) to (2, 2), since a board needs one, while a chest off the new
        // board is dropped.
        QCOMPARE(small.robot, QPoint(2, 2));
        QVERIFY(!small.tresor);
        QVERIFY(small.marque(1, 1));
        // The mark at (4, 0) must vanish and not slide to the last column as the robot does.
        QVERIFY(!small.hasMarks() || !small.marque(2, 0));
        QVERIFY(small.walls.has(1, 1, 1));
        // The south side of (2, 2) was an inner wall on the larger board and is now the border
        // itself.
        QVERIFY(small.walls.isBorder(2, 2, 2));
        // Growing again brings no wall along the old border.
        const FixedBoard big = small.resized(4, 4);
        // On 4 x 4 these edges are inner ones again and must be open, which shows that border
        // edges are not stored as walls when the board shrinks.
        QVERIFY(!big.walls.has(2, 2, 1));
        QVERIFY(!big.walls.has(2, 2, 2));
        QVERIFY(big.walls.has(1, 1, 1));
        // Sizes outside the limits are brought to the nearest limit: 0 rows to MinRows and 99
        // columns to MaxCols.
        QCOMPARE(FixedBoard::empty(0, 99).rows, FixedBoard::MinRows);
        QCOMPARE(FixedBoard::empty(0, 99).cols, FixedBoard::MaxCols);
    }

    // Each tool on a 3 x 3 board with the robot at (1, 1) heading east, a mark at (0, 0),
    // the chest at (2, 2) and a wall east of (0, 2).
    void boardTools_data()
    {
        using BoardTools::Tool;
        QTest::addColumn<int>("tool");
        QTest::addColumn<QPoint>("cell");
        // Only the wall tool is given a side; -1 means that none was picked.
        QTest::addColumn<int>("side");
        QTest::addColumn<QString>("after"); // what changed, or "" for nothing
        // Keeps the rows short and turns the Tool into an int, the type of its column.
        const auto row = [](const char* name, Tool t, QPoint c, int side, const char* after) {
            QTest::newRow(name) << int(t) << c << side << QString(after);
        };
        row("mark put", Tool::Marque, {2, 0}, -1, "mark 2,0");
        row("mark taken", Tool::Marque, {0, 0}, -1, "no mark 0,0");
        row("chest moved", Tool::Tresor, {0, 1}, -1, "chest 0,1");
        row("chest taken away", Tool::Tresor, {2, 2}, -1, "no chest");
        row("robot moved", Tool::Robot, {2, 1}, -1, "robot 2,1 heading 1");
        // Using the robot tool on the cell where the robot already stands turns it right, from 1
        // to 2, where another cell would move it and keep its heading.
        row("robot turned", Tool::Robot, {1, 1}, -1, "robot 1,1 heading 2");
        row("wall up", Tool::Mur, {1, 1}, 0, "wall 1,1,0");
        // The west side of (1, 2) and the east side of (0, 2) are one edge, so this takes down the
        // wall named from the other cell.
        row("wall down", Tool::Mur, {1, 2}, 3, "no wall 0,2,1");
        row("border stays", Tool::Mur, {2, 2}, 1, "");
        row("wall with no side", Tool::Mur, {1, 1}, -1, "");
        row("erase the chest's cell", Tool::Effacer, {2, 2}, -1, "no chest");
        row("erase a walled cell", Tool::Effacer, {0, 2}, -1, "no wall 0,2,1");
        // The robot cannot be erased, and with nothing else on its cell the board stays as it was.
        row("erase the robot's cell", Tool::Effacer, {1, 1}, -1, "");
        row("off the board", Tool::Marque, {3, 0}, -1, "");
    }

    void boardTools()
    {
        QFETCH(int, tool);
        QFETCH(QPoint, cell);
        QFETCH(int, side);
        QFETCH(QString, after);
        FixedBoard board = FixedBoard::empty(3, 3);
        board.robot = {1, 1};
        board.setMarque(0, 0, true);
        board.tresor = QPoint(2, 2);
        board.walls.set(0, 2, 1, true);
        // The expected board is the starting one with just the change described by after, so an
        // empty text demands an unchanged board.
        FixedBoard expected = board;
        const QStringList words = after.split(' ');
        // Reads word i as a cell. The cell is word 1 in "mark 2,0" but word 2 in "no mark 0,0",
        // because "no" shifts it by one.
        const auto at = [&](int i) {
            const QStringList n = words[i].split(',');
            return QPoint(n[0].toInt(), n[1].toInt());
        };
        if (after.startsWith("mark"))
            expected.setMarque(at(1).x(), at(1).y(), true);
        else if (after.startsWith("no mark"))
            expected.setMarque(at(2).x(), at(2).y(), false);
        else if (after.startsWith("chest"))
            expected.tresor = at(1);
        else if (after == "no chest")
            expected.tresor.reset();
        else if (after.startsWith("robot")) {
            expected.robot = at(1);
            // In "robot 2,1 heading 1" the heading is word 3.
            expected.direction = words[3].toInt();
        } else if (after.startsWith("wall") || after.startsWith("no wall")) {
            // The last word holds x, y and side for both "wall 1,1,0" and "no wall 0,2,1"; a
            // leading "no" makes set open the edge.
            const QStringList n = words.last().split(',');
            expected.walls.set(n[0].toInt(), n[1].toInt(), n[2].toInt(), !after.startsWith("no"));
        }
        // Compares whole boards, so a tool that also changes something not named in its row fails.
        QVERIFY(BoardTools::applied(board, BoardTools::Tool(tool), cell, side) == expected);
    }

    // With the boxes filled with 1 beforehand, the zeros show that an unknown action still
    // refreshes them from the board, while position, heading and fin stay as they were.
    void unknownActionOnlyRefreshes()
    {
        Scene s;
        s.place(7, 10, {4, 3}, 0);
        s.boxes.values.fill(1);
        qint16 fin = 0;
        s.world.Actions("Sauter", fin);
        QCOMPARE(fin, 0);
        QCOMPARE(robotCell(s.world), QPoint(4, 3));
        QCOMPARE(s.world.Direction(), 0);
        QCOMPARE(s.boxValues(), (QList<int>{0, 0, 0, 0}));
    }
};

// Supplies a main with a QCoreApplication and no GUI, enough here because the fakes take the place
// of windows. The moc include below is needed since the Q_OBJECT class is declared in this source
// and not in a header.
QTEST_GUILESS_MAIN(TestWorld)
#include "tst_world.moc"
