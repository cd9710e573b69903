/*
 * Drives the program entry window with mouse clicks and typed keys, then compares the resulting
 * tree, written as one line by treeText, with the expected program. Controls are found by object
 * name and nodes by key: D and E are DEBUT and FIN, D1 and D2 the first blocks, A1 the first
 * action, P1|1 a call. Tests that click on the Actions page start from Shown; others make a bare
 * FrmSaisie. The last two tests leave the window out and check ProgramTreeModel directly on a
 * tree.
 */
#include "TestFrmSaisie.h"

#include "FrmSaisie.h"
#include "Procedures.h"
#include "ProgramText.h"
#include "ProgramTree.h"
#include "ProgramTreeModel.h"
#include "ProgramTreeView.h"
#include "TreeEditor.h"
#include "TreeText.h"
#include "Twips.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTabWidget>
#include <QWindow>
#include <QtTest>

namespace {

// Searches the window's descendants at any depth. A missing name or a wrong type ends the whole
// run through qFatal, so callers use the result without a null check.
template <typename W = QWidget> W* control(const QWidget& window, const QString& name)
{
    auto* w = window.findChild<W*>(name);
    if (!w)
        qFatal("no control %s", qPrintable(name));
    return w;
}

// Clicks the middle of the control. QVERIFY2 leaves only this helper when it fails: the failure is
// recorded and no click is sent, but the calling test goes on.
void click(const QWidget& window, const QString& name)
{
    auto* w = control(window, name);
    QVERIFY2(w->isVisible(), qPrintable(name));
    QTest::mouseClick(w, Qt::LeftButton);
}

// A shown editor window on its "Actions" tab.
struct Shown {
    // Declared before the window, which is built on it, and so destroyed after it.
    Procedures procedures;
    FrmSaisie window{procedures};
    Shown()
    {
        window.show();
        // The window opens on tab 1; without this the controls of the Actions page would be hidden
        // and click() would fail.
        control<QTabWidget>(window, "Onglet")->setCurrentIndex(0);
    }
    ProgramTreeView* view() const { return control<ProgramTreeView>(window, "Tprog"); }
    // Selects a node as a pupil does. visualRect is in viewport coordinates, so the row has to be
    // scrolled into view before its centre can be clicked.
    void clickNode(const ProgramNode* node) const
    {
        ProgramTreeView* v = view();
        const QModelIndex i = v->programModel()->indexOf(node);
        v->scrollTo(i);
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(i).center());
    }
};

QStringList entries(const QComboBox* combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

// Writes the model in the notation of treeText, for instance "DEBUT(Avancer),FIN", so the two
// strings can be compared directly. The default, invalid parent stands for the top level, and a
// row without children gets no brackets.
QString modelText(const QAbstractItemModel& m, const QModelIndex& parent = {})
{
    QStringList parts;
    for (int r = 0; r < m.rowCount(parent); ++r) {
        const QModelIndex i = m.index(r, 0, parent);
        QString part = i.data().toString();
        if (m.rowCount(i) > 0)
            part += '(' + modelText(m, i) + ')';
        parts << part;
    }
    return parts.join(',');
}

} // namespace

// Index 0 of CmbPosition is the robot's and index 1 the treasure's. The lists are editable but
// never take in what is typed, which is what NoInsert asserts. A new program holds DEBUT and FIN
// as two top-level nodes, not one inside the other.
void TestFrmSaisie::listsAndDefaults()
{
    Procedures procedures;
    FrmSaisie w(procedures);
    const QStringList tests{"Devant Marque", "Sur Marque", "Devant Tresor", "Devant Mur"};
    const QStringList positions{"Hasard",   "Un Bord",  "UnCoin",    "CoinNE",
                                "CoinSE",   "CoinNO",   "CoinSO",    "Bord Nord",
                                "Bord Sud", "Bord Est", "Bord Ouest"};
    const struct {
        const char* name;
        QStringList entries;
        const char* start;
    } lists[] = {{"ComboTests(0)", tests, "Sur Marque"},
                 {"ComboTests(1)", tests, "Sur Marque"},
                 {"CmbPosition(0)", positions, "Hasard"},
                 {"CmbPosition(1)", positions, "Hasard"},
                 {"CmbOrientation", {"Hasard", "Nord", "Sud", "Est", "Ouest"}, "Hasard"}};
    for (const auto& l : lists) {
        auto* combo = control<QComboBox>(w, l.name);
        QCOMPARE(entries(combo), l.entries);
        QCOMPARE(combo->currentText(), QString(l.start));
        QVERIFY(combo->isEditable());
        QCOMPARE(combo->insertPolicy(), QComboBox::NoInsert);
    }
    const Initialisations p = w.initialisations();
    QCOMPARE(p.robotPosition, QString("Hasard"));
    QCOMPARE(p.orientation, QString("Hasard"));
    QCOMPARE(p.tresorPosition, QString("Hasard"));
    QCOMPARE(treeText(w.tree()), QString("DEBUT,FIN"));
    QCOMPARE(w.tree().find("D")->Text(), QString("DEBUT"));
    QCOMPARE(w.tree().find("E")->Text(), QString("FIN"));
}

