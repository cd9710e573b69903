/*
 * Checks the program tree, its nodes, the kinds read from them and the registry of procedures,
 * through calls and signals alone. A slot builds its own fresh tree, so the order of the slots
 * does not matter, and Qt Test runs a slot once for each row of the slot with the same name ending
 * in _data. Nodes are reached in two ways that the tests hold against each other: by key, and by
 * an index that starts at 1 and follows insertion, not place. QSignalSpy counts the signals,
 * because one operation should be reported as one change.
 */
#include "NodeKind.h"
#include "NomsActions.h"
#include "Procedures.h"
#include "ProgramTree.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
QStringList texts(const std::vector<ProgramNode*>& nodes)
{
    QStringList out;
    for (const ProgramNode* n : nodes)
        out << n->Text();
    return out;
}

// Follows Child() and then Next() instead of asking for Children(), so a broken sibling link shows
// up as a missing or misplaced text.
QStringList childTexts(const ProgramNode* node)
{
    QStringList out;
    for (ProgramNode* c = node->Child(); c; c = c->Next())
        out << c->Text();
    return out;
}
} // namespace

class TestModel : public QObject {
    Q_OBJECT
private slots:
    // DEBUT and FIN are siblings at the top level, not parent and child. The lines of a program go
    // in as children of "D", which is why an empty program has a DEBUT without children and a
    // count of 2.
    void freshTree()
    {
        ProgramTree tree;
        QCOMPARE(tree.Count(), 2);
        ProgramNode* debut = tree.Item(1);
        QCOMPARE(debut->Key(), QString("D"));
        QCOMPARE(debut->Text(), QString("DEBUT"));
        QCOMPARE(debut->Next()->Text(), QString("FIN"));
        QCOMPARE(debut->Next()->Key(), QString("E"));
        QCOMPARE(debut->Children(), 0);
        QVERIFY(!debut->Child());
        QCOMPARE(debut->Root(), debut);
        QCOMPARE(debut->LastSibling(), debut->Next());
        QCOMPARE(debut->Next()->LastSibling(), debut->Next());
        QVERIFY(!debut->Parent());
        QVERIFY(!debut->Previous());
        QCOMPARE(debut->Next()->Previous(), debut);
        QVERIFY(!tree.SelectedItem());
        QCOMPARE(tree.NbActions(), 0);
        QCOMPARE(tree.NbControles(), 0);
        QCOMPARE(tree.NbAppels(), 0);
    }

    // The relationships travel as plain integers, since a test column needs a type the meta-object
    // system knows, and are cast back in the test. Changing the values of the enumeration
    // therefore breaks these rows.
    void addRelationships_data()
    {
        QTest::addColumn<int>("relationship");
        QTest::addColumn<QStringList>("debutChildren");
        // DEBUT holds a, b, c; the new node x is added relative to b.
        QTest::newRow("last") << 1 << QStringList{"a", "b", "c", "x"};
        QTest::newRow("next") << 2 << QStringList{"a", "b", "x", "c"};
        QTest::newRow("previous") << 3 << QStringList{"a", "x", "b", "c"};
        // The new node goes below b, so the row under DEBUT stays as it was. The test looks for x
        // through its parent instead.
        QTest::newRow("child") << 4 << QStringList{"a", "b", "c"};
    }
    void addRelationships()
    {
        QFETCH(int, relationship);
        QFETCH(QStringList, debutChildren);
        ProgramTree tree;
        // The keys become Aa, Ab and Ac and the texts a, b and c. The relative is looked up by
        // key, hence "Ab" below, while the expected lists hold texts.
        for (const char* k : {"a", "b", "c"})
            tree.Add("D", ProgramTree::Child, QString("A") + k, k);
        ProgramNode* x =
            tree.Add("Ab", static_cast<ProgramTree::Relationship>(relationship), "Ax", "x");
        QVERIFY(x);
        QCOMPARE(childTexts(tree.Item(1)), debutChildren);
        // D, E, Aa, Ab and Ac hold 1 to 5, so x is 6 wherever it was placed: the index tells when
        // a node came, not where it stands.
        QCOMPARE(x->Index(), 6);
        QCOMPARE(tree.Item(6), x);
        if (relationship == ProgramTree::Child) {
            QCOMPARE(x->Parent()->Text(), QString("b"));
            QCOMPARE(x->LastSibling(), x);
        } else {
            QCOMPARE(x->Parent(), tree.Item(1));
        }
        if (relationship == ProgramTree::Previous)
            QCOMPARE(x->Next()->Key(), QString("Ab"));
        if (relationship == ProgramTree::Last)
            QCOMPARE(x->LastSibling(), x);
        // Rows follow the insertion, so sibling links stay right.
        for (ProgramNode* c = tree.Item(1)->Child(); c && c->Next(); c = c->Next())
            QCOMPARE(c->Next()->Previous(), c);
    }

