/*
 * Checks that a ProgramTreeRows attached to a ProgramTree keeps the shown rows right while the
 * tree is edited and its blocks are closed and opened. The tests edit through TreeEditor or
 * directly on the tree, then have rowsMismatch() compare the rows with the tree; an empty string
 * means they agree. Row counts, depths and signals are checked besides. The cases range from a
 * small fixed program to three thousand seeded random steps and a nest a thousand blocks deep.
 */
#include "EditorTests.h"
#include "Procedures.h"
#include "ProgramText.h"
#include "ProgramTree.h"
#include "ProgramTreeRows.h"
#include "RowsCheck.h"
#include "TreeEditor.h"
#include "TreeText.h"

#include <QObject>
#include <QSignalSpy>
#include <QtTest>
#include <random>

// The rows a program's view shows, kept up to date change by change.
class TestProgramTreeRows : public QObject {
    Q_OBJECT
private slots:
    void rowsFollowEdits();
    void closedBlocks_data();
    void closedBlocks();
    void randomEditsAndClosings();
    void deepNesting();
};

// A macro, not a function, so that a failure returns from the test itself and reports the line
// that used it. The do/while block makes it one statement and keeps mismatch local, so it can be
// used twice in a test.
#define QVERIFY_ROWS(tree, rows)                                                                   \
    do {                                                                                           \
        const QString mismatch = rowsMismatch(tree, rows);                                         \
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));                                        \
    } while (false)

void TestProgramTreeRows::rowsFollowEdits()
{
    Procedures procedures;
    ProgramTree tree;
    ProgramTreeRows rows(tree);
    QSignalSpy inserted(&rows, &ProgramTreeRows::rowsInserted);
    QSignalSpy removed(&rows, &ProgramTreeRows::rowsRemoved);
    QSignalSpy reset(&rows, &ProgramTreeRows::reset);
    TreeEditor editor(tree, procedures);

    tree.select(tree.find("D"));
    editor.controle(0, "Sur Marque");
    editor.action(0);
    tree.select(tree.find("D"));
    editor.controle(1, "Devant Mur");
    editor.action(1);
    editor.setMode(PlacementMode::Inserer);
    tree.select(tree.find("E"));
    editor.action(2);
    editor.setMode(PlacementMode::Remplacer);
    tree.select(tree.find("A3"));
    editor.action(3);
    QVERIFY_ROWS(tree, rows);
    QCOMPARE(rows.count(), tree.Count());
    // Each press that adds is one insertion, a whole block included, and every new node
    // has its row.
    QCOMPARE(inserted.count(), 5);
    int insertedRows = 0;
    for (const QList<QVariant>& insertion : inserted)
        insertedRows += insertion.at(1).toInt();
    // The five insertions carry 4 + 1 + 2 + 1 + 1 rows: SI with ALORS, SINON and FIN SI, an
    // action, TQ with FIN TQ, and two actions. That is 9 of 11 nodes, DEBUT and FIN having been
    // there before.
    QCOMPARE(insertedRows, tree.Count() - 2);
    // DEBUT is at depth 0, the SI at 1, ALORS at 2 and its action at 3.
    QCOMPARE(rows.maxDepth(), 3);

    // A whole block goes in one removal, and its parent's box stays.
    tree.select(tree.find("D1"));
    editor.Supprimer();
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.first().at(1).toInt(), 5);
    QVERIFY_ROWS(tree, rows);
    QCOMPARE(treeText(tree), QString("DEBUT(TQ Devant Mur(A Droite,FIN TQ),Enlever Marque),FIN"));
    QCOMPARE(rows.maxDepth(), 2);
    // A reset could also end with the right rows, so the count shows that these edits went through
    // insertions and removals instead.
    QCOMPARE(reset.count(), 0);
}

void TestProgramTreeRows::closedBlocks_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("shown");
    // The loop D2 holds the test D3; rows count DEBUT, Avancer, the loop, FIN when both close.
    QTest::newRow("close the loop") << "close loop" << 4;
    QTest::newRow("a node added in a closed block has no row") << "add in closed" << 4;
    QTest::newRow("the block opened again shows it") << "add in closed, open" << 11;
    QTest::newRow("a block closed inside a closed one stays closed") << "nested" << 6;
    QTest::newRow("removing a block forgets the closed ones in it") << "remove closed" << 3;
    QTest::newRow("a block emptied is no longer closed") << "empty" << 5;
    QTest::newRow("reveal opens every block around") << "reveal" << 10;
    QTest::newRow("collapse all, then expand all") << "all" << 10;
    QTest::newRow("a block with nothing cannot close") << "leaf" << 10;
}

