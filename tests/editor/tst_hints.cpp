/*
 * Drives the editor window with mouse and keyboard and compares the hint line with the exact
 * French sentence expected. An Editor sets up the window, and its press method turns short text
 * steps into clicks or typed tests, so the table of refusals can describe a whole scene as a list
 * of strings. The table test takes the tree's text just before the last press, which tells a
 * refusal from a change. The other two tests follow the same hint through the accessibility
 * interface, where its sentence is the description of the line, and through undo and the Delete
 * key.
 */
#include "AccessibleRecorder.h"
#include "EditorTests.h"
#include "FrmSaisie.h"
#include "HintLine.h"
#include "Procedures.h"
#include "ProgramTree.h"
#include "ProgramTreeView.h"
#include "TreeText.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QtTest>

// The hint line under the tree: each refused press says why, in the pupil's words, and
// leaves the tree as it was; the next press that changes the tree clears it.
class TestHints : public QObject {
    Q_OBJECT
private slots:
    void eachRefusalSaysWhy_data();
    void eachRefusalSaysWhy();
    void readByAScreenReaderAndClearedByUndo();
    void refusedKeySpeaksTheHintAndKeepsTheFocus();
};

namespace {

// One window with its own procedures, built afresh for each test or table row, so no hint or tree
// carries over. The window is constructed from procedures, which must therefore stay declared
// before it: members are built in that order and destroyed in the reverse one.
struct Editor {
    Procedures procedures;
    FrmSaisie window{procedures};
    Editor()
    {
        window.setWidthTwips(8500);
        // Gives the steps a procedure to call: the control "cmdProc(1)" places a row that reads
        // "Saute".
        window.addProcedureButton(1, QStringLiteral("Saute"));
        window.show();
        // The press method insists that a control is visible before clicking it, so the current
        // page is set here and not left to the window.
        window.findChild<QTabWidget*>(QStringLiteral("Onglet"))->setCurrentIndex(0);
    }
    // Compares the whole text, so "FIN" does not match "FIN SI". Items are numbered from 1 to
    // Count() inclusive. When several rows read the same, the lowest number wins; when none does,
    // the result is null.
    ProgramNode* nodeReading(const QString& text)
    {
        for (int i = 1; i <= window.tree().Count(); ++i)
            if (window.tree().Item(i)->Text() == text)
                return window.tree().Item(i);
        return nullptr;
    }
    // "NAME" clicks that control; "@TEXT" clicks the first row reading TEXT; "=TEXT"
    // types TEXT as the first test.
    void press(const QString& step)
    {
        // The first character picks the kind of step and is cut off with mid(1). Thus "@FIN SI"
        // looks for the row "FIN SI", and a lone "=" types an empty test.
        if (step.startsWith(u'@')) {
            ProgramNode* node = nodeReading(step.mid(1));
            // A failed check returns from press before the null node is used, and the message
            // names the step that found no row.
            QVERIFY2(node, qPrintable(step));
            auto* view = window.findChild<ProgramTreeView*>(QStringLiteral("Tprog"));
            // Scrolling comes first because a row outside the visible part has its rectangle
            // outside the viewport, and a click at its centre would miss it.
            view->scrollTo(node);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                              view->visualRect(node).center());
        } else if (step.startsWith(u'=')) {
            auto* list = window.findChild<QComboBox*>(QStringLiteral("ComboTests(0)"));
            // Sets the text of the edit field without choosing an entry, so that tests absent from
            // the list, and the empty one, can be entered too.
            list->setEditText(step.mid(1));
        } else {
            auto* control = window.findChild<QWidget*>(step);
            // A simulated click on a hidden or disabled widget would do nothing useful, and the
            // row would then fail later with a misleading hint. Checking here points at the step
            // itself.
            QVERIFY2(control && control->isVisible() && control->isEnabled(), qPrintable(step));
            QTest::mouseClick(control, Qt::LeftButton);
        }
    }
    QString hint() const { return window.hintLine()->hint(); }
};

} // namespace

