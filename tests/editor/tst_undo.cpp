/*
 * Checks TreeEditor's undo history by comparing written snapshots of the tree. A typical test
 * builds a Fixture, sets the selection and the placement mode, performs an operation, then calls
 * undo and redo and expects the snapshots of before and after, which carry the keys as well as the
 * texts. Two things do not follow the tree back: the counters that number new keys keep their
 * value, and a call takes its procedure's present name. Other tests cover refused presses, the
 * limits on history and nesting, editing while frozen, and the rows of ProgramTreeRows during
 * undo.
 */
#include "EditorTests.h"
#include "Limits.h"
#include "NodeKind.h"
#include "Operations.h"
#include "ProgramText.h"
#include "ProgramTree.h"
#include "ProgramTreeRows.h"
#include "RowsCheck.h"
#include "TreeEditor.h"
#include "TreeText.h"

#include <QMap>
#include <QObject>
#include <QSignalSpy>
#include <QUndoStack>
#include <QtTest>

// The editing history: each press one step, undone and redone exactly.
class TestUndo : public QObject {
    Q_OBJECT
private slots:
    void undoRedoEachOperation_data();
    void undoRedoEachOperation();
    void refusedPressPushesNothing_data();
    void refusedPressPushesNothing();
    void nestedSupprimerComesBackWhole();
    void walkBackAndForth();
    void longHistory();
    void callsTakeTheCurrentName();
    void nestingLimit_data();
    void nestingLimit();
    void refusedWhileRunning();
    void viewRowsFollow();
};

namespace {

struct Fixture {
    Procedures procedures;
    ProgramTree tree;
    TreeEditor editor{tree, procedures};

    QUndoStack& stack() const { return editor.undoStack(); }
    ProgramNode* node(const QString& key) const { return tree.find(key); }
    void select(const QString& key) { tree.select(node(key)); }
    QString selected() const
    {
        return tree.SelectedItem() ? tree.SelectedItem()->Key() : QStringLiteral("none");
    }
    // In the order actions, controls, calls; walkBackAndForth() reads the first entry to foretell
    // the next action's key.
    QList<qint64> counters() const
    {
        return {tree.NbActions(), tree.NbControles(), tree.NbAppels()};
    }
};

// DEBUT(Avancer, SI Sur Marque(ALORS(A Droite), SINON, FIN SI), TQ Devant Mur(Avancer,
// FIN TQ), Carre), FIN, with the counters past every key, as the buttons would leave them.
void buildSample(Fixture& f)
{
    // Each line gives a key in brackets and then the node's text; two spaces of indent put it one
    // level down. P1|1 is a call of procedure 1.
    build(f.tree, {"[A1] Avancer", "[D2] SI Sur Marque", "  [D3] ALORS", "    [A6] A Droite",
                   "  [D4] SINON", "  [E5] FIN SI", "[D7] TQ Devant Mur", "  [A8] Avancer",
                   "  [E9] FIN TQ", "[P1|1] Carre"});
    // The highest number in the keys above is 9, so after nine increments the next nodes are A10,
    // D10 and P1|10, the keys the tables expect.
    for (int i = 0; i < 9; ++i) {
        f.tree.incrementNbActions();
        f.tree.incrementNbControles();
        f.tree.incrementNbAppels();
    }
}

// Every node is found by its key and by its index.
void checkConsistent(const ProgramTree& tree)
{
    // Index() and find() must lead back to the same node object, which a tree put together again
    // by undo could break while its text still looked right.
    for (int i = 1; i <= tree.Count(); ++i) {
        ProgramNode* n = tree.Item(i);
        QCOMPARE(n->Index(), i);
        QCOMPARE(tree.find(n->Key()), n);
    }
}

// The SI and TQ blocks holding a node.
int depthOf(const ProgramNode* node)
{
    // The node itself is not counted, nor are ALORS and SINON. In the sample, A6 lies in ALORS,
    // the SI and DEBUT, and has depth 1.
    int depth = 0;
    for (const ProgramNode* p = node->Parent(); p; p = p->Parent())
        if (kindOf(*p) == NodeKind::Si || kindOf(*p) == NodeKind::Tq)
            ++depth;
    return depth;
}

// As the workspace renames a procedure: its calls in the tree, and the name it gives.
void rename(Fixture& f, QMap<int, QString>& names, int numero, const QString& name)
{
    // Changes the names map and the calls now standing in the tree. A call held by the history
    // alone is not reached, so it has to take the new name when it comes back.
    names[numero] = name;
    for (int i = 1; i <= f.tree.Count(); ++i)
        if (calledProcedure(f.tree.Item(i)->Key()) == numero)
            f.tree.Item(i)->setText(name);
}

} // namespace