// What a pupil types must reach the program unaltered, even where it nearly matches an entry of
// the list.
void TestFrmSaisie::typedTextStaysAsTyped()
{
    Shown s;
    auto* combo = control<QComboBox>(s.window, "ComboTests(0)");
    // With the default "Sur Marque" selected, the first key replaces it instead of adding to it.
    combo->lineEdit()->selectAll();
    // "devant m" begins two entries if case is ignored, "Devant Marque" and "Devant Mur"; neither
    // may complete the text.
    QTest::keyClicks(combo->lineEdit(), "devant m");
    QCOMPARE(combo->currentText(), QString("devant m"));
    QTest::keyClicks(combo->lineEdit(), "ur");
    // Return is where an editable combo box could swap the text for the entry "Devant Mur" or add
    // a new one. The text keeps its small letters and the count stays at 4.
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    QCOMPARE(combo->currentText(), QString("devant mur"));
    QCOMPARE(combo->count(), 4);

    s.window.tree().select(s.window.tree().find("D"));
    click(s.window, "CmdControle(0)");
    QCOMPARE(s.window.tree().find("D1")->Text(), QString("SI devant mur"));

    auto* orientation = control<QComboBox>(s.window, "CmbOrientation");
    // A text found in no list is also handed on by initialisations() as it stands.
    orientation->setEditText("Nord-Est");
    QCOMPARE(s.window.initialisations().orientation, QString("Nord-Est"));
}

// Pins the look of a new window: size, captions, fonts, starting tab and focus. A change to the
// layout that is meant has to be made here too.
void TestFrmSaisie::opensAsDesigned()
{
    Procedures procedures;
    FrmSaisie w(procedures);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.size(), QSize(twips(7200), twips(6375)));
    QCOMPARE(w.Caption(), QString("Le Quimbol -- Saisie"));
    auto* onglet = control<QTabWidget>(w, "Onglet");
    QCOMPARE(onglet->count(), 2);
    QCOMPARE(onglet->tabText(0), QString("Actions"));
    QCOMPARE(onglet->tabText(1), QString("Initialisations"));
    QCOMPARE(onglet->currentIndex(), 1);
    QCOMPARE(w.focusWidget(), control(w, "Tprog"));
    // isHidden tells whether the control itself was hidden. isVisible would be false here in any
    // case, because the Actions page is not the current tab.
    QVERIFY(control(w, "CheckNot(1)")->isHidden());
    QVERIFY(control(w, "ComboTests(1)")->isHidden());
    QVERIFY(control(w, "cmdProc(0)")->isHidden());
    QVERIFY(control<QRadioButton>(w, "OptAjouter")->isChecked());
    QVERIFY(!control<QRadioButton>(w, "OptInserer")->isChecked());
    QVERIFY(!control<QRadioButton>(w, "OptRemplacer")->isChecked());

    const struct {
        const char* name;
        const char* caption;
    } captions[] = {{"CmdControle(0)", "Si"},
                    {"CmdControle(1)", "TQ"},
                    {"CheckNot(0)", "Non"},
                    {"CheckNot(1)", "Non"},
                    {"CheckOpBool(0)", "ET"},
                    {"CheckOpBool(1)", "OU"},
                    {"cmdAction(0)", "Avancer"},
                    {"cmdAction(1)", "A droite"},
                    {"cmdAction(2)", "Deposer Marque"},
                    {"cmdAction(3)", "Enlever Marque"},
                    {"OptRemplacer", "Remplacer"},
                    {"OptInserer", "Insérer avant"},
                    {"OptAjouter", "Ajouter en fin"},
                    {"CmdSupprimer", "Supprimer"},
                    {"CmdExecuter", "Fenêtre d'execution"}};
    // The captions hold accented letters, as in "Insérer avant", so they are decoded as UTF-8.
    for (const auto& c : captions)
        QCOMPARE(control<QAbstractButton>(w, c.name)->text(), QString::fromUtf8(c.caption));
    QCOMPARE(control<QGroupBox>(w, "Frame3")->title(), QString("Actions"));
    QCOMPARE(control<QGroupBox>(w, "Frame1")->title(), QString("Robot"));
    QCOMPARE(control<QGroupBox>(w, "Frame2")->title(), QString("Trésor"));
    QCOMPARE(control<QLabel>(w, "Label2")->text(), QString("Position"));
    QCOMPARE(control<QLabel>(w, "Label3")->text(), QString("Orientation"));
    QCOMPARE(control<QLabel>(w, "Label4")->text(), QString("Position"));
    QCOMPARE(control<QLabel>(w, "lblprc")->text(), QString("Procédures"));
    QVERIFY(control<QLabel>(w, "lblprc")->font().bold());

    auto* tprog = control<ProgramTreeView>(w, "Tprog");
    QCOMPARE(tprog->font().family(), QString("Lucida Handwriting"));
    QCOMPARE(tprog->font().pointSizeF(), 8.25);
    QVERIFY(tprog->rootIsDecorated());
    QCOMPARE(tprog->editTriggers(), QAbstractItemView::NoEditTriggers);
    const QModelIndex debut = tprog->programModel()->indexOf(w.tree().find("D"));
    QVERIFY(!(tprog->model()->flags(debut) & Qt::ItemIsEditable));
    // The selected row keeps its colour when the window is not the active one; by default a style
    // may paint it paler.
    const QPalette& pal = tprog->palette();
    QCOMPARE(pal.color(QPalette::Inactive, QPalette::Highlight),
             pal.color(QPalette::Active, QPalette::Highlight));
    // The window only asks for the execution window through a signal; one click must give exactly
    // one request.
    QSignalSpy exec(&w, &FrmSaisie::executionWindowRequested);
    click(w, "CmdExecuter");
    QCOMPARE(exec.count(), 1);
}

