/*
 * Checks the tree editing operations without a window, by calling TreeEditor directly and
 * comparing the resulting tree with an expected text. Tests build a fresh Fixture, select a node
 * by key, set a placement mode where plain appending is not wanted, and call the operation. They
 * then read back the tree through treeText or placeOf, along with keys, selection, counters and
 * scroll requests. Two tests cover ConditionPanel alone. testEditing hands the slots to Qt Test,
 * and the moc include at the end supplies the meta-object code for the class declared in this
 * source.
 */
#include "ConditionPanel.h"
#include "EditorTests.h"
#include "NodeKind.h"
#include "Operations.h"
#include "Procedures.h"
#include "ProgramTree.h"
#include "TreeEditor.h"
#include "TreeText.h"

#include <QObject>
#include <QSignalSpy>
#include <QUndoStack>
#include <QtTest>

// The editing operations, on trees alone.
class TestEditing : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls a slot ending in _data first, then runs the slot of the same name once for
    // each row it added, so the two names must be kept in step.
    void placementRule_data();
    void placementRule();
    void actionAndCallButtons();
    void countersKeepRefusedIncrements();
    void replaceTurnsActionIntoCall();
    void firstBlocksKeysAndSelection();
    void insertBlockBefore();
    void blockRefusedOnLoopEnd();
    void replaceOnBlocks_data();
    void replaceOnBlocks();
    void supprimer_data();
    void supprimer();
    void conditionText_data();
    void conditionText();
    void operatorBoxes();
    void callNamedLikeFixedText_data();
    void callNamedLikeFixedText();
    void bentTreeNeverCrashes_data();
    void bentTreeNeverCrashes();
    void noSelectionDoesNothing_data();
    void noSelectionDoesNothing();
    void runInProgressDoesNothing_data();
    void runInProgressDoesNothing();
};

namespace {

// A new tree starts with DEBUT under key D and FIN under key E, side by side at the top level. The
// editor is built from the two members above it, and members are constructed in declaration order,
// so it has to stay last.
struct Fixture {
    Procedures procedures;
    ProgramTree tree;
    TreeEditor editor{tree, procedures};

    // Gives null for an unknown key, and select() then clears the selection instead of failing. A
    // mistyped key therefore shows up later, as an operation that did nothing.
    ProgramNode* node(const char* key) const { return tree.find(QLatin1String(key)); }
    void select(const char* key) { tree.select(node(key)); }
};

// DEBUT(Avancer, SI Sur Marque(ALORS(A Droite), SINON, FIN SI), TQ Devant Mur(Avancer, FIN TQ)),
// FIN
void buildSample(ProgramTree& t)
{
    // A parent has to be added before its children, and Child puts a node after the siblings
    // already there, so the order of these calls is the order of the rows. The numbers in the keys
    // run through the whole sample, whatever the letter.
    t.Add("D", ProgramTree::Child, "A1", "Avancer");
    t.Add("D", ProgramTree::Child, "D2", "SI Sur Marque");
    t.Add("D2", ProgramTree::Child, "D3", "ALORS");
    t.Add("D2", ProgramTree::Child, "D4", "SINON");
    t.Add("D2", ProgramTree::Child, "E5", "FIN SI");
    t.Add("D3", ProgramTree::Child, "A6", "A Droite");
    t.Add("D", ProgramTree::Child, "D7", "TQ Devant Mur");
    t.Add("D7", ProgramTree::Child, "A8", "Avancer");
    t.Add("D7", ProgramTree::Child, "E9", "FIN TQ");
    // Past the numbers used above, as the buttons would have left them.
    for (int i = 0; i < 9; ++i) {
        // Nine rounds leave the three counters at 9, so the next action is keyed A10 and the next
        // block starts at D10, clear of A8 and E9.
        t.incrementNbActions();
        t.incrementNbControles();
        t.incrementNbAppels();
    }
}

// Adds up the three counters so that one comparison shows whether a press used up a number, even
// when the tree's text stayed the same.
qint64 counters(const ProgramTree& t)
{
    return t.NbActions() + t.NbControles() + t.NbAppels();
}

} // namespace