void TestUndo::undoRedoEachOperation_data()
{
    QTest::addColumn<Op>("op");
    QTest::addColumn<PlacementMode>("mode");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("afterUndo"); // the selection: the place of what went
    QTest::addColumn<QString>("afterRedo"); // the selection: what came back

    const auto ajouter = PlacementMode::Ajouter;
    const auto inserer = PlacementMode::Inserer;
    const auto remplacer = PlacementMode::Remplacer;
    // After undoing an addition, the selection is the next sibling of what went, or the parent if
    // there was none: an action added with A8 selected gives E9, one added at the end of DEBUT
    // gives D. After redoing a deletion the same rule holds: A1 gives D2, and A6, alone in ALORS,
    // gives D3. Undoing a deletion or replacement selects the node that came back. Redoing a new
    // SI selects its ALORS, D11, while a new TQ is selected itself.
    const struct {
        const char* name;
        Op op;
        PlacementMode mode;
        // These are keys: replacing an action or a call makes a new one, A1 to A10 for instance,
        // while replacing a condition leaves D2 as it was.
        const char *selected, *afterUndo, *afterRedo;
    } rows[] = {
        {"action at the end of DEBUT", Op::Action, ajouter, "D", "D", "A10"},
        {"action in a loop body", Op::Action, ajouter, "A8", "E9", "A10"},
        {"action inserted", Op::Insert, ajouter, "A1", "A1", "A10"},
        {"call at the end of ALORS", Op::Call, ajouter, "D3", "D3", "P1|10"},
        {"SI block", Op::Si, ajouter, "D", "D", "D11"},
        {"TQ block in a loop body", Op::Tq, ajouter, "D7", "E9", "D10"},
        {"TQ block inserted", Op::Tq, inserer, "D2", "D2", "D10"},
        {"action replaced", Op::ReplaceAction, ajouter, "A1", "A1", "A10"},
        {"call replaced by an action", Op::ReplaceAction, ajouter, "P1|1", "P1|1", "A10"},
        {"action replaced by a call", Op::Call, remplacer, "A6", "A6", "P1|10"},
        {"block condition replaced", Op::ReplaceSi, ajouter, "D2", "D2", "D2"},
        {"action deleted", Op::Supprimer, ajouter, "A1", "A1", "D2"},
        {"last action of a block deleted", Op::Supprimer, ajouter, "A6", "A6", "D3"},
        {"SI block deleted", Op::Supprimer, ajouter, "D2", "D2", "D7"},
        {"TQ block deleted", Op::Supprimer, ajouter, "D7", "D7", "P1|1"},
    };
    for (const auto& r : rows)
        QTest::newRow(r.name) << r.op << r.mode << QString(r.selected) << QString(r.afterUndo)
                              << QString(r.afterRedo);
}

void TestUndo::undoRedoEachOperation()
{
    QFETCH(Op, op);
    QFETCH(PlacementMode, mode);
    QFETCH(QString, selected);
    QFETCH(QString, afterUndo);
    QFETCH(QString, afterRedo);

    Fixture f;
    buildSample(f);
    f.select(selected);
    f.editor.setMode(mode);
    const QStringList before = treeLines(f.tree);
    // Watched from after the setup, so the selection above adds nothing; the press, the undo and
    // the redo then ask for one scroll each, giving 1, 2 and 3.
    QSignalSpy visible(&f.tree, &ProgramTree::ensureVisibleRequested);

    operation(op).perform(f.editor);
    const QStringList after = treeLines(f.tree);
    const QList<qint64> counted = f.counters();
    // Without a real change, undo and redo would pass the comparisons below by doing nothing.
    QVERIFY(after != before);
    QCOMPARE(f.stack().count(), 1);
    QCOMPARE(f.stack().undoText(), QString(operation(op).caption));
    QCOMPARE(visible.count(), 1);

    f.editor.undo();
    QCOMPARE(treeLines(f.tree), before);
    QCOMPARE(f.selected(), afterUndo);
    // Undo does not give the numbers back, so a key once handed out is not handed to another node.
    QCOMPARE(f.counters(), counted);
    QCOMPARE(f.stack().redoText(), QString(operation(op).caption));
    QCOMPARE(visible.count(), 2);
    QCOMPARE(visible.last().first().value<ProgramNode*>(), f.tree.SelectedItem());
    checkConsistent(f.tree);

    f.editor.redo();
    QCOMPARE(treeLines(f.tree), after);
    QCOMPARE(f.selected(), afterRedo);
    QCOMPARE(f.counters(), counted);
    QCOMPARE(f.stack().undoText(), QString(operation(op).caption));
    QCOMPARE(visible.count(), 3);
    checkConsistent(f.tree);
}