// Places are left, top, width and height in twips, measured from the control named second.
// CmbPosition(1) is at 120, 480 in Frame2, itself at 480, 3000 in Onglet, so it stands at 600,
// 3480 from the tab control.
void TestFrmSaisie::controlsAtTheirPlace_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("relativeTo");
    QTest::addColumn<QRect>("twipsPlace");
    const auto row = [](const char* name, const char* rel, int l, int t, int w, int h) {
        QTest::newRow(name) << QString(name) << QString(rel) << QRect(l, t, w, h);
    };
    row("Onglet", "FrmSaisie", 120, 120, 2775, 5175);
    row("Tprog", "FrmSaisie", 3120, 120, 3975, 4575);
    row("CmdExecuter", "FrmSaisie", 120, 5640, 6855, 375);
    row("OptInserer", "FrmSaisie", 5040, 5040, 1815, 255);
    row("CmdSupprimer", "FrmSaisie", 3720, 4800, 975, 495);
    row("lblprc", "FrmSaisie", 7200, 240, 1335, 255);
    row("CmdControle(1)", "Onglet", 1440, 720, 735, 375);
    row("CheckNot(0)", "Onglet", 120, 1320, 600, 255);
    row("ComboTests(1)", "Onglet", 720, 2280, 1455, 315);
    row("Frame3", "Onglet", 360, 3120, 2055, 1815);
    row("cmdAction(3)", "Frame3", 1080, 960, 855, 495);
    row("Frame2", "Onglet", 480, 3000, 1575, 975);
    row("CmbPosition(1)", "Frame2", 120, 480, 1335, 315);
}

void TestFrmSaisie::controlsAtTheirPlace()
{
    QFETCH(QString, name);
    QFETCH(QString, relativeTo);
    QFETCH(QRect, twipsPlace);
    Procedures procedures;
    FrmSaisie w(procedures);
    // At its opening width of 7200 twips the window would end exactly where lblprc begins, so it
    // is widened as for a program with procedures.
    w.setWidthTwips(8500);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Each tab in turn, so that both pages are laid out.
    control<QTabWidget>(w, "Onglet")->setCurrentIndex(name.contains("Position") ? 1 : 0);
    QWidget* c = control(w, name);
    // findChild looks only below the window, so the window cannot be found by name and is taken
    // directly.
    QWidget* origin = relativeTo == "FrmSaisie" ? &w : control(w, relativeTo);
    const QRect place(c->mapTo(origin, QPoint(0, 0)), c->size());
    // Compared in pixels: twipsRect converts the expected place, while the control is measured as
    // laid out.
    QCOMPARE(place,
             twipsRect(twipsPlace.x(), twipsPlace.y(), twipsPlace.width(), twipsPlace.height()));
}