// Crosses eleven selected nodes with three modes, which gives 33 rows. A landing place has the
// form placeOf returns, with rows counted from 0.
void TestEditing::placementRule_data()
{
    QTest::addColumn<PlacementMode>("mode");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("lands"); // parent/row, "refused" or "replaced"

    const PlacementMode ajouter = PlacementMode::Ajouter;
    const PlacementMode inserer = PlacementMode::Inserer;
    const PlacementMode remplacer = PlacementMode::Remplacer;
    // Appending goes inside a selected DEBUT, ALORS, SINON or loop; for an action or an SI it goes
    // to the end of the list holding it. In a loop the end is just before FIN TQ. Inserting lands
    // right before the selected node, except that a place before SINON, FIN SI or FIN is the end
    // of the preceding branch: on D4, ALORS already holds A6 at row 0, so the new node is ALORS/1.
    const struct {
        const char* key;
        const char* append;
        const char* insert;
        const char* replace;
    } rows[] = {
        {"D", "DEBUT/3", "refused", "refused"},
        {"E", "refused", "DEBUT/3", "refused"},
        {"A1", "DEBUT/3", "DEBUT/0", "replaced"},
        {"D2", "DEBUT/3", "DEBUT/1", "refused"},
        {"D3", "ALORS/1", "refused", "refused"},
        {"D4", "SINON/0", "ALORS/1", "refused"},
        {"E5", "refused", "SINON/0", "refused"},
        {"A6", "ALORS/1", "ALORS/0", "replaced"},
        {"D7", "TQ Devant Mur/1", "DEBUT/2", "refused"},
        {"A8", "TQ Devant Mur/1", "TQ Devant Mur/0", "replaced"},
        {"E9", "refused", "TQ Devant Mur/1", "refused"},
    };
    for (const auto& r : rows) {
        QTest::addRow("append on %s", r.key) << ajouter << QString(r.key) << QString(r.append);
        QTest::addRow("insert on %s", r.key) << inserer << QString(r.key) << QString(r.insert);
        QTest::addRow("replace on %s", r.key) << remplacer << QString(r.key) << QString(r.replace);
    }
}

// Greffer returns the node it added or rewrote, or null when it refuses, and leaves the selection
// where it was in all three outcomes.
void TestEditing::placementRule()
{
    QFETCH(PlacementMode, mode);
    QFETCH(QString, selected);
    QFETCH(QString, lands);

    Fixture f;
    buildSample(f.tree);
    ProgramNode* s = f.tree.find(selected);
    f.tree.select(s);
    f.editor.setMode(mode);
    const QString before = treeText(f.tree);
    const int count = f.tree.Count();
    // Attached after the selection is set, so that the counts below concern Greffer alone.
    QSignalSpy visible(&f.tree, &ProgramTree::ensureVisibleRequested);

    ProgramNode* added = f.editor.Greffer("X", "A99");

    QCOMPARE(f.tree.SelectedItem(), s);
    if (lands == "refused") {
        QVERIFY(!added);
        QCOMPARE(treeText(f.tree), before);
        QCOMPARE(visible.count(), 0);
    } else if (lands == "replaced") {
        // A replacement rewrites the selected node in place: same pointer, new text and key, same
        // number of nodes.
        QCOMPARE(added, s);
        QCOMPARE(s->Text(), QString("X"));
        QCOMPARE(s->Key(), QString("A99"));
        QCOMPARE(f.tree.Count(), count);
    } else {
        QCOMPARE(placeOf(added), lands);
        QCOMPARE(added->Key(), QString("A99"));
        QCOMPARE(f.tree.Count(), count + 1);
        QCOMPARE(visible.count(), 1);
        QCOMPARE(visible.first().first().value<ProgramNode*>(), added);
    }
}