void TestUndo::refusedPressPushesNothing_data()
{
    QTest::addColumn<Op>("op");
    QTest::addColumn<PlacementMode>("mode");
    QTest::addColumn<QString>("selected");

    const auto ajouter = PlacementMode::Ajouter;
    const auto inserer = PlacementMode::Inserer;
    // The sample offers several sorts of refusal: adding after FIN or after a line that closes a
    // block, inserting before DEBUT or ALORS, deleting a fixed line or a call, replacing a block
    // by an action, and giving a condition to a node that is no SI or TQ.
    const struct {
        Op op;
        PlacementMode mode;
        const char* selected;
    } rows[] = {
        {Op::Action, ajouter, "E"},
        {Op::Call, ajouter, "E5"},
        {Op::Si, ajouter, "E9"},
        {Op::Tq, inserer, "D"},
        {Op::Insert, ajouter, "D3"},
        {Op::Supprimer, ajouter, "D"},
        {Op::Supprimer, ajouter, "D4"},
        {Op::Supprimer, ajouter, "P1|1"},
        {Op::ReplaceAction, ajouter, "D2"},
        {Op::ReplaceSi, ajouter, "A1"},
        {Op::ReplaceSi, ajouter, "D"},
    };
    for (const auto& r : rows)
        QTest::addRow("%s on %s", operation(r.op).name, r.selected)
            << r.op << r.mode << QString(r.selected);
    // The same condition again changes nothing.
    QTest::newRow("replace si on its own condition") << Op::ReplaceSi << ajouter << "D20";
}

void TestUndo::refusedPressPushesNothing()
{
    QFETCH(Op, op);
    QFETCH(PlacementMode, mode);
    QFETCH(QString, selected);

    Fixture f;
    buildSample(f);
    // Added straight to the tree, so the history stays empty. This block already has the condition
    // that Op::ReplaceSi gives, unlike D2, which reads Sur Marque and does change under the same
    // operation.
    f.tree.Add("D", ProgramTree::Child, "D20", "SI Devant Mur");
    f.tree.Add("D20", ProgramTree::Child, "D21", "ALORS");
    f.tree.Add("D20", ProgramTree::Child, "D22", "SINON");
    f.tree.Add("D20", ProgramTree::Child, "E23", "FIN SI");
    f.select(selected);
    f.editor.setMode(mode);
    const QStringList before = treeLines(f.tree);
    QSignalSpy visible(&f.tree, &ProgramTree::ensureVisibleRequested);

    operation(op).perform(f.editor);
    QCOMPARE(treeLines(f.tree), before);
    // A refusal must leave no empty step, or the next undo would appear to do nothing.
    QCOMPARE(f.stack().count(), 0);
    QCOMPARE(visible.count(), 0);
    QCOMPARE(f.selected(), selected);
}