// These names are what a screen reader says. Both tests have a "Non" box and both positions a
// label "Position", so the names must tell first from second and robot from treasure.
void TestFrmSaisie::accessibleNames()
{
    Procedures procedures;
    FrmSaisie w(procedures);
    const struct {
        const char* name;
        const char* accessible;
    } names[] = {{"Tprog", "Programme"},
                 {"ComboTests(0)", "Premier test"},
                 {"ComboTests(1)", "Second test"},
                 {"CheckNot(0)", "Non (premier test)"},
                 {"CheckNot(1)", "Non (second test)"},
                 {"CmbPosition(0)", "Position du robot"},
                 {"CmbOrientation", "Orientation du robot"},
                 {"CmbPosition(1)", "Position du trésor"}};
    for (const auto& n : names)
        QCOMPARE(control(w, n.name)->accessibleName(), QString::fromUtf8(n.accessible));
    const auto* model = control<ProgramTreeView>(w, "Tprog")->model();
    // Row 1 of the top level is FIN, after DEBUT; the model gives its text under the accessible
    // role too.
    QCOMPARE(model->index(1, 0).data(Qt::AccessibleTextRole).toString(), QString("FIN"));
}

// Follows the focus chain once round and keeps the controls of interest. Two procedure buttons are
// added first, to show that later ones join at the end, in order of number.
void TestFrmSaisie::tabOrder()
{
    Procedures procedures;
    FrmSaisie w(procedures);
    w.addProcedureButton(1, "Un");
    w.addProcedureButton(2, "Deux");
    const QStringList expected{
        "Tprog",          "CmdExecuter",    "Onglet",         "CmbOrientation", "CmbPosition(0)",
        "CmbPosition(1)", "CheckNot(1)",    "ComboTests(1)",  "CheckOpBool(1)", "CheckOpBool(0)",
        "ComboTests(0)",  "CmdControle(1)", "CmdControle(0)", "CheckNot(0)",    "CmdSupprimer",
        "OptRemplacer",   "OptInserer",     "OptAjouter",     "cmdAction(0)",   "cmdAction(1)",
        "cmdAction(2)",   "cmdAction(3)",   "cmdProc(1)",     "cmdProc(2)"};
    QStringList order;
    QWidget* start = control(w, "Tprog");
    // The tab bar is a separate child widget with a name of its own, so it is counted as "Onglet".
    QWidget* tabBar = control<QTabWidget>(w, "Onglet")->tabBar();
    QWidget* it = start;
    do {
        QString name = it == tabBar ? QString("Onglet") : it->objectName();
        // The chain also passes through inner widgets, such as scroll areas and line edits, which
        // are skipped. Onglet can turn up twice, as the tab widget and as its bar; the first one
        // met gives its place.
        if (expected.contains(name) && !order.contains(name))
            order << name;
        // The chain is a ring that includes hidden widgets, so the window need not be shown and
        // the walk ends back at Tprog.
        it = it->nextInFocusChain();
    } while (it != start);
    QCOMPARE(order, expected);
}

// close() returns false when the close event is refused. Both cases matter: the window alone, and
// inside an MDI area, where the subwindow receives the event first.
void TestFrmSaisie::closeRefused()
{
    Procedures procedures;
    FrmSaisie w(procedures);
    w.show();
    QVERIFY(!w.close());
    QVERIFY(w.isVisible());

    QMdiArea area;
    // The subwindow takes ownership of the form and goes with the area, which is declared after
    // procedures and so is destroyed before it.
    auto* sub = area.addSubWindow(new FrmSaisie(procedures));
    area.show();
    sub->show();
    QVERIFY(!sub->close());
    QVERIFY(sub->isVisible());
}