// The selection stays on DEBUT, so the five presses line up as its children in press order. An
// action's key is A and the running count of actions. A call's key is P, the procedure's key, a
// bar and the running count of calls, hence P3|1 for the first call, made to procedure 3.
void TestEditing::actionAndCallButtons()
{
    Fixture f;
    f.select("D");
    for (int i = 0; i < 4; ++i)
        f.editor.action(i);
    // The name holds an ampersand, brackets and an accent to show that it reaches the tree
    // unchanged.
    f.editor.procedureCall("3", "Carré & [*] co");
    QCOMPARE(treeText(f.tree),
             QString("DEBUT(Avancer,A Droite,Deposer Marque,Enlever Marque,Carré & [*] co),FIN"));
    const ProgramNode* debut = f.node("D");
    QStringList keys;
    for (ProgramNode* c = debut->Child(); c; c = c->Next())
        keys << c->Key();
    QCOMPARE(keys, (QStringList{"A1", "A2", "A3", "A4", "P3|1"}));
    QCOMPARE(kindOf(*debut->Child()->LastSibling()), NodeKind::Call);
}

// A number is used up even when the placement is refused. The refused presses take A1 and P1|1, so
// the first nodes that do land are A2 and P1|2.
void TestEditing::countersKeepRefusedIncrements()
{
    Fixture f;
    f.select("E");
    f.editor.action(0);               // append on FIN: refused
    f.editor.procedureCall("1", "P"); // refused too
    QCOMPARE(treeText(f.tree), QString("DEBUT,FIN"));
    QCOMPARE(f.tree.NbActions(), 1);
    QCOMPARE(f.tree.NbAppels(), 1);
    f.select("D");
    f.editor.action(0);
    f.editor.procedureCall("1", "P");
    QVERIFY(f.node("A2"));
    QVERIFY(f.node("P1|2"));
}

// The key changes along with the text, so the node is no longer found as A1 but as P2|1, and its
// kind becomes Call.
void TestEditing::replaceTurnsActionIntoCall()
{
    Fixture f;
    f.select("D");
    f.editor.action(0);
    f.select("A1");
    f.editor.setMode(PlacementMode::Remplacer);
    f.editor.procedureCall("2", "Tourner");
    ProgramNode* n = f.tree.find("P2|1");
    QVERIFY(n);
    QVERIFY(!f.node("A1"));
    QCOMPARE(n->Text(), QString("Tourner"));
    QCOMPARE(kindOf(*n), NodeKind::Call);
    QCOMPARE(treeText(f.tree), QString("DEBUT(Tourner),FIN"));
}

// An SI block draws four control numbers (D1, D2, D3, E4) and a loop two (D5, E6), from one
// counter shared by both letters. After an SI the selection moves to ALORS, after a loop to the
// loop itself, so that the next action lands inside the new block.
void TestEditing::firstBlocksKeysAndSelection()
{
    Fixture f;
    f.select("D");
    QSignalSpy visible(&f.tree, &ProgramTree::ensureVisibleRequested);
    f.editor.controle(0, "Sur Marque");

    QCOMPARE(treeText(f.tree), QString("DEBUT(SI Sur Marque(ALORS,SINON,FIN SI)),FIN"));
    QCOMPARE(f.node("D1")->Text(), QString("SI Sur Marque"));
    QCOMPARE(f.node("D2")->Text(), QString("ALORS"));
    QCOMPARE(f.node("D3")->Text(), QString("SINON"));
    QCOMPARE(f.node("E4")->Text(), QString("FIN SI"));
    QCOMPARE(f.tree.SelectedItem(), f.node("D2"));
    QCOMPARE(f.tree.NbControles(), 4);
    // One request a click: the block's end in view brings the whole new block with it.
    QCOMPARE(visible.count(), 1);
    QCOMPARE(visible.at(0).first().value<ProgramNode*>(), f.node("E4"));

    // With ALORS selected, an action goes to the then-block.
    f.editor.action(0);
    QCOMPARE(placeOf(f.node("A1")), QString("ALORS/0"));

    // The selection is still on ALORS here; without this line the loop would be nested in the
    // then-block.
    f.select("D");
    f.editor.controle(1, "NON Devant Mur");
    QCOMPARE(f.node("D5")->Text(), QString("TQ NON Devant Mur"));
    QCOMPARE(f.node("E6")->Text(), QString("FIN TQ"));
    QCOMPARE(f.node("E6")->Parent(), f.node("D5"));
    QCOMPARE(f.tree.SelectedItem(), f.node("D5"));
    QCOMPARE(f.tree.NbControles(), 6);
    // With the loop selected, an action goes to the end of its body.
    f.editor.action(0);
    // Lands after the Avancer just added but before FIN TQ, which has to remain the last child of
    // its loop.
    f.editor.action(1);
    QCOMPARE(treeText(f.tree), QString("DEBUT(SI Sur Marque(ALORS(Avancer),SINON,FIN SI),"
                                       "TQ NON Devant Mur(Avancer,A Droite,FIN TQ)),FIN"));
}