void TestUndo::nestedSupprimerComesBackWhole()
{
    Fixture f;
    build(f.tree,
          {"[A1] Avancer", "[D10] TQ Devant Mur", "  [A11] Avancer", "  [D12] SI Sur Marque",
           "    [D13] ALORS", "      [D14] TQ NON Sur Marque", "        [P1|15] Carre",
           "        [A16] Deposer Marque", "        [E17] FIN TQ", "    [D18] SINON",
           "      [A19] A Droite", "    [E20] FIN SI", "  [E21] FIN TQ", "[A22] Avancer"});
    const QStringList before = treeLines(f.tree);
    f.select("D10");

    // Removes twelve nodes in one step, from D10 to E21, including an inner loop and a call; the
    // selection moves to the next sibling, A22.
    f.editor.Supprimer();
    const QStringList after = treeLines(f.tree);
    QCOMPARE(after, (QStringList{"[D] DEBUT", "  [A1] Avancer", "  [A22] Avancer", "[E] FIN"}));
    QCOMPARE(f.selected(), QString("A22"));

    // The second round repeats the undo and redo with a block that has already left and returned
    // once.
    for (int round = 0; round < 2; ++round) {
        f.editor.undo();
        QCOMPARE(treeLines(f.tree), before);
        QCOMPARE(f.selected(), QString("D10"));
        // The position counts from 0: A1 is 0, so the block is back at 1.
        QCOMPARE(placeOf(f.node("D10")), QString("DEBUT/1"));
        checkConsistent(f.tree);
        f.editor.redo();
        QCOMPARE(treeLines(f.tree), after);
        QCOMPARE(f.selected(), QString("A22"));
        checkConsistent(f.tree);
    }
}

void TestUndo::walkBackAndForth()
{
    Fixture f;
    buildSample(f);
    // Later steps use keys made by earlier ones, so the order matters. The counters start at 9:
    // the first Si takes D10 to E13, hence the next block is D14.
    const struct {
        const char* selected;
        PlacementMode mode;
        Op op;
    } script[] = {
        {"D", PlacementMode::Ajouter, Op::Action},
        {"D", PlacementMode::Ajouter, Op::Si},       // D11 (ALORS) selected
        {"D11", PlacementMode::Ajouter, Op::Action}, // into ALORS
        {"D11", PlacementMode::Ajouter, Op::Call},   // into ALORS
        {"D7", PlacementMode::Ajouter, Op::Tq},      // D14 in the loop body, selected
        {"D14", PlacementMode::Ajouter, Op::Action}, // into the inner loop
        {"A1", PlacementMode::Ajouter, Op::ReplaceAction},
        {"D2", PlacementMode::Ajouter, Op::Supprimer}, // the SI holding A6
        {"D14", PlacementMode::Ajouter, Op::ReplaceSi},
        {"A8", PlacementMode::Ajouter, Op::Insert},
        {"D10", PlacementMode::Ajouter, Op::Supprimer}, // the new SI, with what it holds
        {"P1|1", PlacementMode::Remplacer, Op::Call},
    };
    // states[0] is the tree before the first press and states[i] the tree after i presses, so
    // undoing press i + 1 must give states[i].
    QList<QStringList> states{treeLines(f.tree)};
    for (const auto& step : script) {
        QVERIFY2(f.node(step.selected), step.selected);
        f.select(step.selected);
        f.editor.setMode(step.mode);
        operation(step.op).perform(f.editor);
        states << treeLines(f.tree);
        QVERIFY2(states.last() != states.at(states.size() - 2), operation(step.op).name);
    }
    const int n = int(std::size(script));
    QCOMPARE(f.stack().count(), n);
    const QList<qint64> counted = f.counters();

    for (int i = n - 1; i >= 0; --i) {
        f.editor.undo();
        QCOMPARE(treeLines(f.tree), states.at(i));
        QCOMPARE(f.counters(), counted);
    }
    QVERIFY(!f.stack().canUndo());
    checkConsistent(f.tree);
    for (int i = 1; i <= n; ++i) {
        f.editor.redo();
        QCOMPARE(treeLines(f.tree), states.at(i));
        QCOMPARE(f.counters(), counted);
    }
    QVERIFY(!f.stack().canRedo());
    checkConsistent(f.tree);

    // A new press after undos starts a new branch of history, with fresh keys.
    f.editor.undo();
    f.select("D");
    f.editor.setMode(PlacementMode::Ajouter);
    f.editor.action(0);
    QVERIFY(!f.stack().canRedo());
    // Five of the twelve presses numbered an action, taking the counter from 9 to 14, and undo
    // left it there, so the new key is A15.
    QVERIFY(f.node(QStringLiteral("A%1").arg(counted[0] + 1)));
}