// ET and OU exclude each other, yet both may be off, unlike radio buttons. The second test shows
// only while one of them is checked.
void TestFrmSaisie::secondTestFollowsOperators()
{
    Shown s;
    auto* et = control<QCheckBox>(s.window, "CheckOpBool(0)");
    auto* ou = control<QCheckBox>(s.window, "CheckOpBool(1)");
    QWidget* non1 = control(s.window, "CheckNot(1)");
    QWidget* test1 = control(s.window, "ComboTests(1)");

    click(s.window, "CheckOpBool(1)");
    QVERIFY(ou->isChecked());
    QVERIFY(non1->isVisible() && test1->isVisible());
    // ET takes over from OU in a single click, and the second test stays in view.
    click(s.window, "CheckOpBool(0)");
    QVERIFY(et->isChecked());
    QVERIFY(!ou->isChecked());
    QVERIFY(non1->isVisible() && test1->isVisible());
    // Clicking the checked box again clears it; with no operator left, the second test is hidden.
    click(s.window, "CheckOpBool(0)");
    QVERIFY(!et->isChecked() && !ou->isChecked());
    QVERIFY(non1->isHidden() && test1->isHidden());

    // OU, second test negated on "Devant Mur", first on "Sur Marque".
    click(s.window, "CheckOpBool(1)");
    click(s.window, "CheckNot(1)");
    // Entry 3 is "Devant Mur". The first test is untouched and keeps its default, "Sur Marque",
    // which gives the text expected below.
    control<QComboBox>(s.window, "ComboTests(1)")->setCurrentIndex(3);
    s.window.tree().select(s.window.tree().find("D"));
    click(s.window, "CmdControle(0)");
    QCOMPARE(s.window.tree().find("D1")->Text(), QString("SI Sur Marque OU NON Devant Mur"));
}

// Builds a loop as a pupil would. Non with entry 3 makes the condition "NON Devant Mur", and the
// new TQ block takes the selection, so Avancer lands inside it, before FIN TQ. The selection then
// stays on the loop, ready for the next action.
void TestFrmSaisie::typicalUse()
{
    Shown s;
    ProgramTree& tree = s.window.tree();
    s.clickNode(tree.find("D"));
    QCOMPARE(tree.SelectedItem(), tree.find("D"));
    click(s.window, "CheckNot(0)");
    control<QComboBox>(s.window, "ComboTests(0)")->setCurrentIndex(3);
    click(s.window, "CmdControle(1)");
    click(s.window, "cmdAction(0)");
    QCOMPARE(treeText(tree), QString("DEBUT(TQ NON Devant Mur(Avancer,FIN TQ)),FIN"));
    QCOMPARE(tree.SelectedItem(), tree.find("D1"));
    // The view must agree with the tree on the selected node, and show the loop open.
    QCOMPARE(s.view()->currentIndex(), s.view()->programModel()->indexOf(tree.find("D1")));
    QVERIFY(s.view()->isExpanded(s.view()->programModel()->indexOf(tree.find("D1"))));
}

// Goes through the three placement modes and deletion by their buttons, then checks that a run
// blocks them.
void TestFrmSaisie::replaceAndDeleteThroughButtons()
{
    Shown s;
    ProgramTree& tree = s.window.tree();
    s.clickNode(tree.find("D"));
    click(s.window, "cmdAction(0)");
    // Adding keeps DEBUT selected, so both actions become its children: Avancer is A1, Deposer
    // Marque is A2.
    click(s.window, "cmdAction(2)");
    s.clickNode(tree.find("A1"));
    click(s.window, "OptInserer");
    // Enlever Marque goes in before A1, which stays selected; the replacement that follows
    // therefore turns Avancer, not the new action, into "A Droite".
    click(s.window, "cmdAction(3)");
    click(s.window, "OptRemplacer");
    click(s.window, "cmdAction(1)");
    QCOMPARE(treeText(tree), QString("DEBUT(Enlever Marque,A Droite,Deposer Marque),FIN"));
    click(s.window, "CmdSupprimer");
    QCOMPARE(treeText(tree), QString("DEBUT(Enlever Marque,Deposer Marque),FIN"));
    // The next node took the selection, in the view as in the tree.
    QCOMPARE(tree.SelectedItem(), tree.find("A2"));
    QCOMPARE(s.view()->currentIndex(), s.view()->programModel()->indexOf(tree.find("A2")));

    // During a run the buttons can still be clicked, but neither deleting nor adding alters the
    // tree.
    s.procedures.setRunState(RunState::Running);
    click(s.window, "CmdSupprimer");
    click(s.window, "OptAjouter");
    click(s.window, "cmdAction(0)");
    QCOMPARE(treeText(tree), QString("DEBUT(Enlever Marque,Deposer Marque),FIN"));
}