// Inserting puts the whole loop ahead of the selected action, then selects the loop as appending
// does. The scroll request is again for the block's end, E2.
void TestEditing::insertBlockBefore()
{
    Fixture f;
    f.select("D");
    f.editor.action(0);
    f.select("A1");
    f.editor.setMode(PlacementMode::Inserer);
    // Attached after the first action, whose own scroll request would otherwise be counted.
    QSignalSpy visible(&f.tree, &ProgramTree::ensureVisibleRequested);
    f.editor.controle(1, "Sur Marque");
    QCOMPARE(treeText(f.tree), QString("DEBUT(TQ Sur Marque(FIN TQ),Avancer),FIN"));
    QCOMPARE(f.tree.SelectedItem(), f.node("D1"));
    QCOMPARE(visible.count(), 1);
    QCOMPARE(visible.last().first().value<ProgramNode*>(), f.node("E2"));
}

// Nothing can be appended on FIN TQ, so neither kind of block may leave a partial trace in the
// tree or move the selection.
void TestEditing::blockRefusedOnLoopEnd()
{
    Fixture f;
    buildSample(f.tree);
    f.select("E9");
    const QString before = treeText(f.tree);
    f.editor.controle(0, "Sur Marque");
    f.editor.controle(1, "Sur Marque");
    QCOMPARE(treeText(f.tree), before);
    // A refused block uses up one number, not the four or two that a placed one takes: two presses
    // bring 9 to 11.
    QCOMPARE(f.tree.NbControles(), 9 + 2);
    QCOMPARE(f.tree.SelectedItem(), f.node("E9"));
}

// Button 0 is SI and button 1 is TQ. On a block that is already there the button does not matter:
// the opening word stays and the condition after it changes. On other nodes the text is left
// alone.
void TestEditing::replaceOnBlocks_data()
{
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("text"); // the selected node's text afterwards

    QTest::newRow("Si on TQ keeps a loop") << "D7" << 0 << "TQ NON Devant Tresor";
    QTest::newRow("TQ on SI keeps an if") << "D2" << 1 << "SI NON Devant Tresor";
    QTest::newRow("Si on SI") << "D2" << 0 << "SI NON Devant Tresor";
    QTest::newRow("on DEBUT") << "D" << 0 << "DEBUT";
    QTest::newRow("on ALORS") << "D3" << 1 << "ALORS";
    QTest::newRow("on FIN TQ") << "E9" << 0 << "FIN TQ";
    QTest::newRow("on an action") << "A1" << 1 << "Avancer";
}

// Replacing a condition must not touch the node's key or its children, since turning a loop into
// an SI would leave it without ALORS and SINON.
void TestEditing::replaceOnBlocks()
{
    QFETCH(QString, selected);
    QFETCH(int, button);
    QFETCH(QString, text);

    Fixture f;
    buildSample(f.tree);
    ProgramNode* s = f.tree.find(selected);
    f.tree.select(s);
    const int count = f.tree.Count();
    const int children = s->Children();
    f.editor.setMode(PlacementMode::Remplacer);
    f.editor.controle(button, "NON Devant Tresor");

    QCOMPARE(s->Text(), text);
    QCOMPARE(s->Key(), selected);
    QCOMPARE(s->Children(), children);
    QCOMPARE(f.tree.Count(), count);
    QCOMPARE(f.tree.SelectedItem(), s);
    // One number is used up per press, whether the condition was replaced or the press had no
    // effect on the tree.
    QCOMPARE(f.tree.NbControles(), 9 + 1);
}