// In each row, "before" prepares the scene, "press" is the one step under test, "changes" says
// whether the tree's text must differ afterwards, and "hint" is the full sentence expected, empty
// when there must be none.
void TestHints::eachRefusalSaysWhy_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("press");
    QTest::addColumn<bool>("changes");
    QTest::addColumn<QString>("hint");
    const QString avancer = QStringLiteral("cmdAction(0)");
    const QString si = QStringLiteral("CmdControle(0)");
    const QString tq = QStringLiteral("CmdControle(1)");
    const QString supprimer = QStringLiteral("CmdSupprimer");
    const QString remplacer = QStringLiteral("OptRemplacer");
    const QString inserer = QStringLiteral("OptInserer");
    // The %1 stands for the text of the chosen row, filled in with arg() by the rows below, so one
    // sentence serves both "FIN SI" and "FIN TQ".
    const QString after = QStringLiteral(
        "Rien ne peut s'ajouter sur « %1 », qui ferme son bloc : prenez « Insérer avant », ou "
        "choisissez une autre ligne.");
    const QString before = QStringLiteral("Rien ne peut venir avant « %1 » : prenez « Ajouter en "
                                          "fin », ou choisissez une ligne plus bas.");
    // FIN has a sentence of its own: unlike the end of a block, it sends the pupil to « DEBUT »,
    // after which a line can be added.
    const QString afterFin =
        QStringLiteral("Rien ne peut venir après « FIN », où le programme s'arrête : prenez "
                       "« Insérer avant », ou choisissez « DEBUT ».");
    const QString frame = QStringLiteral("« DEBUT » et « FIN » restent toujours : choisissez "
                                         "l'instruction ou le bloc à enlever.");
    const QString fixed = QStringLiteral(
        "« %1 » fait partie de son bloc et ne s'enlève pas seul : choisissez la ligne « SI … » "
        "ou « TQ … » pour enlever tout le bloc.");
    const QString replaceOnly =
        QStringLiteral("« Remplacer » ne change qu'une action ou un appel, pas « %1 » : "
                       "choisissez-en un, ou prenez « Ajouter en fin ».");

    QTest::newRow("Avancer on FIN") << QStringList{"@FIN"} << avancer << false << afterFin;
    QTest::newRow("Si on FIN") << QStringList{"@FIN"} << si << false << afterFin;
    QTest::newRow("Avancer on FIN SI")
        << QStringList{si, "@FIN SI"} << avancer << false << after.arg("FIN SI");
    QTest::newRow("TQ on FIN TQ") << QStringList{tq, "@FIN TQ"} << tq << false
                                  << after.arg("FIN TQ");
    // The mode is chosen before the row here, while "Remplacer still on" chooses it after; the
    // table covers both orders.
    QTest::newRow("insert before DEBUT")
        << QStringList{inserer, "@DEBUT"} << avancer << false << before.arg("DEBUT");
    QTest::newRow("insert a call before ALORS")
        << QStringList{si, inserer, "@ALORS"} << "cmdProc(1)" << false << before.arg("ALORS");
    QTest::newRow("replace DEBUT")
        << QStringList{remplacer, "@DEBUT"} << avancer << false << replaceOnly.arg("DEBUT");
    QTest::newRow("replace SINON by a call") << QStringList{si, remplacer, "@SINON"} << "cmdProc(1)"
                                             << false << replaceOnly.arg("SINON");
    QTest::newRow("replace a block by an action")
        << QStringList{tq, remplacer, "@TQ Sur Marque"} << avancer << false
        << "Un bloc ne devient pas une action : pour changer sa condition, appuyez sur « Si » "
           "ou « TQ », ou prenez « Ajouter en fin ».";
    // The first "cmdAction(1)" turns "Avancer" into "A Droite" and is accepted. The second, under
    // test, asks for the action the row already has, so nothing visible changes and the hint
    // explains why.
    QTest::newRow("Remplacer still on")
        << QStringList{avancer, "@Avancer", remplacer, "cmdAction(1)"} << "cmdAction(1)" << false
        << "« Remplacer » est encore choisi et cette ligne est déjà « A Droite » : pour ajouter "
           "une ligne, prenez « Ajouter en fin ».";
    QTest::newRow("Si replacing an action")
        << QStringList{avancer, remplacer, "@Avancer"} << si << false
        << "Avec « Remplacer », « Si » et « TQ » ne changent que la condition d'un bloc SI ou "
           "TQ : choisissez-en un, ou prenez « Ajouter en fin ».";
    // Pressing « Si » on a TQ block in replace mode concerns its condition, not its kind. The test
    // is still "Sur Marque", so there is nothing to change.
    QTest::newRow("the same condition again")
        << QStringList{tq, remplacer, "@TQ Sur Marque"} << si << false
        << "« Remplacer » est encore choisi et ce bloc a déjà cette condition : changez le "
           "test, ou prenez « Ajouter en fin ».";
    QTest::newRow("Supprimer on DEBUT") << QStringList{"@DEBUT"} << supprimer << false << frame;
    QTest::newRow("Supprimer on FIN") << QStringList{"@FIN"} << supprimer << false << frame;
    QTest::newRow("Supprimer on ALORS")
        << QStringList{si, "@ALORS"} << supprimer << false << fixed.arg("ALORS");
    QTest::newRow("Supprimer on FIN TQ")
        << QStringList{tq, "@FIN TQ"} << supprimer << false << fixed.arg("FIN TQ");
    QTest::newRow("Supprimer on a call")
        << QStringList{"cmdProc(1)", "@Saute"} << supprimer << false
        << "Un appel de procédure ne s'enlève pas : choisissez « Remplacer », puis une action, "
           "pour le changer.";
    // Placed as typed, as ever, and told: a test the robot does not know is always false.
    QTest::newRow("typed devant mur")
        << QStringList{"=devant mur"} << si << true
        << "« devant mur » n'est aucun des quatre tests du robot, il est donc toujours faux : "
           "choisissez un test dans la liste.";
    // A press can be accepted and still leave a hint: the block is placed, so "changes" is true,
    // and the sentence warns about its test.
    QTest::newRow("no test") << QStringList{"="} << tq << true
                             << "Ce bloc a un test vide, qui est toujours faux : choisissez un "
                                "test dans la liste.";
    // Differs from the row "typed devant mur" by its capitals alone: spelt as the sensor is, the
    // test brings no warning.
    QTest::newRow("a sensor") << QStringList{"=Devant Mur"} << tq << true << "";
    // The first press of "Avancer" is refused on FIN and leaves a hint. The second, on DEBUT,
    // changes the tree, and the hint must be gone.
    QTest::newRow("cleared by the next change")
        << QStringList{"@FIN", avancer, "@DEBUT"} << avancer << true << "";
}