void TestProgramTreeRows::closedBlocks()
{
    QFETCH(QString, step);
    QFETCH(int, shown);
    Procedures procedures;
    ProgramTree tree;
    build(tree, {"Avancer", "TQ Devant Mur", "  SI Sur Marque", "    ALORS", "      A Droite",
                 "    SINON", "    FIN SI", "  FIN TQ"});
    for (int i = 0; i < 8; ++i) // past the keys the text gave
        tree.incrementNbActions();
    ProgramTreeRows rows(tree);
    TreeEditor editor(tree, procedures);
    ProgramNode* loop = tree.find("D2");
    ProgramNode* test = tree.find("D3");
    QCOMPARE(rows.count(), 10);

    if (step.startsWith("close") || step.startsWith("add in closed") || step == "empty")
        rows.setExpanded(loop, false);
    if (step.startsWith("add in closed")) {
        tree.select(tree.find("D4"));
        editor.action(0); // into ALORS, inside the closed loop
        // The tree has 11 nodes while four rows show: the tree counts the new node, but its row is
        // -1.
        QCOMPARE(tree.Count(), 11);
        QVERIFY(rows.isHidden(tree.SelectedItem()));
        QCOMPARE(rows.rowOf(tree.SelectedItem()), -1);
    }
    if (step.endsWith("open"))
        rows.setExpanded(loop, true);
    if (step == "nested") {
        // Closing and reopening the outer block must not touch the inner one's own state.
        rows.setExpanded(test, false);
        rows.setExpanded(loop, false);
        rows.setExpanded(loop, true);
        QVERIFY(!rows.isExpanded(test));
    }
    if (step == "remove closed") {
        rows.setExpanded(test, false);
        tree.Remove(loop->Index());
        QVERIFY(!rows.isHidden(tree.find("A1")));
    }
    if (step == "empty") {
        // Two removals empty the loop, the SI with its contents and then FIN TQ. Having no child,
        // the loop stops counting as closed, so the node added next shows at once.
        while (loop->Children() > 0)
            tree.Remove(loop->Child()->Index());
        tree.Add("D2", ProgramTree::Child, "A9", "Avancer");
        QVERIFY(rows.isExpanded(loop));
        QVERIFY(rows.rowOf(tree.find("A9")) > 0);
    }
    if (step == "reveal") {
        rows.collapseAll();
        QCOMPARE(rows.count(), 2);
        // A5 lies under ALORS, the SI, the loop and DEBUT, so four blocks have to open.
        rows.reveal(tree.find("A5"));
        QVERIFY(rows.rowOf(tree.find("A5")) > 0);
    }
    if (step == "all") {
        rows.collapseAll();
        QCOMPARE(rows.count(), 2);
        rows.expandAll();
    }
    if (step == "leaf") {
        rows.setExpanded(tree.find("A1"), false);
        QVERIFY(!rows.isExpanded(tree.find("A1")));
        rows.setExpanded(tree.find("E5"), false);
    }
    QVERIFY_ROWS(tree, rows);
    QCOMPARE(rows.count(), shown);
}

// Edits of every kind, undone and redone, with blocks closed and opened between them: the
// rows always equal a fresh walk of the tree.
void TestProgramTreeRows::randomEditsAndClosings()
{
    Procedures procedures;
    ProgramTree tree;
    ProgramTreeRows rows(tree);
    TreeEditor editor(tree, procedures);
    // A fixed seed and a plain remainder give the same draws everywhere, because the standard
    // defines the output of mt19937 but not that of its distributions; a failing step can be run
    // again.
    std::mt19937 draw(20261220);
    const auto pick = [&draw](int n) { return int(draw() % unsigned(n)); };
    for (int step = 0; step < 3000; ++step) {
        tree.select(tree.Item(1 + pick(tree.Count())));
        editor.setMode(PlacementMode(pick(3)));
        switch (pick(8)) {
        case 0:
        case 1:
            editor.action(pick(4));
            break;
        case 2:
            editor.controle(pick(2), "Sur Marque");
            break;
        case 3:
            editor.Supprimer();
            break;
        case 4:
            editor.undo();
            break;
        case 5:
            editor.redo();
            break;
        case 6:
            rows.setExpanded(tree.Item(1 + pick(tree.Count())), pick(3) != 0);
            break;
        case 7:
            rows.reveal(tree.SelectedItem());
            break;
        }
        // Written out instead of using the macro, so that the message names the step.
        const QString mismatch = rowsMismatch(tree, rows);
        QVERIFY2(mismatch.isEmpty(), qPrintable(QString("step %1: %2").arg(step).arg(mismatch)));
    }
    // Guards against a run in which refusals and deletions kept the tree tiny and the comparisons
    // proved little.
    QVERIFY(tree.Count() > 50);
}

// Nesting as deep as the editor allows, walked with no recursion.
void TestProgramTreeRows::deepNesting()
{
    ProgramTree tree;
    ProgramTreeRows rows(tree);
    QString parent = "D";
    // Nodes are added directly, one child to a block, so depth and row number agree: D1000 is row
    // 1000 and the action below it row 1001.
    for (int depth = 1; depth <= 1000; ++depth) {
        const QString key = "D" + QString::number(depth);
        tree.Add(parent, ProgramTree::Child, key, "TQ Devant Mur");
        parent = key;
    }
    tree.Add(parent, ProgramTree::Child, "A1", "Avancer");
    QCOMPARE(rows.maxDepth(), 1001);
    QCOMPARE(rows.rowOf(tree.find("A1")), 1001);
    rows.collapseAll();
    QCOMPARE(rows.count(), 2);
    rows.reveal(tree.find("A1"));
    QCOMPARE(rows.rowOf(tree.find("A1")), 1001);
    QVERIFY_ROWS(tree, rows);
    rows.setExpanded(tree.find("D"), false);
    // Depth counts shown rows alone: with DEBUT closed, a thousand nested blocks still exist and
    // the result is 0.
    QCOMPARE(rows.maxDepth(), 0);
    tree.Remove(tree.find("D1")->Index());
    // The whole nest goes while none of it has a row, so the count stays at DEBUT and FIN.
    QCOMPARE(rows.count(), 2);
    rows.setExpanded(tree.find("D"), true);
    QVERIFY_ROWS(tree, rows);
}

int testProgramTreeRows(int argc, char* argv[])
{
    TestProgramTreeRows test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_programtreerows.moc"