// After a deletion the selection goes to the next sibling, or to the parent when there is none:
// deleting A1 selects D2, while deleting A6, alone in ALORS, selects D3. Deleting an SI or a loop
// removes its children too.
void TestEditing::supprimer_data()
{
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("nowSelected");

    const QString whole = "DEBUT(Avancer,SI Sur Marque(ALORS(A Droite),SINON,FIN SI),"
                          "TQ Devant Mur(Avancer,FIN TQ),Carre),FIN";
    QTest::newRow("action") << "A1"
                            << "DEBUT(SI Sur Marque(ALORS(A Droite),SINON,FIN SI),"
                               "TQ Devant Mur(Avancer,FIN TQ),Carre),FIN"
                            << "D2";
    QTest::newRow("last action of a block") << "A6"
                                            << "DEBUT(Avancer,SI Sur Marque(ALORS,SINON,FIN SI),"
                                               "TQ Devant Mur(Avancer,FIN TQ),Carre),FIN"
                                            << "D3";
    QTest::newRow("whole SI block") << "D2"
                                    << "DEBUT(Avancer,TQ Devant Mur(Avancer,FIN TQ),Carre),FIN"
                                    << "D7";
    QTest::newRow("whole TQ block")
        << "D7"
        << "DEBUT(Avancer,SI Sur Marque(ALORS(A Droite),SINON,FIN SI),Carre),FIN"
        << "P1|1";
    // For DEBUT, FIN, the inner markers and the call, Supprimer changes neither the tree nor the
    // selection.
    for (const char* key : {"D", "E", "D3", "D4", "E5", "E9", "P1|1"})
        QTest::addRow("kept %s", key) << QString(key) << whole << QString(key);
}

void TestEditing::supprimer()
{
    QFETCH(QString, selected);
    QFETCH(QString, after);
    QFETCH(QString, nowSelected);

    Fixture f;
    buildSample(f.tree);
    // This call becomes DEBUT's last child, which gives the loop D7 a next sibling to pass the
    // selection to.
    f.tree.Add("D", ProgramTree::Child, "P1|1", "Carre");
    f.tree.select(f.tree.find(selected));
    f.editor.Supprimer();
    QCOMPARE(treeText(f.tree), after);
    QCOMPARE(f.tree.SelectedItem(), f.tree.find(nowSelected));
    // Item counts from 1, and after a deletion the indexes must again run from 1 to Count without
    // a gap.
    for (int i = 1; i <= f.tree.Count(); ++i)
        QCOMPARE(f.tree.Item(i)->Index(), i);
}

// With neither operator ticked the second test is ignored, even if its NON is set. With both
// ticked the second test is written once per operator, OU first: a and b give "a OU b ET b".
// Spaces in typed text are kept, so "mur " followed by " OU " shows two spaces.
void TestEditing::conditionText_data()
{
    QTest::addColumn<bool>("non0");
    QTest::addColumn<QString>("test0");
    QTest::addColumn<bool>("et");
    QTest::addColumn<bool>("ou");
    QTest::addColumn<bool>("non1");
    QTest::addColumn<QString>("test1");
    QTest::addColumn<QString>("condition");

    QTest::newRow("one test") << false << "Sur Marque" << false << false << true << "Devant Mur"
                              << "Sur Marque";
    QTest::newRow("negated") << true << "Devant Mur" << false << false << false << "x"
                             << "NON Devant Mur";
    QTest::newRow("OU, second negated")
        << false << "Sur Marque" << false << true << true << "Devant Mur"
        << "Sur Marque OU NON Devant Mur";
    QTest::newRow("ET") << true << "Devant Tresor" << true << false << false << "Sur Marque"
                        << "NON Devant Tresor ET Sur Marque";
    QTest::newRow("both ticked: OU first") << false << "a" << true << true << false << "b"
                                           << "a OU b ET b";
    QTest::newRow("typed text as typed") << true << "devant  mur " << false << true << false << ""
                                         << "NON devant  mur  OU ";
}