// Checks where procedure buttons stand, how they show their name and which calls they place.
void TestFrmSaisie::procedureButtons()
{
    Shown s;
    s.window.setWidthTwips(8500);
    s.window.addProcedureButton(1, "Carré & co");
    s.window.addProcedureButton(2, "Deux");
    auto* one = control<QPushButton>(s.window, "cmdProc(1)");
    auto* two = control<QPushButton>(s.window, "cmdProc(2)");
    QCOMPARE(QRect(one->mapTo(&s.window, QPoint()), one->size()), twipsRect(7320, 815, 855, 495));
    // The second button starts at 1510, that is 695 twips below the first at 815: 495 of height
    // and a gap of 200.
    QCOMPARE(two->mapTo(&s.window, QPoint()), QPoint(twips(7320), twips(1510)));
    // Qt reads a single & in a button's text as the mark of a shortcut letter, so the button
    // doubles it; the call placed in the tree keeps the plain name.
    QCOMPARE(one->text(), QString("Carré && co"));
    QCOMPARE(one->property("Tag").toString(), QString("1"));

    ProgramTree& tree = s.window.tree();
    s.clickNode(tree.find("D"));
    click(s.window, "cmdProc(1)");
    click(s.window, "cmdProc(2)");
    // Renaming the button changes the calls placed from then on. The call already in the tree
    // keeps "Deux", as this window alone does not rename calls.
    s.window.renameProcedureButton(2, "Trois");
    QCOMPARE(two->text(), QString("Trois"));
    click(s.window, "cmdProc(2)");
    QCOMPARE(treeText(tree), QString("DEBUT(Carré & co,Deux,Trois),FIN"));
    QVERIFY(tree.find("P1|1"));
    QVERIFY(tree.find("P2|2"));
    // The number before the bar is the procedure's. The one after it runs on over all calls, so
    // the second call of procedure 2 is P2|3.
    QVERIFY(tree.find("P2|3"));
}

// At 695 twips apart, the twelfth button starts at 815 + 11 × 695 = 8460, well below the window's
// 6375 twips of height. It can be reached only because the column scrolls.
void TestFrmSaisie::everyProcedureButtonReachable()
{
    Shown s;
    s.window.setWidthTwips(8500);
    for (int n = 1; n <= 12; ++n)
        s.window.addProcedureButton(n, QString("P%1").arg(n));
    auto* column = control<QScrollArea>(s.window, "colonneProcedures");
    s.window.tree().select(s.window.tree().find("D"));
    for (int n = 1; n <= 12; ++n) {
        auto* b = control<QPushButton>(s.window, QString("cmdProc(%1)").arg(n));
        column->ensureWidgetVisible(b);
        const QRect shown(b->mapTo(&s.window, QPoint()), b->size());
        // The whole button, not just its centre, must lie inside the window after scrolling.
        QVERIFY2(s.window.rect().contains(shown), qPrintable(b->objectName()));
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Twelve children with P12 last show that the clicks reached their buttons, not something
    // lying over them.
    QCOMPARE(s.window.tree().find("D")->Children(), 12);
    QCOMPARE(s.window.tree().find("D")->Child()->LastSibling()->Text(), QString("P12"));
}

// In a window title Qt takes [*] as the place of the modified mark, and [*][*] as an escaped [*].
// The window has to escape its caption so that neither is lost.
void TestFrmSaisie::namesShownAsTyped()
{
    Procedures procedures;
    FrmSaisie w(procedures);
    w.setCaption("Essai [*] & co");
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.Caption(), QString("Essai [*] & co"));
    // Read from the native window, which holds the title after Qt has dealt with the marks; it
    // exists only once the window has been shown.
    QCOMPARE(w.windowHandle()->title(), QString("Essai [*] & co"));
    w.setCaption("[*][*]");
    QCOMPARE(w.windowHandle()->title(), QString("[*][*]"));
}

// Tab 1 is the one the window opens on, so disabling it must also move the pupil to tab 0.
void TestFrmSaisie::initialisationsUnavailable()
{
    Procedures procedures;
    FrmSaisie w(procedures);
    w.disableInitialisations();
    auto* onglet = control<QTabWidget>(w, "Onglet");
    QVERIFY(!onglet->isTabEnabled(1));
    QCOMPARE(onglet->currentIndex(), 0);
    QCOMPARE(treeText(w.tree()), QString("DEBUT,FIN"));
}

// A subwindow does not grow by itself when its content asks for more room, so setWidthTwips has to
// widen it too. The comparison is >= because the frame adds its borders.
void TestFrmSaisie::widthFollowsInFrame()
{
    Procedures procedures;
    QMdiArea area;
    area.resize(1000, 800);
    auto* w = new FrmSaisie(procedures);
    QMdiSubWindow* sub = area.addSubWindow(w);
    area.show();
    sub->show();
    w->setWidthTwips(7260);
    QCOMPARE(w->width(), twips(7260));
    w->setWidthTwips(8500);
    QCOMPARE(w->width(), twips(8500));
    QVERIFY(sub->width() >= twips(8500));
}