    void addWithoutRelativeIsLastRoot()
    {
        ProgramTree tree;
        ProgramNode* n = tree.Add("Z", "zed");
        QCOMPARE(texts(tree.topLevel()), (QStringList{"DEBUT", "FIN", "zed"}));
        // Root() gives the first node of the top level, not the node's own topmost ancestor: zed
        // has no parent, and its root is still DEBUT.
        QCOMPARE(n->Root(), tree.Item(1));
        QVERIFY(!n->Parent());
    }

    // Each row breaks one condition and keeps the other. "D" is there but "E" is FIN's key
    // already, and "A1" is a free key but its relative does not exist.
    void callerErrorsLeaveTreeUnchanged_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<QString>("key");
        QTest::newRow("duplicate key") << "D"
                                       << "E";
        QTest::newRow("unknown relative") << "nowhere"
                                          << "A1";
    }
    void callerErrorsLeaveTreeUnchanged()
    {
#ifndef QT_NO_DEBUG
        // A debug build would stop at the assertion, so the null result and the unchanged tree can
        // be checked only where QT_NO_DEBUG is defined. QSKIP leaves the slot.
        QSKIP("asserts in debug builds");
#endif
        QFETCH(QString, relative);
        QFETCH(QString, key);
        ProgramTree tree;
        QSignalSpy added(&tree, &ProgramTree::nodeAdded);
        QVERIFY(!tree.Add(relative, ProgramTree::Child, key, "x"));
        QCOMPARE(tree.Count(), 2);
        QCOMPARE(tree.Item(1)->Children(), 0);
        QCOMPARE(added.count(), 0);
    }

    // The tree has nine nodes: D, E, A1, D1 with D2, D3 and E4 below it, A2 below D2, and A3.
    // Removing D1 takes five of them with it, which leaves four, renumbered 1 to 4 without gaps in
    // their old order.
    void removeTakesDescendantsAndKeepsOrder()
    {
        ProgramTree tree;
        tree.Add("D", ProgramTree::Child, "A1", "Avancer");
        tree.Add("D", ProgramTree::Child, "D1", "SI Sur Marque");
        tree.Add("D1", ProgramTree::Child, "D2", "ALORS");
        tree.Add("D1", ProgramTree::Child, "D3", "SINON");
        tree.Add("D1", ProgramTree::Child, "E4", "FIN SI");
        tree.Add("D2", ProgramTree::Child, "A2", "A Droite");
        tree.Add("D", ProgramTree::Child, "A3", "Deposer Marque");
        tree.find("A2")->setSelected(true);

        QSignalSpy selection(&tree, &ProgramTree::selectionChanged);
        // Remove() takes the index counted from 1, not a key. The selected A2 lies two levels
        // below D1, so the selection must be cleared although the node named here is not the
        // selected one.
        tree.Remove(tree.find("D1")->Index());

        QCOMPARE(tree.Count(), 4);
        QStringList keys;
        for (int i = 1; i <= tree.Count(); ++i) {
            keys << tree.Item(i)->Key();
            QCOMPARE(tree.Item(i)->Index(), i);
        }
        QCOMPARE(keys, (QStringList{"D", "E", "A1", "A3"}));
        QCOMPARE(childTexts(tree.Item(1)), (QStringList{"Avancer", "Deposer Marque"}));
        QCOMPARE(tree.find("A3")->Previous()->Key(), QString("A1"));
        QVERIFY(!tree.find("A2"));
        QVERIFY(!tree.SelectedItem());
        QCOMPARE(selection.count(), 1);
        // The removed keys may not come back (counters never reuse them), but the tree
        // itself would accept them again.
        QVERIFY(tree.Add("D", ProgramTree::Child, "A9", "Avancer"));
    }

    // Entries are key, text and depth, listed parent before children. Depth 0 means a child of the
    // node given to insertAt(), and an entry one deeper than an earlier one goes under the nearest
    // such entry above it: A3 at depth 3 belongs to D3 at depth 2.
    void nodesGoInAsOneChange()
    {
        ProgramTree tree;
        tree.Add("D", ProgramTree::Child, "A1", "Avancer");
        tree.Add("D", ProgramTree::Child, "A2", "A Droite");
        QSignalSpy added(&tree, &ProgramTree::nodeAdded);
        // A loop holding a test, and an action beside it, placed between A1 and A2.
        ProgramNode* first = tree.insertAt(tree.Item(1), 1,
                                           {{"D1", "TQ Devant Mur", 0},
                                            {"D2", "SI Sur Marque", 1},
                                            {"D3", "ALORS", 2},
                                            {"A3", "Avancer", 3},
                                            {"D4", "SINON", 2},
                                            {"E5", "FIN SI", 2},
                                            {"E6", "FIN TQ", 1},
                                            {"A4", "Deposer Marque", 0}});
        QCOMPARE(first, tree.find("D1"));
        // Eight nodes give one signal. It carries the first node placed and the number of nodes
        // placed side by side at depth 0, here D1 and A4, so 2 and not 8.
        QCOMPARE(added.count(), 1);
        QCOMPARE(added.first().at(0).value<ProgramNode*>(), first);
        QCOMPARE(added.first().at(1).toInt(), 2);
        QCOMPARE(childTexts(tree.Item(1)),
                 (QStringList{"Avancer", "TQ Devant Mur", "Deposer Marque", "A Droite"}));
        QCOMPARE(childTexts(tree.find("D1")), (QStringList{"SI Sur Marque", "FIN TQ"}));
        QCOMPARE(childTexts(tree.find("D2")), (QStringList{"ALORS", "SINON", "FIN SI"}));
        QCOMPARE(tree.find("A3")->Parent(), tree.find("D3"));
        // row() counts from 0 among siblings: A1 is 0, D1 is 1, A4 is 2, and A2, which stood at 1
        // before, has moved to 3.
        QCOMPARE(tree.find("A2")->row(), 3);
        QCOMPARE(tree.find("A2")->Previous(), tree.find("A4"));
        // Numbered in the order they came, as one node at a time would have been.
        QStringList keys;
        for (int i = 1; i <= tree.Count(); ++i) {
            keys << tree.Item(i)->Key();
            QCOMPARE(tree.Item(i)->Index(), i);
        }
        QCOMPARE(keys, (QStringList{"D", "E", "A1", "A2", "D1", "D2", "D3", "A3", "D4", "E5", "E6",
                                    "A4"}));
    }

    // Depths must begin at 0 and may grow by one at most from an entry to the next, and keys must
    // be new both to the tree and within the list. "E" in the fourth row is FIN's key.
    void illFormedNodesLeaveTreeUnchanged_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QList<int>>("depths");
        QTest::newRow("nothing") << QStringList{} << QList<int>{};
        QTest::newRow("starts deeper") << QStringList{"A1"} << QList<int>{1};
        QTest::newRow("skips a level") << QStringList{"D1", "A1"} << QList<int>{0, 2};
        QTest::newRow("key present") << QStringList{"D1", "E"} << QList<int>{0, 1};
        QTest::newRow("key repeated") << QStringList{"D1", "A1", "A1"} << QList<int>{0, 1, 1};
    }
    // Nothing may go in when any entry is bad. In the rows where D1 itself is well formed, it must
    // not stay behind on its own.
    void illFormedNodesLeaveTreeUnchanged()
    {
#ifndef QT_NO_DEBUG
        QSKIP("asserts in debug builds");
#endif
        QFETCH(QStringList, keys);
        QFETCH(QList<int>, depths);
        std::vector<ProgramTree::Entry> nodes;
        for (qsizetype i = 0; i < keys.size(); ++i)
            nodes.push_back({keys[i], "Avancer", depths[i]});
        ProgramTree tree;
        QSignalSpy added(&tree, &ProgramTree::nodeAdded);
        QVERIFY(!tree.insertAt(tree.Item(1), 0, nodes));
        QCOMPARE(tree.Count(), 2);
        QCOMPARE(tree.Item(1)->Children(), 0);
        QCOMPARE(added.count(), 0);
    }

    // 3000 loops with two children each make 9000 nodes. The signal counts the 3000 direct
    // children, and one pair of signals must do for all of them. A1500, selected one level further
    // down, must still clear the selection once.
    void removeChildrenEmptiesInOneChange()
    {
        ProgramTree tree;
        std::vector<ProgramTree::Entry> nodes;
        for (int i = 0; i < 3000; ++i) {
            nodes.push_back({QStringLiteral("D%1").arg(i), "TQ Devant Mur", 0});
            nodes.push_back({QStringLiteral("A%1").arg(i), "Avancer", 1});
            nodes.push_back({QStringLiteral("E%1").arg(i), "FIN TQ", 1});
        }
        tree.insertAt(tree.Item(1), 0, nodes);
        tree.find("A1500")->setSelected(true);
        QSignalSpy aboutToGo(&tree, &ProgramTree::nodeAboutToBeRemoved);
        QSignalSpy gone(&tree, &ProgramTree::nodeRemoved);
        QSignalSpy selection(&tree, &ProgramTree::selectionChanged);
        tree.removeChildren(tree.Item(1));
        QCOMPARE(aboutToGo.count(), 1);
        QCOMPARE(aboutToGo.first().at(1).toInt(), 3000);
        QCOMPARE(gone.count(), 1);
        QCOMPARE(selection.count(), 1);
        QVERIFY(!tree.SelectedItem());
        QCOMPARE(tree.Count(), 2);
        QCOMPARE(tree.Item(1)->Text(), QString("DEBUT"));
        QCOMPARE(tree.Item(2)->Text(), QString("FIN"));
        QCOMPARE(tree.Item(1)->Children(), 0);
        QVERIFY(!tree.find("A1500"));
        // The key of a removed node is free again, so the lookup by key must have dropped it along
        // with the node.
        QVERIFY(tree.Add("D", ProgramTree::Child, "A1500", "Avancer"));
    }

    // What a run reads of a node follows every change of its text and key.
    void kindAndConditionFollowEdits()
    {
        ProgramTree tree;
        ProgramNode* n = tree.Add("D", ProgramTree::Child, "D1", "TQ NON Devant Mur");
        QCOMPARE(n->kind(), NodeKind::Tq);
        QCOMPARE(n->formula(), Formula::of("NON Devant Mur"));
        QCOMPARE(n->formula().left.negated, true);
        n->setText("SI Sur Marque OU Devant Tresor");
        QCOMPARE(n->kind(), NodeKind::Si);
        QCOMPARE(n->formula().join, Formula::Join::Ou);
        QCOMPARE(n->formula(), Formula::of("Sur Marque OU Devant Tresor"));
        // The key decides first: with "A9" the node is an action although its text still begins
        // with SI. That text names no known action, so action() is empty and the formula goes back
        // to its default.
        n->setKey("A9");
        QCOMPARE(n->kind(), NodeKind::Action);
        QCOMPARE(n->formula(), Formula{});
        QVERIFY(!n->action());
        n->setText("Avancer");
        QCOMPARE(n->action(), std::optional(Words::Action::Avancer));
        // A call to a procedure named "Avancer" must not be taken for the action of that name, so
        // the same text gives no action once the key is a call's.
        n->setKey("P1|1");
        QCOMPARE(n->kind(), NodeKind::Call);
        QVERIFY(!n->action());
        ProgramNode* placed = tree.insertAt(tree.Item(1), 0, {{"D2", "TQ Devant Mur", 0}});
        QCOMPARE(placed->kind(), NodeKind::Tq);
        QCOMPARE(placed->formula().left.negated, false);
    }

    // Three changes make three signals: FIN selected, DEBUT selected in its place, nothing
    // selected. Moving the selection counts once, not as one removal and one addition.
    void selection()
    {
        ProgramTree tree;
        QSignalSpy spy(&tree, &ProgramTree::selectionChanged);
        ProgramNode* fin = tree.Item(2);
        fin->setSelected(true);
        QCOMPARE(tree.SelectedItem(), fin);
        QVERIFY(fin->Selected());
        QVERIFY(!tree.Item(1)->Selected());
        tree.Item(1)->setSelected(true);
        QVERIFY(!fin->Selected());
        tree.Item(1)->setSelected(false);
        QVERIFY(!tree.SelectedItem());
        QCOMPARE(spy.count(), 3);
    }

    // Text and key are reported separately. A change of key must also move the node in the lookup:
    // the new key finds the same node and the old one finds nothing.
    void textAndKeyChangesAreReported()
    {
        ProgramTree tree;
        ProgramNode* a = tree.Add("D", ProgramTree::Child, "A1", "Avancer");
        QSignalSpy spy(&tree, &ProgramTree::nodeChanged);
        a->setText("Proc");
        a->setKey("P1|1");
        QCOMPARE(spy.count(), 2);
        QCOMPARE(tree.find("P1|1"), a);
        QVERIFY(!tree.find("A1"));
    }

    // Each increment returns the new value, and the three counters run apart, so the first control
    // and the first call are both 1 after two actions.
    void countersOnlyGrow()
    {
        ProgramTree tree;
        QCOMPARE(tree.incrementNbActions(), 1);
        QCOMPARE(tree.incrementNbActions(), 2);
        QCOMPARE(tree.incrementNbControles(), 1);
        QCOMPARE(tree.incrementNbAppels(), 1);
        // Far past what a 16-bit counter holds: keys stay unsigned and distinct.
        for (int i = 0; i < 40000; ++i)
            tree.incrementNbActions();
        // Two and 40,000 increments give 40,002, where a signed 16-bit counter would have turned
        // negative and put a minus sign into keys.
        QVERIFY(tree.NbActions() > 32767);
        QVERIFY(!QString::number(tree.NbActions()).startsWith('-'));
    }

    void linksStayRightOnLongPrograms()
    {
        // A walk along 10,000 siblings must not degrade: this only checks the links
        // stay right at the far end; the bench measures the cost.
        ProgramTree tree;
        for (int i = 1; i <= 10000; ++i)
            tree.Add("D", ProgramTree::Child, "A" + QString::number(i), "Avancer");
        ProgramNode* last = tree.find("A10000");
        // The row counts from 0, so the 10,000th child stands at 9999.
        QCOMPARE(last->row(), 9999);
        QCOMPARE(last->Previous()->Key(), QString("A9999"));
        QCOMPARE(tree.find("A1")->LastSibling(), last);
        QVERIFY(!last->Next());
        QCOMPARE(last->Parent()->Next()->Text(), QString("FIN"));
    }

    // A key beginning with P makes a call and one beginning with A an action, whatever the text
    // says, because a learner can name a procedure "FIN" or "SI x". With D and E keys the text
    // decides.
    void nodeKinds_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kind");
        QTest::newRow("action") << "A1"
                                << "Avancer" << int(NodeKind::Action);
        QTest::newRow("call") << "P1|1"
                              << "ma proc" << int(NodeKind::Call);
        QTest::newRow("call named FIN") << "P1|2"
                                        << "FIN" << int(NodeKind::Call);
        QTest::newRow("call named SI x") << "P1|3"
                                         << "SI x" << int(NodeKind::Call);
        QTest::newRow("action renamed TQ") << "A2"
                                           << "TQ x" << int(NodeKind::Action);
        QTest::newRow("si") << "D1"
                            << "SI Sur Marque" << int(NodeKind::Si);
        QTest::newRow("tq") << "D5"
                            << "TQ NON Devant Mur" << int(NodeKind::Tq);
        // The condition itself begins with SI here. The first word of the node's text settles the
        // kind, so this is still a TQ.
        QTest::newRow("tq on a typed SI") << "D7"
                                          << "TQ SI x OU Sur Marque" << int(NodeKind::Tq);
        QTest::newRow("alors") << "D2"
                               << "ALORS" << int(NodeKind::Alors);
        QTest::newRow("sinon") << "D3"
                               << "SINON" << int(NodeKind::Sinon);
        QTest::newRow("fin si") << "E4"
                                << "FIN SI" << int(NodeKind::FinSi);
        QTest::newRow("fin tq") << "E6"
                                << "FIN TQ" << int(NodeKind::FinTq);
        QTest::newRow("debut") << "D9"
                               << "DEBUT" << int(NodeKind::Debut);
        QTest::newRow("fin") << "E9"
                             << "FIN" << int(NodeKind::Fin);
        // An E key with a text that is none of the structure words has no kind of its own, and is
        // Unknown rather than an action.
        QTest::newRow("other") << "E9"
                               << "Avancer" << int(NodeKind::Unknown);
    }
    void nodeKinds()
    {
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(int, kind);
        ProgramTree tree;
        ProgramNode* probe = tree.Add(key, text);
        QCOMPARE(int(kindOf(*probe)), kind);
    }

    void actionNames()
    {
        QCOMPARE(NomsActions()[0], QString("Avancer"));
        QCOMPARE(NomsActions()[1], QString("A Droite"));
        QCOMPARE(NomsActions()[2], QString("Deposer Marque"));
        QCOMPARE(NomsActions()[3], QString("Enlever Marque"));
    }

    // add() returns the place given. The main program takes 0 and is left out of NbProcedures(),
    // so two registered trees count as one procedure. tree() answers null outside the range, below
    // as well as above.
    void registryAndCallKeys()
    {
        ProgramTree main, proc;
        Procedures procedures;
        QCOMPARE(procedures.add(&main), 0);
        QCOMPARE(procedures.add(&proc), 1);
        QCOMPARE(procedures.NbProcedures(), 1);
        QCOMPARE(procedures.tree(1), &proc);
        QVERIFY(!procedures.tree(2));
        QVERIFY(!procedures.tree(-1));
        // The procedure's number is what stands between "P" and "|", with as many digits as it
        // has: "P12|1" is 12, not 1. The part after the bar plays no role, and a key without a
        // number there gives -1.
        QCOMPARE(calledProcedure("P2|7"), 2);
        QCOMPARE(calledProcedure("P12|1"), 12);
        QCOMPARE(calledProcedure("A1"), -1);
        QCOMPARE(calledProcedure("Px|1"), -1);
    }
};

QTEST_GUILESS_MAIN(TestModel)
#include "tst_model.moc"