// Sets the panel's fields directly rather than through opBoolClicked, which would untick one
// operator and make the row with both ticked impossible.
void TestEditing::conditionText()
{
    QFETCH(bool, non0);
    QFETCH(QString, test0);
    QFETCH(bool, et);
    QFETCH(bool, ou);
    QFETCH(bool, non1);
    QFETCH(QString, test1);
    QFETCH(QString, condition);

    ConditionPanel p;
    // Index 0 is the first test and index 1 the second, but in opBool the two entries are ET and
    // OU.
    p.non = {non0, non1};
    p.tests = {test0, test1};
    p.opBool = {et, ou};
    QCOMPARE(p.condition(), condition);
}

// ET and OU exclude each other, and the second test is shown as long as one of them is ticked.
void TestEditing::operatorBoxes()
{
    ConditionPanel p;
    QVERIFY(!p.secondShown);
    p.opBoolClicked(ConditionPanel::Ou, true);
    QVERIFY(p.secondShown);
    QCOMPARE(p.opBool, (std::array<bool, 2>{false, true}));
    // Ticking ET while OU is on clears OU, and the second test stays in view through the switch.
    p.opBoolClicked(ConditionPanel::Et, true);
    QVERIFY(p.secondShown);
    QCOMPARE(p.opBool, (std::array<bool, 2>{true, false}));
    p.opBoolClicked(ConditionPanel::Et, false);
    QVERIFY(!p.secondShown);
    QCOMPARE(p.opBool, (std::array<bool, 2>{false, false}));
}

// These names read exactly like the tree's fixed texts, or start like a block. A call bearing one
// must still be handled as a call, not as a marker or a block.
void TestEditing::callNamedLikeFixedText_data()
{
    QTest::addColumn<QString>("name");
    for (const char* name : {"FIN", "DEBUT", "ALORS", "SINON", "FIN SI", "FIN TQ", "SI x", "TQ x"})
        QTest::newRow(name) << QString(name);
}

void TestEditing::callNamedLikeFixedText()
{
    QFETCH(QString, name);
    // The call is DEBUT's first child: no previous sibling, no children.
    const QString call = name;
    // Each block below starts from its own tree with the call selected, so that one operation's
    // result cannot affect the next.
    const auto fresh = [&](Fixture& f) {
        f.tree.Add("D", ProgramTree::Child, "P1|1", name);
        f.select("P1|1");
    };

    {
        Fixture f;
        fresh(f);
        f.editor.action(0);
        QCOMPARE(treeText(f.tree), "DEBUT(" + call + ",Avancer),FIN");
    }
    {
        Fixture f;
        fresh(f);
        f.editor.setMode(PlacementMode::Inserer);
        f.editor.action(0);
        QCOMPARE(treeText(f.tree), "DEBUT(Avancer," + call + "),FIN");
    }
    {
        Fixture f;
        fresh(f);
        f.editor.controle(1, "Sur Marque");
        QCOMPARE(treeText(f.tree), "DEBUT(" + call + ",TQ Sur Marque(FIN TQ)),FIN");
    }
    {
        Fixture f;
        fresh(f);
        f.editor.setMode(PlacementMode::Remplacer);
        // Neither a block in replace mode nor Supprimer affects a call, so it is still there and
        // still selected when the action below replaces it.
        f.editor.controle(0, "Sur Marque");
        f.editor.Supprimer();
        QCOMPARE(treeText(f.tree), "DEBUT(" + call + "),FIN");
        f.editor.action(1);
        QCOMPARE(treeText(f.tree), QString("DEBUT(A Droite),FIN"));
    }
}