void TestUndo::longHistory()
{
    Fixture f;
    f.select("D");
    const int steps = TreeEditor::UndoLimit;
    // One press more than the history holds: QUndoStack drops its oldest command, so after
    // UndoLimit undos the first action, A1, is still there.
    for (int i = 0; i < steps + 1; ++i)
        f.editor.action(0);
    QCOMPARE(f.node("D")->Children(), steps + 1);
    for (int i = 0; i < steps; ++i)
        f.editor.undo();
    QCOMPARE(treeText(f.tree), QString("DEBUT(Avancer),FIN"));
    QVERIFY(f.node("A1"));
    for (int i = 0; i < steps; ++i)
        f.editor.redo();
    QCOMPARE(f.node("D")->Children(), steps + 1);
    // Redo restores the keys given at first instead of numbering again.
    QCOMPARE(f.node("D")->Child()->LastSibling()->Key(), QStringLiteral("A%1").arg(steps + 1));
}

void TestUndo::callsTakeTheCurrentName()
{
    QMap<int, QString> names{{1, "Carre"}};
    const auto fixture = [&names](Fixture& f) {
        // The lambda holds names by reference, so the editor sees a name as it is at the moment it
        // asks; names therefore has to outlive the fixtures.
        f.editor.setProcedureNames([&names](int n) { return names.value(n); });
        f.select("D");
    };
    {
        // Renamed while it stands, then undone and redone.
        Fixture f;
        fixture(f);
        f.editor.procedureCall("1", "Carre");
        rename(f, names, 1, "Rond");
        f.editor.undo();
        // The caption follows the new name too, though the call was pushed as Carre.
        QCOMPARE(f.stack().redoText(), QString("Rond"));
        f.editor.redo();
        QCOMPARE(treeText(f.tree), QString("DEBUT(Rond),FIN"));
        QCOMPARE(f.stack().undoText(), QString("Rond"));
    }
    names[1] = "Carre";
    {
        // Renamed while undone.
        Fixture f;
        fixture(f);
        f.editor.procedureCall("1", "Carre");
        f.editor.undo();
        // The tree holds no call at this point, so the new name can come from the names map alone.
        rename(f, names, 1, "Rond");
        f.editor.redo();
        QCOMPARE(treeText(f.tree), QString("DEBUT(Rond),FIN"));
        QCOMPARE(f.node("P1|1")->Text(), QString("Rond"));
    }
    names[1] = "Carre";
    {
        // Replaced by an action, renamed, then the call comes back.
        Fixture f;
        fixture(f);
        f.editor.procedureCall("1", "Carre");
        f.select("P1|1");
        f.editor.setMode(PlacementMode::Remplacer);
        // The call now lives in the history alone, where rename() does not reach it.
        f.editor.action(0);
        rename(f, names, 1, "Rond");
        f.editor.undo();
        QCOMPARE(treeText(f.tree), QString("DEBUT(Rond),FIN"));
        QCOMPARE(f.selected(), QString("P1|1"));
    }
    names[1] = "Carre";
    {
        // Deleted with its block, renamed, then the block comes back; a procedure with no
        // name to give leaves its call as it was.
        Fixture f;
        fixture(f);
        f.editor.controle(1, "Sur Marque");
        f.editor.procedureCall("1", "Carre");
        // names has no entry 2, so the lookup gives an empty string and the text Ailleurs has to
        // stay.
        f.editor.procedureCall("2", "Ailleurs");
        f.select("D1");
        f.editor.Supprimer();
        rename(f, names, 1, "Rond");
        f.editor.undo();
        QCOMPARE(treeText(f.tree), QString("DEBUT(TQ Sur Marque(Rond,Ailleurs,FIN TQ)),FIN"));
    }
}

void TestUndo::nestingLimit_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<PlacementMode>("mode");
    QTest::newRow("Si, append") << 0 << PlacementMode::Ajouter;
    QTest::newRow("Si, insert") << 0 << PlacementMode::Inserer;
    QTest::newRow("TQ, append") << 1 << PlacementMode::Ajouter;
    QTest::newRow("TQ, insert") << 1 << PlacementMode::Inserer;
}

