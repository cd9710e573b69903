#include "BoardSketch.h"
#include "FixedBoard.h"

#include <QtTest>

namespace {

// How many pixels of the cell (x, 0) have the mark's blue.
int markPixels(const QImage& sketch, int x, int cellSize)
{
    const QColor blue(0x1C, 0x3F, 0xD8);
    int count = 0;
    for (int py = 0; py < cellSize; ++py)
        for (int px = x * cellSize; px < (x + 1) * cellSize; ++px) {
            const QColor c = sketch.pixelColor(px, py);
            if (std::abs(c.red() - blue.red()) + std::abs(c.green() - blue.green()) +
                    std::abs(c.blue() - blue.blue()) <
                60)
                ++count;
        }
    return count;
}

} // namespace

// The small boards of "Consigne", "Exercice" and the printed page.
class TestSketch : public QObject {
    Q_OBJECT
private slots:
    // A mark under the chest shows round it, as in the board.
    void chestOnAMarkShowsBoth()
    {
        const int cellSize = 36;
        FixedBoard board = FixedBoard::empty(1, 3);
        board.tresor = QPoint(1, 0);
        const QImage chest = sketchBoard(board, cellSize);
        QCOMPARE(markPixels(chest, 1, cellSize), 0);
        board.setMarque(1, 0, true);
        board.setMarque(2, 0, true);
        const QImage both = sketchBoard(board, cellSize);
        const int alone = markPixels(both, 2, cellSize);
        QVERIFY(alone > 0);
        // Round the chest, a good part of the cross still shows.
        QVERIFY2(markPixels(both, 1, cellSize) > alone / 3,
                 qPrintable(QString::number(markPixels(both, 1, cellSize))));
        QVERIFY(markPixels(both, 1, cellSize) < alone);
    }
};

QTEST_MAIN(TestSketch)
#include "tst_sketch.moc"