// Follows the selection from tree to view, then from view to tree by mouse and by keyboard.
void TestFrmSaisie::selectionBothWays()
{
    Shown s;
    ProgramTree& tree = s.window.tree();
    ProgramTreeView* v = s.view();
    tree.select(tree.find("E"));
    QCOMPARE(v->currentIndex().data().toString(), QString("FIN"));
    QCOMPARE(v->selectionModel()->selectedIndexes().size(), 1);
    s.clickNode(tree.find("D"));
    QCOMPARE(tree.SelectedItem(), tree.find("D"));
    // DEBUT is empty, so the row below it is FIN.
    QTest::keyClick(v, Qt::Key_Down);
    QCOMPARE(tree.SelectedItem(), tree.find("E"));
    // Beside the items, or with Ctrl on the selected one, a click keeps the selection.
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {},
                      v->viewport()->rect().bottomLeft() + QPoint(5, -5));
    QCOMPARE(tree.SelectedItem(), tree.find("E"));
    const QModelIndex fin = v->programModel()->indexOf(tree.find("E"));
    QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      v->visualRect(fin).center());
    QCOMPARE(tree.SelectedItem(), tree.find("E"));
    // Selecting nothing in the tree must also clear the view's highlight.
    tree.select(nullptr);
    QVERIFY(v->selectionModel()->selectedIndexes().isEmpty());
}

// An action added inside closed blocks must be seen by the pupil, so the view opens the whole
// chain above it: DEBUT, SI (D1) and ALORS (D2).
void TestFrmSaisie::ensureVisibleExpands()
{
    Shown s;
    ProgramTree& tree = s.window.tree();
    ProgramTreeView* v = s.view();
    tree.select(tree.find("D"));
    click(s.window, "CmdControle(0)"); // SI, ALORS selected
    // This index remains usable after the edit: the new row goes in under ALORS, so the row of SI
    // does not move.
    const QModelIndex si = v->programModel()->indexOf(tree.find("D1"));
    v->collapse(si);
    v->collapse(v->programModel()->indexOf(tree.find("D")));
    click(s.window, "cmdAction(0)"); // into ALORS
    QVERIFY(v->isExpanded(v->programModel()->indexOf(tree.find("D"))));
    QVERIFY(v->isExpanded(si));
    QVERIFY(v->isExpanded(v->programModel()->indexOf(tree.find("D2"))));
}

// A node the program selects inside a closed block is shown, once the change that selected
// it is over.
void TestFrmSaisie::programSelectionScrolledTo()
{
    Shown s;
    ProgramTree& tree = s.window.tree();
    ProgramTreeView* v = s.view();
    // Sixty actions make ALORS taller than the view, so opening the blocks is not enough to show
    // the last one: the view must scroll as well.
    build(tree, QStringList{"SI Devant Mur", "  ALORS"} +
                    QStringList(60, QStringLiteral("    Avancer")) +
                    QStringList{"  SINON", "  FIN SI"});
    v->collapseAll();
    ProgramNode* deep = tree.find("D2")->childAt(59);
    tree.select(deep);
    // The current row follows at once, while opening and scrolling wait for the event loop, hence
    // processEvents before the two checks below.
    QCOMPARE(v->currentIndex(), v->programModel()->indexOf(deep));
    QCoreApplication::processEvents();
    QVERIFY(v->isExpanded(v->programModel()->indexOf(tree.find("D2"))));
    QVERIFY(v->viewport()->rect().contains(v->visualRect(v->currentIndex())));
}