// Inserting on SINON, FIN SI or FIN normally goes to the end of the sibling before it, and here
// there is none. Appending on a loop goes before its FIN TQ, and here the loop has no children.
// Both cases have to end in a refusal.
void TestEditing::bentTreeNeverCrashes_data()
{
    // Block markers a procedure rename can leave where they do not belong.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<PlacementMode>("mode");
    QTest::newRow("SINON first in a block, insert") << "D9"
                                                    << "SINON" << PlacementMode::Inserer;
    QTest::newRow("FIN SI first in a block, insert") << "E9"
                                                     << "FIN SI" << PlacementMode::Inserer;
    QTest::newRow("FIN first in a block, insert") << "E9"
                                                  << "FIN" << PlacementMode::Inserer;
    QTest::newRow("TQ with no end, append") << "D9"
                                            << "TQ x" << PlacementMode::Ajouter;
}

// Tries a single node and a whole block, since both need a landing place, and expects the tree to
// stay as it was.
void TestEditing::bentTreeNeverCrashes()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(PlacementMode, mode);
    Fixture f;
    f.tree.Add("D", ProgramTree::Child, key, text);
    f.tree.select(f.tree.find(key));
    f.editor.setMode(mode);
    const QString before = treeText(f.tree);
    f.editor.action(0);
    f.editor.controle(0, "Sur Marque");
    QCOMPARE(treeText(f.tree), before);
}

// Takes its rows from the shared operations table, so an operation added there is covered without
// a change here.
void TestEditing::noSelectionDoesNothing_data()
{
    QTest::addColumn<Op>("op");
    for (const Operation& o : operations)
        QTest::newRow(o.name) << o.op;
}

// Without a selection there is no place to act on. The operation must leave the tree alone, select
// nothing and push no undo step.
void TestEditing::noSelectionDoesNothing()
{
    QFETCH(Op, op);
    Fixture f;
    buildSample(f.tree);
    f.tree.select(nullptr);
    const QString before = treeText(f.tree);
    operation(op).perform(f.editor);
    QCOMPARE(treeText(f.tree), before);
    QVERIFY(!f.tree.SelectedItem());
    QCOMPARE(f.editor.undoStack().count(), 0);
}

// Pairs the operations with an action, an SI, a loop and an action inside that loop, so that a
// refusal is seen on plain nodes and on blocks.
void TestEditing::runInProgressDoesNothing_data()
{
    QTest::addColumn<Op>("op");
    QTest::addColumn<QString>("selected");
    for (const Operation& o : operations)
        for (const char* key : {"A1", "D2", "D7", "A8"})
            QTest::addRow("%s on %s", o.name, key) << o.op << QString(key);
}

void TestEditing::runInProgressDoesNothing()
{
    QFETCH(Op, op);
    QFETCH(QString, selected);
    Fixture f;
    buildSample(f.tree);
    // The pointer from constData is valid until the end of this statement, which is enough because
    // select looks the key up at once.
    f.select(selected.toLatin1().constData());
    f.procedures.setFrozen(true);
    const QString before = treeText(f.tree);
    // While frozen, a press must not even use up a number, unlike a press refused for its
    // position, which does.
    const qint64 counted = counters(f.tree);
    operation(op).perform(f.editor);
    QCOMPARE(treeText(f.tree), before);
    QCOMPARE(f.tree.find(selected)->Key(), selected);
    QCOMPARE(counters(f.tree), counted);
    // Greffer called directly is refused as well, so the check does not depend on going through a
    // button's operation.
    QVERIFY(!f.editor.Greffer("X", "A99"));
    QCOMPARE(f.editor.undoStack().count(), 0);

    // The same operation acts once the run is over.
    f.procedures.setFrozen(false);
    operation(op).perform(f.editor);
    // Some operations do not suit the selected node: a block in replace mode on A1 leaves the text
    // alone and merely uses up a number. A higher count is therefore accepted as proof that the
    // operation ran again.
    QVERIFY(treeText(f.tree) != before || counters(f.tree) > counted);
}

// qExec reads the command line arguments itself and returns zero when no test failed, which is
// what main adds to its total.
int testEditing(int argc, char* argv[])
{
    TestEditing test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_editing.moc"