void TestUndo::nestingLimit()
{
    QFETCH(int, button);
    QFETCH(PlacementMode, mode);

    // Loops in loops, one press each: a new loop is selected, so the next goes into its body.
    Fixture f;
    f.select("D");
    for (int i = 0; i < MaxBlockDepth - 1; ++i)
        f.editor.controle(1, "Sur Marque");
    ProgramNode* innermost = f.tree.SelectedItem();
    QCOMPARE(depthOf(innermost->Child()), MaxBlockDepth - 1);

    // Into the innermost body: at the limit.
    const auto intoBody = [&](ProgramNode* block) {
        // An SI keeps its instructions under ALORS and SINON, so appending needs its first child
        // selected, while a loop holds its body itself. SINON is child 1, as childAt() counts from
        // 0.
        f.editor.setMode(mode);
        if (mode == PlacementMode::Ajouter)
            f.tree.select(kindOf(*block) == NodeKind::Si ? block->Child() : block);
        else // before SINON or FIN TQ: the end of ALORS or of the loop body
            f.tree.select(kindOf(*block) == NodeKind::Si ? block->childAt(1)
                                                         : block->Child()->LastSibling());
    };
    intoBody(innermost);
    // Read before the press: the block's own node takes the next number, ahead of its ALORS or FIN
    // TQ.
    const QString key = QStringLiteral("D%1").arg(f.tree.NbControles() + 1);
    f.editor.controle(button, "Devant Mur");
    ProgramNode* deepest = f.node(key);
    QVERIFY(deepest);
    QCOMPARE(depthOf(deepest->Child()), MaxBlockDepth);
    QCOMPARE(f.stack().count(), MaxBlockDepth);

    // One level more is refused, silently; an instruction at the limit is not.
    intoBody(deepest);
    const int count = f.tree.Count();
    const qint64 controles = f.tree.NbControles();
    f.editor.controle(0, "Devant Mur");
    f.editor.controle(1, "Devant Mur");
    QCOMPARE(f.tree.Count(), count);
    QCOMPARE(f.stack().count(), MaxBlockDepth);
    // Each refused press still uses up one number, though nothing was placed.
    QCOMPARE(f.tree.NbControles(), controles + 2);
    f.editor.action(0);
    QCOMPARE(f.tree.Count(), count + 1);

    // The whole nest goes and comes back.
    const QStringList whole = treeLines(f.tree);
    f.select("D1");
    f.editor.setMode(PlacementMode::Ajouter);
    f.editor.Supprimer();
    QCOMPARE(f.tree.Count(), 2);
    f.editor.undo();
    QCOMPARE(treeLines(f.tree), whole);
}

void TestUndo::refusedWhileRunning()
{
    Fixture f;
    f.select("D");
    f.editor.action(0);
    f.editor.action(1);
    // Leaves one step to undo and one to redo, so both calls below have something to refuse.
    f.editor.undo();
    const QStringList before = treeLines(f.tree);

    f.procedures.setFrozen(true);
    QVERIFY(!f.editor.canEdit());
    f.editor.undo();
    QCOMPARE(treeLines(f.tree), before);
    f.editor.redo();
    QCOMPARE(treeLines(f.tree), before);
    // An index of 1 shows that the refused calls did not move through the history either.
    QCOMPARE(f.stack().index(), 1);

    f.procedures.setFrozen(false);
    QVERIFY(f.editor.canEdit());
    f.editor.redo();
    QCOMPARE(treeText(f.tree), QString("DEBUT(Avancer,A Droite),FIN"));
    f.editor.undo();
    f.editor.undo();
    QCOMPARE(treeText(f.tree), QString("DEBUT,FIN"));
}

void TestUndo::viewRowsFollow()
{
    // Every step, undone and redone, as the view's rows see it, with a block closed or not.
    for (const Operation& o : operations) {
        // Some of these pairs are refused. The history is then empty, undo and redo have nothing
        // to do, and the checks still have to hold.
        for (const char* key : {"D", "A1", "D2", "D3", "A6", "D7", "A8", "E9", "P1|1"}) {
            for (const bool closed : {false, true}) {
                Fixture f;
                buildSample(f);
                ProgramTreeRows rows(f.tree);
                // D2 is closed before the press, so operations on D3 and A6 take place on nodes
                // without a row.
                if (closed)
                    rows.setExpanded(f.node("D2"), false);
                f.select(key);
                const auto check = [&] {
                    const QString mismatch = rowsMismatch(f.tree, rows);
                    QVERIFY2(mismatch.isEmpty(),
                             qPrintable(QString(o.name) + ' ' + key + ": " + mismatch));
                };
                o.perform(f.editor);
                check();
                f.editor.undo();
                check();
                f.editor.redo();
                check();
                f.editor.undo();
                check();
                // A1, D2, D7 and P1|1: back to the four children of the sample.
                QCOMPARE(f.node("D")->Children(), 4);
            }
        }
    }
}

int testUndo(int argc, char* argv[])
{
    TestUndo test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_undo.moc"
