#include "BoardShrink.h"
#include "ExecutionTests.h"
#include "Fakes.h"
#include "Procedures.h"
#include "ProgramText.h"
#include "ProgramTree.h"

#include <QtTest>

namespace {

// A board of that size, the robot at `robot` heading east, the chest at `chest` unless
// none, marks on `marks`.
FixedBoard board(int rows, int cols, QPoint robot, std::optional<QPoint> chest,
                 const QList<QPoint>& marks = {})
{
    FixedBoard b = FixedBoard::empty(rows, cols);
    b.robot = robot;
    b.direction = 1;
    b.tresor = chest;
    for (const QPoint& m : marks)
        b.setMarque(m.x(), m.y(), true);
    return b;
}

bool anyMark(const BoardRun& run)
{
    return !run.marks.isEmpty();
}

} // namespace

class TestShrink : public QObject {
    Q_OBJECT
private slots:
    // Programs whose smallest failing board is known, shrunk from a large one: the result
    // still fails the same way, and is that board.
    void smallestFailingBoard_data()
    {
        QTest::addColumn<QStringList>("program");
        QTest::addColumn<FixedBoard>("start");
        QTest::addColumn<int>(
            "failure"); // 0: a bump, 1: the last cell left unmarked, 2: a mark left
        QTest::addColumn<QSize>("size"); // columns x rows
        QTest::addColumn<int>("marks");
        // The smallest board that may be tried (columns x rows), as an exercise's family
        // allows.
        QTest::addColumn<QSize>("least");
        // Meant to turn right at the wall and go on; it turns left, three right turns
        // short, and bumps.
        QTest::newRow("turns left instead of right")
            << QStringList{"TQ NON Devant Mur", "  Avancer", "  FIN TQ", "A Droite",
                           "A Droite",          "A Droite",  "Avancer"}
            << board(12, 17, {0, 0}, std::nullopt) << 0 << QSize(1, 1) << 0 << QSize(1, 1);
        // Leaves a trail of marks but stops before marking the cell by the wall.
        QTest::newRow("a loop that stops one cell early")
            << QStringList{"TQ NON Devant Mur", "  Deposer Marque", "  Avancer", "  FIN TQ"}
            << board(12, 17, {3, 6}, std::nullopt) << 1 << QSize(1, 1) << 0 << QSize(1, 1);
        // The same, where no board may be narrower than 3 nor lower than 2.
        QTest::newRow("a loop that stops early, on boards at least 3 x 2")
            << QStringList{"TQ NON Devant Mur", "  Deposer Marque", "  Avancer", "  FIN TQ"}
            << board(12, 17, {3, 6}, std::nullopt) << 1 << QSize(3, 2) << 0 << QSize(3, 2);
        // Meant to lift every mark on its way; its SINON drops one where there was none, and
        // the cell it starts on is never looked at.
        QTest::newRow("a SINON that drops a mark")
            << QStringList{"TQ NON Devant Mur",
                           "  Avancer",
                           "  SI Sur Marque",
                           "    ALORS",
                           "      Enlever Marque",
                           "    SINON",
                           "      Deposer Marque",
                           "    FIN SI",
                           "  FIN TQ"}
            << board(12, 17, {2, 4}, QPoint(15, 10), {{5, 4}, {9, 4}, {1, 8}}) << 2 << QSize(2, 1)
            << 0 << QSize(1, 1);
    }
    void smallestFailingBoard()
    {
        QFETCH(QStringList, program);
        QFETCH(FixedBoard, start);
        QFETCH(int, failure);
        QFETCH(QSize, size);
        QFETCH(int, marks);
        QFETCH(QSize, least);
        ProgramTree main;
        Procedures procedures;
        procedures.add(&main);
        build(main, program);
        const BoardShrink::SameFailure same = [failure](const BoardRun& run) {
            switch (failure) {
            case 0:
                return run.ending == BoardEnding::Bump;
            case 1: {
                const QPoint at(run.end.xRobot, run.end.yRobot);
                return run.ending == BoardEnding::Fin && !run.marks.contains(at);
            }
            default:
                return run.ending == BoardEnding::Fin && anyMark(run);
            }
        };
        QVERIFY(same(BoardShrink::run(procedures, start)));
        const BoardShrink::Valid valid = [least](const FixedBoard& b) {
            return b.cols >= least.width() && b.rows >= least.height();
        };
        const BoardShrink::Result result =
            BoardShrink::shrink(procedures, start, same, BoardsJob().cap, nullptr, valid);
        QVERIFY(!result.cancelled);
        QVERIFY(same(BoardShrink::run(procedures, result.board)));
        QCOMPARE(QSize(result.board.cols, result.board.rows), size);
        QCOMPARE(int(std::count(result.board.marks.begin(), result.board.marks.end(), true)),
                 marks);
    }

    // Cancelled, the search gives the board it had reached.
    void cancelledAtOnce()
    {
        ProgramTree main;
        Procedures procedures;
        procedures.add(&main);
        build(main, {"Avancer"});
        const std::atomic<bool> cancel{true};
        const FixedBoard start = board(5, 5, {4, 0}, std::nullopt);
        const BoardShrink::Result result = BoardShrink::shrink(
            procedures, start, [](const BoardRun& r) { return r.ending == BoardEnding::Bump; },
            1000, &cancel);
        QVERIFY(result.cancelled);
        QCOMPARE(result.board, start);
    }
};

int testShrink(int argc, char* argv[])
{
    TestShrink test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_shrink.moc"