void TestHints::eachRefusalSaysWhy()
{
    QFETCH(QStringList, before);
    QFETCH(QString, press);
    QFETCH(bool, changes);
    QFETCH(QString, hint);
    Editor e;
    for (const QString& step : before)
        e.press(step);
    // Taken after the preparing steps, so that their own changes to the tree do not count as the
    // effect of the press under test.
    const QString tree = treeText(e.window.tree());
    e.press(press);
    QCOMPARE(e.hint(), hint);
    // As the pupil sees it: a replace by the same action still renews the node's key.
    QCOMPARE(treeText(e.window.tree()) != tree, changes);
}

void TestHints::readByAScreenReaderAndClearedByUndo()
{
    Editor e;
    // Puts a change in the program before the refusal, so that undo() has something to take back:
    // the refused delete leaves the tree as it was.
    e.press(QStringLiteral("cmdAction(0)"));
    e.press(QStringLiteral("@FIN"));
    e.press(QStringLiteral("CmdSupprimer"));
    QAccessibleInterface* line = QAccessible::queryAccessibleInterface(e.window.hintLine());
    QCOMPARE(line->text(QAccessible::Name), QString("Conseil"));
    QCOMPARE(line->text(QAccessible::Description), e.hint());
    QVERIFY(e.window.hintLine()->isVisible());
    QVERIFY(!e.hint().isEmpty());
    e.window.undo();
    QCOMPARE(e.hint(), QString());
    // The same interface is asked again after undo, so the description has to follow the hint and
    // not keep the text it had when first queried.
    QCOMPARE(line->text(QAccessible::Description), QString());
}

// Delete on "FIN" in the program is refused as "Supprimer" is: the same sentence, shown and
// spoken as a notification, and the keyboard stays on the row.
void TestHints::refusedKeySpeaksTheHintAndKeepsTheFocus()
{
    AccessibleRecorder told;
    Editor e;
    // A widget has the keyboard focus only while its window is active, so the focus checks below
    // depend on this wait.
    QVERIFY(QTest::qWaitForWindowActive(&e.window));
    e.press(QStringLiteral("@FIN"));
    e.press(QStringLiteral("CmdSupprimer"));
    const QString byButton = e.hint();
    QVERIFY(!byButton.isEmpty());
    // Empties the line so that finding the sentence again later proves the key put it there, not
    // the button.
    e.window.hintLine()->clearHint();
    QVERIFY(e.window.hintLine()->isHidden()); // no empty notification to speak
    auto* tprog = e.window.findChild<ProgramTreeView*>(QStringLiteral("Tprog"));
    tprog->setFocus();
    QTRY_VERIFY(tprog->hasFocus());
    // Drops the events of the set-up and of setFocus(), so the recorder holds just what the Delete
    // key causes.
    told.clear();
    QTest::keyClick(tprog, Qt::Key_Delete);
    QCOMPARE(e.hint(), byButton);
    QCOMPARE(QApplication::focusWidget(), tprog);
    QVERIFY(told.focused().isEmpty());
    QAccessibleInterface* line = QAccessible::queryAccessibleInterface(e.window.hintLine());
    QCOMPARE(line->role(), QAccessible::Notification);
    QCOMPARE(line->text(QAccessible::Description), byButton);
    // Shown, the notification is spoken once; pressed again, the same refusal is spoken again.
    QVERIFY(e.window.hintLine()->isVisible());
    // Counts the show events named "Conseil" since told.clear(). It is a running total over both
    // presses, expected to be 0 after the first and 1 after the second.
    const auto shown = [&told] {
        int count = 0;
        for (const AccessibleRecorder::Event& event : told.events)
            count += event.type == QAccessible::ObjectShow && event.name == u"Conseil";
        return count;
    };
    QCOMPARE(shown(), 0);
    // Lets pending events be handled between the two presses, so the second refusal starts from a
    // settled window.
    QTest::qWait(0);
    QTest::keyClick(tprog, Qt::Key_Delete);
    QCOMPARE(shown(), 1);
}

// Returns what qExec() returns: the number of failed tests, or 0 when they pass.
int testHints(int argc, char* argv[])
{
    TestHints test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_hints.moc"