// The running node is shown in bold on a coloured background, through the model's data roles and
// apart from the selection.
void TestFrmSaisie::runningMark()
{
    Shown s;
    ProgramTree& tree = s.window.tree();
    ProgramTreeModel* model = s.view()->programModel();
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    const QModelIndex debut = model->indexOf(tree.find("D"));
    const QModelIndex fin = model->indexOf(tree.find("E"));

    s.window.setRunningNode(tree.find("D"));
    QVERIFY(debut.data(Qt::FontRole).value<QFont>().bold());
    QVERIFY(debut.data(Qt::BackgroundRole).isValid());
    QVERIFY(!fin.data(Qt::FontRole).isValid());
    // The first mark is announced at once: one change, for DEBUT.
    QCOMPARE(changed.count(), 1);

    s.window.setRunningNode(tree.find("E"));
    // Redrawn with the next frame: the old row and the new one, nothing else.
    QTRY_COMPARE(changed.count(), 3);
    QCOMPARE(changed.at(1).at(0).toModelIndex(), debut);
    QCOMPARE(changed.at(2).at(0).toModelIndex(), fin);
    QVERIFY(!debut.data(Qt::BackgroundRole).isValid());
    QVERIFY(fin.data(Qt::FontRole).value<QFont>().bold());
    // The mark is no selection: DEBUT, selected when the window opened, stays so alone.
    QCOMPARE(s.view()->selectionModel()->selectedIndexes(), QModelIndexList{debut});

    s.window.setRunningNode(nullptr);
    // The data tells the new state immediately, even if the repaint is announced later.
    QVERIFY(!fin.data(Qt::FontRole).isValid());
    QCOMPARE(model->runningNode(), nullptr);

    // A removed node takes its mark with it.
    tree.select(tree.find("D"));
    click(s.window, "CmdControle(1)");
    click(s.window, "cmdAction(0)");
    // A1 sits inside the loop D1. Deleting the loop takes A1 along, and the model must not go on
    // pointing to a node that has left the tree.
    s.window.setRunningNode(tree.find("A1"));
    tree.select(tree.find("D1"));
    click(s.window, "CmdSupprimer");
    QCOMPARE(model->runningNode(), nullptr);
}

// Edits a tree through TreeEditor and checks that the model reports each step with exact row
// signals, without ever resetting; a reset would make a view lose its open blocks.
void TestFrmSaisie::modelFollowsEdits()
{
    Procedures procedures;
    ProgramTree tree;
    ProgramTreeModel model(&tree);
    // Checks the model's consistency at every signal and reports a breach as a failure of this
    // test.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    TreeEditor editor(tree, procedures);

    tree.select(tree.find("D"));
    editor.controle(0, "Sur Marque");
    editor.action(0);
    tree.select(tree.find("D"));
    editor.controle(1, "Devant Mur");
    editor.action(1);
    editor.setMode(PlacementMode::Inserer);
    // Inserting before FIN puts the action at the end of DEBUT's children, not between the two
    // top-level nodes.
    tree.select(tree.find("E"));
    editor.action(2);
    editor.setMode(PlacementMode::Remplacer);
    tree.select(tree.find("A3"));
    editor.action(3);
    QCOMPARE(modelText(model), treeText(tree));
    // DEBUT and FIN were there before the spy, hence the 2. One insertion for each other node also
    // shows that the replacement changed A3 in place instead of adding a row.
    QCOMPARE(inserted.count(), tree.Count() - 2);

    tree.select(tree.find("D1"));
    editor.Supprimer();
    // Deleting the SI block removes its whole subtree with a single signal, for the top row alone.
    QCOMPARE(removed.count(), 1);
    QCOMPARE(modelText(model), treeText(tree));
    QCOMPARE(reset.count(), 0);
    QCOMPARE(modelText(model), QString("DEBUT(TQ Devant Mur(A Droite,FIN TQ),Enlever Marque),FIN"));
}

// The view skips looking into a row said never to have children: only instructions and end
// markers may say so, and a block says it has children exactly when it holds some.
void TestFrmSaisie::modelTellsLeaves()
{
    ProgramTree tree;
    // SINON is left empty on purpose: it has no children now but could take some, so it must not
    // carry the flag.
    build(tree, {"[P1|1] Tourne", "SI Devant Mur", "  ALORS", "    Avancer", "  SINON", "  FIN SI",
                 "TQ NON Devant Mur", "  FIN TQ", "Deposer Marque"});
    ProgramTreeModel model(&tree);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const QStringList leaves{"Tourne", "Avancer", "FIN SI", "FIN TQ", "Deposer Marque", "FIN"};
    // Item counts from 1, so the last node is at Count().
    for (int i = 1; i <= tree.Count(); ++i) {
        const ProgramNode* node = tree.Item(i);
        const QModelIndex index = model.indexOf(node);
        QCOMPARE(bool(model.flags(index) & Qt::ItemNeverHasChildren),
                 leaves.contains(node->Text()));
        QCOMPARE(model.hasChildren(index), node->Children() > 0);
    }
    // The invalid index is the top level, which holds DEBUT and FIN.
    QVERIFY(model.hasChildren());
}
