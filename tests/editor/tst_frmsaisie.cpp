/*
 * Drives a FrmSaisie window with simulated clicks and keys, then checks the result in the
 * ProgramTree behind it, in the pixels of its ProgramTreeView and in the accessible items and
 * events a screen reader gets. The tests build their own Procedures and window, often through
 * Shown, which brings the page with the action buttons to the front. Controls are found by object
 * name with control(), pressed with click(), and the tree is read back as one line of text by
 * treeText(). Tests that read the real screen wait for the window to be exposed, and those that
 * record accessible events wait for it to be active. testFrmSaisie() hands the whole class to
 * QTest::qExec.
 */
#include "AccessibleRecorder.h"
#include "AllowedTools.h"
#include "EditorTests.h"
#include "FramePacer.h"
#include "FrmSaisie.h"
#include "HintLine.h"
#include "Procedures.h"
#include "ProgramText.h"
#include "ProgramTree.h"
#include "ProgramTreeRows.h"
#include "ProgramTreeView.h"
#include "TreeEditor.h"
#include "TreeText.h"
#include "Twips.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QObject>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QWindow>
#include <QtTest>

// The editor window and its tree view, driven through their real controls.
class TestFrmSaisie : public QObject {
    Q_OBJECT
private slots:
    // QTest::qExec calls the private slots in the order they are declared here, so a new test has
    // to be a private slot to be run.
    void listsAndDefaults();
    void typedTextStaysAsTyped();
    void opensAsDesigned();
    // Not run as a test itself: Qt Test pairs it by name with controlsAtTheirPlace() and runs that
    // slot once per row added here.
    void controlsAtTheirPlace_data();
    void controlsAtTheirPlace();
    void accessibleNames();
    void tabOrder();
    void closeRefused();
    void secondTestFollowsOperators();
    void typicalUse();
    void replaceAndDeleteThroughButtons();
    void procedureButtons();
    void refusedProcedureButtonsSayWhyNotTheirName();
    void everyProcedureButtonReachable();
    void namesShownAsTyped();
    void initialisationsUnavailable();
    void widthFollowsInFrame();
    void selectionBothWays();
    void keysMoveOpenAndClose();
    void ensureVisibleExpands();
    void programSelectionScrolledTo();
    void deepRowScrolledToSideways();
    void newRowShownWhenTheTreeGrowsWider();
    void runningMark();
    void screenFollowsLongJumps();
    void sameRowsInOtherBlocksKeepTheirLines();
    void accessibleTree();
    void openingAndClosingAreTold();
    void pressesAreToldWhereTheFocusStays();
    void focusLandsWhereItIsTold();
};

namespace {

// The search goes through children at any depth and matches both name and type, so a control of
// another class than W counts as missing. qFatal ends the program then, which is why callers use
// the pointer without a null check.
template <typename W = QWidget> W* control(const QWidget& window, const QString& name)
{
    auto* w = window.findChild<W*>(name);
    if (!w)
        qFatal("no control %s", qPrintable(name));
    return w;
}

// Sends a real press and release to the middle of the widget, so the control's own handling runs
// as it would for a user. The visibility check matters because a control on the hidden tab page
// could not be clicked by hand. A failing check leaves this helper and marks the test failed, but
// does not by itself return from the calling test.
void click(const QWidget& window, const QString& name)
{
    auto* w = control(window, name);
    QVERIFY2(w->isVisible(), qPrintable(name));
    QTest::mouseClick(w, Qt::LeftButton);
}

// A shown editor window on its "Actions" tab.
struct Shown {
    // Must stay declared before window: members are built in this order and destroyed in reverse,
    // so the Procedures given to the window by reference exists for as long as the window does.
    Procedures procedures;
    FrmSaisie window{procedures};
    Shown()
    {
        window.show();
        // The window opens on tab 1, while the tests, operators and action buttons sit on page 0.
        // Without this switch click() would fail on them as not visible.
        control<QTabWidget>(window, "Onglet")->setCurrentIndex(0);
    }
    ProgramTreeView* view() const { return control<ProgramTreeView>(window, "Tprog"); }
    // Selects a row the way a user does. The scroll has to come first, since visualRect() is in
    // viewport coordinates and the middle of a row out of view would lie outside the widget that
    // gets the click.
    void clickNode(const ProgramNode* node) const
    {
        ProgramTreeView* v = view();
        v->scrollTo(node);
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(node).center());
    }
};

// Keeps the order of the list, so comparing the result also checks the order in which the entries
// are shown.
QStringList entries(const QComboBox* combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

// In a state change event the set bits name the states that changed, not their new values. Opening
// or closing a block flips both of these, so both are expected whichever way it went.
QAccessible::State expandedOrCollapsed()
{
    QAccessible::State s;
    s.expanded = true;
    s.collapsed = true;
    return s;
}

// The program as a screen reader reads it, nested as "DEBUT(Avancer),FIN".
QString accessibleText(QAccessibleInterface* item)
{
    QStringList parts;
    for (int i = 0; i < item->childCount(); ++i) {
        QAccessibleInterface* child = item->child(i);
        QString part = child->text(QAccessible::Name);
        // Brackets appear where an item reports children of its own. Rows handed out flat
        // therefore read "DEBUT,Avancer,FIN", and nesting that crept in would show at once as
        // "DEBUT(Avancer),FIN".
        if (child->childCount() > 0)
            part += '(' + accessibleText(child) + ')';
        parts << part;
    }
    return parts.join(',');
}

// The colour a row is painted in, at its right end.
QColor rowColour(ProgramTreeView* view, const ProgramNode* node)
{
    const QRect rect = view->visualRect(node);
    // grab() has the viewport paint itself into a picture, so this colour does not depend on what
    // has reached the screen; onScreen() is the helper for that.
    const QImage shot = view->viewport()->grab().toImage();
    // The grab has the screen's pixels: twice as many each way at a scale of 2.
    const qreal scale = shot.devicePixelRatio();
    // Three pixels in from the right edge keeps clear of the text in short rows, leaving the
    // background. With a viewport 200 wide and a scale of 2, the pixel read is at x = (200 - 3) *
    // 2 = 394.
    return shot.pixelColor(int((view->viewport()->width() - 3) * scale),
                           int(rect.center().y() * scale));
}

// What the screen shows of a widget: its window's pixels as last painted.
QImage onScreen(const QWidget* widget)
{
    const QWidget* window = widget->window();
    // grabWindow() counts from the corner of the window it is given, so the widget's corner is
    // first expressed in window coordinates.
    const QPoint at = widget->mapTo(window, QPoint(0, 0));
    return window->screen()
        ->grabWindow(window->winId(), at.x(), at.y(), widget->width(), widget->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The tree painted afresh, whole, each text laid out again: the view keeps no picture of a
// row under the mouse, which a style may light up.
QImage repainted(ProgramTreeView* view)
{
    // Must be set before the grab, or the view could answer with the very row pictures that the
    // comparison is there to check.
    view->setAttribute(Qt::WA_UnderMouse, true);
    const QImage shot = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Cleared again so that later paints take the ordinary path with its kept pictures, which is
    // what onScreen() is compared against.
    view->setAttribute(Qt::WA_UnderMouse, false);
    return shot;
}

} // namespace

// Checks a window as built, not yet shown: the entries and starting choice of the five lists, the
// initialisations read from them, and a program of just its two roots.
void TestFrmSaisie::listsAndDefaults()
{
    Procedures procedures;
    FrmSaisie w(procedures);
    const QStringList tests{"Devant Marque", "Sur Marque", "Devant Tresor", "Devant Mur"};
    const QStringList positions{"Hasard",   "Un Bord",  "UnCoin",    "CoinNE",
                                "CoinSE",   "CoinNO",   "CoinSO",    "Bord Nord",
                                "Bord Sud", "Bord Est", "Bord Ouest"};
    // The starting entry is given apart from the entries because it need not be the first: the two
    // test lists start on "Sur Marque", at index 1.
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
        // The lists take free text, yet NoInsert keeps Return from adding that text as a new
        // entry. typedTextStaysAsTyped() types into one to prove it.
        QVERIFY(combo->isEditable());
        QCOMPARE(combo->insertPolicy(), QComboBox::NoInsert);
    }
    const Initialisations p = w.initialisations();
    QCOMPARE(p.robotPosition, QString("Hasard"));
    QCOMPARE(p.orientation, QString("Hasard"));
    QCOMPARE(p.tresorPosition, QString("Hasard"));
    QCOMPARE(treeText(w.tree()), QString("DEBUT,FIN"));
    // "D" and "E" are the keys of the two roots, DEBUT and FIN; the tests below use them
    // throughout to reach the top of the program and its end.
    QCOMPARE(w.tree().find("D")->Text(), QString("DEBUT"));
    QCOMPARE(w.tree().find("E")->Text(), QString("FIN"));
}

void TestFrmSaisie::typedTextStaysAsTyped()
{
    Shown s;
    auto* combo = control<QComboBox>(s.window, "ComboTests(0)");
    const int entries = combo->count();
    combo->lineEdit()->selectAll();
    // "devant m" is the start of the entry "Devant Mur" but for its capitals. A completer filling
    // in the rest, or taking over the entry's capitals, would change the text compared next.
    QTest::keyClicks(combo->lineEdit(), "devant m");
    QCOMPARE(combo->currentText(), QString("devant m"));
    QTest::keyClicks(combo->lineEdit(), "ur");
    // Return is the moment at which an editable list may swap the text for a matching entry or add
    // it. The small letters and the unchanged count show that neither happened.
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    QCOMPARE(combo->currentText(), QString("devant mur"));
    QCOMPARE(combo->count(), entries); // nothing added

    // DEBUT is selected so that the new block goes inside it. Its text is then built from what was
    // typed, small letters included, not from the matching entry.
    s.window.tree().select(s.window.tree().find("D"));
    click(s.window, "CmdControle(0)");
    QCOMPARE(s.window.tree().find("D1")->Text(), QString("SI devant mur"));

    auto* orientation = control<QComboBox>(s.window, "CmbOrientation");
    // This text is not among the entries, and initialisations() must still hand it over unchanged.
    orientation->setEditText("Nord-Est");
    QCOMPARE(s.window.initialisations().orientation, QString("Nord-Est"));
}

// Checks the window as it first appears: size, title, tabs, captions, fonts, and which controls
// start hidden or checked.
void TestFrmSaisie::opensAsDesigned()
{
    Procedures procedures;
    FrmSaisie w(procedures);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The design sizes are in twips, and twips() turns them into pixels. Going through the same
    // conversion keeps the expected size in step with the window's own.
    QCOMPARE(w.size(), QSize(twips(7200), twips(6810)));
    QCOMPARE(w.Caption(), QString("Le Quimbol -- Saisie"));
    auto* onglet = control<QTabWidget>(w, "Onglet");
    QCOMPARE(onglet->count(), 2);
    QCOMPARE(onglet->tabText(0), QString("Actions"));
    QCOMPARE(onglet->tabText(1), QString("Initialisations"));
    QCOMPARE(onglet->currentIndex(), 1);
    QCOMPARE(w.focusWidget(), control(w, "Tprog"));
    // isHidden() asks about the control's own state. isVisible() would be false for these controls
    // in any case, because their page is behind the tab that is open at the start.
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
    // The captions hold accented letters, as in "Insérer avant", so the bytes are read as UTF-8
    // explicitly before they are compared.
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
    // The roots have their lines and boxes too: DEBUT's text stands one column in.
    QCOMPARE(tprog->visualRect(w.tree().find("D")).left(), tprog->indentation());
    const QPalette& pal = tprog->palette();
    // The selected row keeps its colour when the window is not the active one; by default a
    // palette may give the inactive state a paler highlight.
    QCOMPARE(pal.color(QPalette::Inactive, QPalette::Highlight),
             pal.color(QPalette::Active, QPalette::Highlight));
    // The spy has to exist before the click, since it records only what is emitted after it was
    // made. The button lies below the tabs, so it can be clicked with either page in front.
    QSignalSpy exec(&w, &FrmSaisie::executionWindowRequested);
    click(w, "CmdExecuter");
    QCOMPARE(exec.count(), 1);
}

// Rows give a control, the widget its place is measured from, and that place in twips. The QRect
// is just a carrier for left, top, width and height: Tprog is 3120 in, 120 down, 3975 wide and
// 4575 high.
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
    // The label "lblprc" starts at 7200 twips, exactly the width the window opens with, so the
    // window is widened to bring the procedure column into it.
    w.setWidthTwips(8500);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Each tab in turn, so that both pages are laid out.
    control<QTabWidget>(w, "Onglet")->setCurrentIndex(name.contains("Position") ? 1 : 0);
    QWidget* c = control(w, name);
    QWidget* origin = relativeTo == "FrmSaisie" ? &w : control(w, relativeTo);
    // mapTo() adds up the offsets of the parents in between, such as the tab page between a button
    // and "Onglet". The place is therefore relative to the named widget even where that is not the
    // direct parent.
    const QRect place(c->mapTo(origin, QPoint(0, 0)), c->size());
    // Expected places go through twipsRect(), so the check holds at whatever pixel values the
    // conversion gives.
    QCOMPARE(place,
             twipsRect(twipsPlace.x(), twipsPlace.y(), twipsPlace.width(), twipsPlace.height()));
}

// The two test lists, their "Non" boxes and the two position lists look alike or share a caption,
// so their accessible names have to tell them apart.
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
    QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(control(w, "Tprog"));
    QCOMPARE(tree->role(), QAccessible::Tree);
    // A new program has two rows, DEBUT at 0 and FIN at 1.
    QCOMPARE(tree->child(1)->text(QAccessible::Name), QString("FIN"));
}

void TestFrmSaisie::tabOrder()
{
    Procedures procedures;
    FrmSaisie w(procedures);
    // Procedure buttons are added at run time, so two are made here to check that they join the
    // end of the order, one after the other.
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
    QWidget* tabBar = control<QTabWidget>(w, "Onglet")->tabBar();
    QWidget* it = start;
    // The focus chain is a ring, so the walk ends when it is back at the tree. Hidden controls are
    // part of the chain too, which is why "CheckNot(1)" and "ComboTests(1)" can be expected here.
    do {
        // In a tab widget the tab bar is what takes the keyboard focus, so it stands for "Onglet"
        // in the list.
        QString name = it == tabBar ? QString("Onglet") : it->objectName();
        // The chain also holds frames, labels and the inner parts of other widgets, which are
        // skipped as not expected. The second condition keeps the first place of a name met twice.
        if (expected.contains(name) && !order.contains(name))
            order << name;
        it = it->nextInFocusChain();
    } while (it != start);
    QCOMPARE(order, expected);
}

void TestFrmSaisie::closeRefused()
{
    Procedures procedures;
    FrmSaisie w(procedures);
    w.show();
    // close() returns false when the window turns the close event down, and the window then has to
    // be still on screen.
    QVERIFY(!w.close());
    QVERIFY(w.isVisible());

    // Inside an MDI area the close request reaches the sub-window first, so refusal is checked
    // there as well. The area is declared after procedures and owns the editor, so the editor is
    // deleted before the Procedures it was given.
    QMdiArea area;
    auto* sub = area.addSubWindow(new FrmSaisie(procedures));
    area.show();
    sub->show();
    QVERIFY(!sub->close());
    QVERIFY(sub->isVisible());
}

// At most one of ET and OU is checked, and the second test with its "Non" box shows exactly while
// one of them is.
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
    // Going from OU to ET unchecks OU, and the second test stays visible since an operator is
    // still chosen.
    click(s.window, "CheckOpBool(0)");
    QVERIFY(et->isChecked());
    QVERIFY(!ou->isChecked());
    QVERIFY(non1->isVisible() && test1->isVisible());
    // A second click on the checked operator unchecks it. This differs from option buttons, where
    // one of the group stays checked, and it is the way back to a single test.
    click(s.window, "CheckOpBool(0)");
    QVERIFY(!et->isChecked() && !ou->isChecked());
    QVERIFY(non1->isHidden() && test1->isHidden());

    // OU, second test negated on "Devant Mur", first on "Sur Marque".
    click(s.window, "CheckOpBool(1)");
    click(s.window, "CheckNot(1)");
    control<QComboBox>(s.window, "ComboTests(1)")->setCurrentIndex(3);
    s.window.tree().select(s.window.tree().find("D"));
    click(s.window, "CmdControle(0)");
    // The first test was left alone and so reads "Sur Marque" with no NON; index 3 of the second
    // list is "Devant Mur".
    QCOMPARE(s.window.tree().find("D1")->Text(), QString("SI Sur Marque OU NON Devant Mur"));
}

// Builds a small loop as a pupil would. The TQ button adds the loop together with its "FIN TQ" and
// selects it, and the action pressed next goes inside, before that end row.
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
    // The selection stays on the loop, not on the action just added, so a further press would fill
    // the loop on.
    QCOMPARE(tree.SelectedItem(), tree.find("D1"));
    QVERIFY(s.view()->isExpanded(tree.find("D1")));
    QCOMPARE(rowColour(s.view(), tree.find("D1")), s.view()->palette().color(QPalette::Highlight));
}

void TestFrmSaisie::replaceAndDeleteThroughButtons()
{
    Shown s;
    ProgramTree& tree = s.window.tree();
    s.clickNode(tree.find("D"));
    click(s.window, "cmdAction(0)");
    click(s.window, "cmdAction(2)");
    // "A1" is the Avancer added first and "A2" the Deposer Marque after it. Inserting before A1
    // leaves A1 selected, so the replacement that follows turns Avancer, not the inserted row,
    // into "A Droite".
    s.clickNode(tree.find("A1"));
    click(s.window, "OptInserer");
    click(s.window, "cmdAction(3)");
    click(s.window, "OptRemplacer");
    click(s.window, "cmdAction(1)");
    // The row reads "A Droite" while the button's caption is "A droite": a node's text is not
    // simply its button's caption.
    QCOMPARE(treeText(tree), QString("DEBUT(Enlever Marque,A Droite,Deposer Marque),FIN"));
    click(s.window, "CmdSupprimer");
    QCOMPARE(treeText(tree), QString("DEBUT(Enlever Marque,Deposer Marque),FIN"));
    // The next node took the selection, in the view as in the tree.
    QCOMPARE(tree.SelectedItem(), tree.find("A2"));
    QCOMPARE(rowColour(s.view(), tree.find("A2")), s.view()->palette().color(QPalette::Highlight));

    // With the procedures frozen the buttons can still be pressed, but neither deleting nor adding
    // may change the program. Both are tried, and the text must come out as before.
    s.procedures.setFrozen(true);
    click(s.window, "CmdSupprimer");
    click(s.window, "OptAjouter");
    click(s.window, "cmdAction(0)");
    QCOMPARE(treeText(tree), QString("DEBUT(Enlever Marque,Deposer Marque),FIN"));
}

void TestFrmSaisie::procedureButtons()
{
    Shown s;
    // The buttons start at 7320 twips, beyond the opening width of 7200, so click() could not
    // reach them in the narrower window.
    s.window.setWidthTwips(8500);
    s.window.addProcedureButton(1, "Carré & co");
    s.window.addProcedureButton(2, "Deux");
    auto* one = control<QPushButton>(s.window, "cmdProc(1)");
    auto* two = control<QPushButton>(s.window, "cmdProc(2)");
    QCOMPARE(QRect(one->mapTo(&s.window, QPoint()), one->size()), twipsRect(7320, 815, 855, 495));
    // The buttons stand 695 twips apart: the first is at 815 and 495 high, so it ends at 1310, and
    // the next starts 200 lower at 1510.
    QCOMPARE(two->mapTo(&s.window, QPoint()), QPoint(twips(7320), twips(1510)));
    // Qt takes a single "&" in a button's text as the mark of a shortcut letter, so it is doubled
    // for display. The row added to the program further down has the name with one "&" again.
    QCOMPARE(one->text(), QString("Carré && co"));
    QCOMPARE(one->property("Tag").toString(), QString("1"));

    ProgramTree& tree = s.window.tree();
    s.clickNode(tree.find("D"));
    click(s.window, "cmdProc(1)");
    click(s.window, "cmdProc(2)");
    // Renaming the button leaves rows already in the program as they are: the earlier call still
    // reads "Deux" and just the next press adds "Trois".
    s.window.renameProcedureButton(2, "Trois");
    QCOMPARE(two->text(), QString("Trois"));
    click(s.window, "cmdProc(2)");
    QCOMPARE(treeText(tree), QString("DEBUT(Carré & co,Deux,Trois),FIN"));
    // The keys join the procedure's number with a count that runs on over the calls, so two calls
    // of procedure 2 get different keys, "P2|2" and "P2|3".
    QVERIFY(tree.find("P1|1"));
    QVERIFY(tree.find("P2|2"));
    QVERIFY(tree.find("P2|3"));
}

// A task without procedures greys their buttons, which say why instead of their name,
// also once renamed or added after; allowed again, they show the name again.
void TestFrmSaisie::refusedProcedureButtonsSayWhyNotTheirName()
{
    Shown s;
    // One button is made before the restriction and one after, so both ways of arriving at a
    // greyed button are covered.
    s.window.addProcedureButton(1, "Un");
    AllowedTools noProcedures;
    noProcedures.procedures = false;
    s.window.setAllowedTools(noProcedures);
    s.window.addProcedureButton(2, "Deux");
    s.window.renameProcedureButton(1, "Premier");
    for (const char* name : {"cmdProc(1)", "cmdProc(2)"}) {
        auto* button = control<QPushButton>(s.window, name);
        QVERIFY2(!button->isEnabled(), name);
        QCOMPARE(button->toolTip(), QString("Pas dans cet exercice"));
    }
    // While refused, a rename reaches the button's text at once but not its tool tip, which goes
    // on giving the reason.
    QCOMPARE(control<QPushButton>(s.window, "cmdProc(1)")->text(), QString("Premier"));
    s.window.setAllowedTools(AllowedTools());
    // The tool tip comes back with the new name, "Premier", not with the one the button had when
    // it was refused.
    QCOMPARE(control<QPushButton>(s.window, "cmdProc(1)")->toolTip(), QString("Premier"));
    QVERIFY(control<QPushButton>(s.window, "cmdProc(2)")->isEnabled());
}

// At 695 twips a step the twelfth button would start at 815 + 11 * 695 = 8460, below a window 6810
// high, so the later buttons can be reached only by scrolling their column.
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
        // The button's place is taken after scrolling and in window coordinates, to make sure that
        // it can really be seen before it is clicked.
        const QRect shown(b->mapTo(&s.window, QPoint()), b->size());
        QVERIFY2(s.window.rect().contains(shown), qPrintable(b->objectName()));
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // DEBUT stays selected through the twelve presses, so the calls all land as its direct
    // children, in the order pressed.
    QCOMPARE(s.window.tree().find("D")->Children(), 12);
    QCOMPARE(s.window.tree().find("D")->Child()->LastSibling()->Text(), QString("P12"));
}

void TestFrmSaisie::namesShownAsTyped()
{
    Procedures procedures;
    FrmSaisie w(procedures);
    w.setCaption("Essai [*] & co");
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.Caption(), QString("Essai [*] & co"));
    // Qt reads "[*]" in a window title as the place for its "modified" mark and removes it, so the
    // title is checked on the window handle, after Qt has processed it. The caption read back must
    // be the text as it was given.
    QCOMPARE(w.windowHandle()->title(), QString("Essai [*] & co"));
    // A doubled "[*]" is Qt's own way of writing a single one, so this name would lose half if it
    // were passed on unchanged.
    w.setCaption("[*][*]");
    QCOMPARE(w.windowHandle()->title(), QString("[*][*]"));
}

void TestFrmSaisie::initialisationsUnavailable()
{
    Procedures procedures;
    FrmSaisie w(procedures);
    // The page being switched off is the one the window opens on, so the tab widget has to move to
    // "Actions" as well.
    w.disableInitialisations();
    auto* onglet = control<QTabWidget>(w, "Onglet");
    QVERIFY(!onglet->isTabEnabled(1));
    QCOMPARE(onglet->currentIndex(), 0);
    QCOMPARE(treeText(w.tree()), QString("DEBUT,FIN"));
}

// The width is set on the editor inside its frame, and the frame must grow with it. The frame has
// borders of its own, hence "at least" for its width.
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

// Goes both ways: a selection made in the tree shows in the view, and clicks and keys in the view
// reach the tree.
void TestFrmSaisie::selectionBothWays()
{
    Shown s;
    ProgramTree& tree = s.window.tree();
    ProgramTreeView* v = s.view();
    const QColor highlight = v->palette().color(QPalette::Highlight);
    tree.select(tree.find("E"));
    QCOMPARE(rowColour(v, tree.find("E")), highlight);
    QVERIFY(rowColour(v, tree.find("D")) != highlight);
    s.clickNode(tree.find("D"));
    QCOMPARE(tree.SelectedItem(), tree.find("D"));
    QTest::keyClick(v, Qt::Key_Down);
    QCOMPARE(tree.SelectedItem(), tree.find("E"));
    // Beside the items, or with Ctrl on the selected one, a click keeps the selection.
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {},
                      v->viewport()->rect().bottomLeft() + QPoint(5, -5));
    QCOMPARE(tree.SelectedItem(), tree.find("E"));
    // In Qt's item views a Ctrl click commonly takes the selection off a selected row; here it
    // must not.
    QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      v->visualRect(tree.find("E")).center());
    QCOMPARE(tree.SelectedItem(), tree.find("E"));
    // Selecting null clears the selection, and the row loses its highlight with it.
    tree.select(nullptr);
    QVERIFY(rowColour(v, tree.find("E")) != highlight);
}

// The keys move through the shown rows, and open, close and enter blocks.
void TestFrmSaisie::keysMoveOpenAndClose()
{
    Shown s;
    ProgramTree& tree = s.window.tree();
    ProgramTreeView* v = s.view();
    // The lines go under DEBUT, two spaces to a level, with an end row such as "FIN TQ" indented
    // as the loop's last child. With DEBUT and FIN that makes seven rows.
    build(tree, {"Avancer", "TQ Devant Mur", "  A Droite", "  FIN TQ", "Deposer Marque"});
    v->setFocus();
    tree.select(tree.find("D"));
    const auto press = [v](Qt::Key key) { QTest::keyClick(v, key); };
    const auto at = [&tree] { return tree.SelectedItem()->Text(); };
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    QCOMPARE(at(), QString("TQ Devant Mur"));
    // Left does one of two things: on an open block it closes it, and on a row with nothing to
    // close, as further down, it goes to the block around.
    press(Qt::Key_Left); // closes the loop
    QVERIFY(!v->isExpanded(tree.SelectedItem()));
    press(Qt::Key_Down); // over the closed loop's rows
    QCOMPARE(at(), QString("Deposer Marque"));
    press(Qt::Key_Up);
    press(Qt::Key_Right); // opens it
    QVERIFY(v->isExpanded(tree.SelectedItem()));
    press(Qt::Key_Right); // goes in
    QCOMPARE(at(), QString("A Droite"));
    press(Qt::Key_Left); // goes to the block around
    QCOMPARE(at(), QString("TQ Devant Mur"));
    press(Qt::Key_End);
    QCOMPARE(at(), QString("FIN"));
    press(Qt::Key_Home);
    QCOMPARE(at(), QString("DEBUT"));
    press(Qt::Key_Minus);
    QVERIFY(!v->isExpanded(tree.find("D")));
    // With DEBUT closed just the two roots are left.
    QCOMPARE(v->rows()->count(), 2);
    press(Qt::Key_Plus);
    // Seven rows again means that the loop inside came back open: closing DEBUT did not close the
    // blocks in it.
    QCOMPARE(v->rows()->count(), 7);
    // Letters go to the next row that starts with them, a word typed at once to its row.
    QTest::keyClicks(v, "a");
    QCOMPARE(at(), QString("Avancer"));
    // The second "a" comes within the typing interval, so the letters so far are "aa", which no
    // row starts with. A repeated letter has to move on to the next row beginning with it instead.
    QTest::keyClicks(v, "a");
    QCOMPARE(at(), QString("A Droite"));
    // Waits until the typing interval is over, so that "dep" starts a new word and is not added to
    // the letters before it. "de" still fits DEBUT; the "p" is what settles it on "Deposer
    // Marque".
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    QTest::keyClicks(v, "dep");
    QCOMPARE(at(), QString("Deposer Marque"));
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    // A letter that no row starts with leaves the selection in place.
    QTest::keyClicks(v, "x");
    QCOMPARE(at(), QString("Deposer Marque"));
    tree.select(tree.find("D"));
    // A click on a block's box opens or closes it, and leaves the selection where it was.
    const ProgramNode* loop = tree.find("D2");
    const QRect row = v->visualRect(loop);
    // The row's rectangle starts at its text, and the box is in the column before it. With an
    // indentation of 20 and a row starting at 40, the click goes to x = 30.
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {},
                      QPoint(row.left() - v->indentation() / 2, row.center().y()));
    QVERIFY(!v->isExpanded(loop));
    QCOMPARE(at(), QString("DEBUT"));
    // The rectangle taken before the loop closed still fits, since closing removes rows below the
    // loop's own. A double click on the row opens the loop again.
    QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, row.center());
    QVERIFY(v->isExpanded(loop));
}

void TestFrmSaisie::ensureVisibleExpands()
{
    Shown s;
    ProgramTree& tree = s.window.tree();
    ProgramTreeView* v = s.view();
    tree.select(tree.find("D"));
    click(s.window, "CmdControle(0)"); // SI, ALORS selected
    // The inner block is closed before the outer one, so both are closed at the end. The next
    // press relies on ALORS staying selected while its row is out of sight.
    v->collapse(tree.find("D1"));
    v->collapse(tree.find("D"));
    click(s.window, "cmdAction(0)"); // into ALORS
    // The new action sits three blocks deep, in DEBUT, SI and ALORS, and it can be seen only if
    // all three were opened.
    QVERIFY(v->isExpanded(tree.find("D")));
    QVERIFY(v->isExpanded(tree.find("D1")));
    QVERIFY(v->isExpanded(tree.find("D2")));
}

// A node the program selects inside a closed block is shown.
void TestFrmSaisie::programSelectionScrolledTo()
{
    Shown s;
    ProgramTree& tree = s.window.tree();
    ProgramTreeView* v = s.view();
    build(tree, QStringList{"SI Devant Mur", "  ALORS"} +
                    QStringList(60, QStringLiteral("    Avancer")) +
                    QStringList{"  SINON", "  FIN SI"});
    v->collapseAll();
    // Sixty rows are more than the view can hold, and index 59 is the last of them, so both
    // opening the blocks and scrolling are needed to show it.
    ProgramNode* deep = tree.find("D2")->childAt(59);
    tree.select(deep);
    // Lets pending events run, so that layout or scrolling left to the event loop is done before
    // places and colours are read.
    QCoreApplication::processEvents();
    QVERIFY(v->isExpanded(tree.find("D2")));
    QVERIFY(v->viewport()->rect().contains(v->visualRect(deep)));
    QCOMPARE(rowColour(v, deep), v->palette().color(QPalette::Highlight));
}

// Deep in the program, the selected row is scrolled to sideways too.
void TestFrmSaisie::deepRowScrolledToSideways()
{
    Shown s;
    ProgramTree& tree = s.window.tree();
    ProgramTreeView* v = s.view();
    QStringList lines;
    // Sixty loops, each inside the one before: the one at depth d is indented by 2 * d spaces, and
    // the action in the innermost by 120.
    for (int depth = 0; depth < 60; ++depth)
        lines << QString(2 * depth, ' ') + "TQ Devant Mur";
    lines << QString(120, ' ') + "Avancer";
    // The end rows come from the inside out, one level deeper than the loop they end: for depth 59
    // that is 2 * 59 + 2 = 120 spaces, level with the action.
    for (int depth = 59; depth >= 0; --depth)
        lines << QString(2 * depth, ' ') + "  FIN TQ";
    build(tree, lines);
    ProgramNode* deep = tree.find("D");
    // The first child of a loop here is the next loop, so following first children ends at the
    // innermost action.
    while (deep->Child())
        deep = deep->Child();
    QCOMPARE(deep->Text(), QString("Avancer"));
    tree.select(deep);
    // Makes sure that the tree really is far wider than the view; otherwise the checks below would
    // pass without any sideways scrolling.
    QVERIFY(v->horizontalScrollBar()->maximum() > 40 * v->indentation());
    const QRect rect = v->visualRect(deep);
    // Only the row's top left corner, where its text begins, has to be in view: the rectangle can
    // be wider than the view.
    QVERIFY(v->viewport()->rect().contains(rect.topLeft()));
    QCOMPARE(v->nodeAt(rect.center()), deep);
    // FIN is at the top level, so selecting it must bring the view back to the left edge.
    tree.select(tree.find("E"));
    QCOMPARE(v->horizontalScrollBar()->value(), 0);
}

// A press that makes the tree wider than its view brings the sideways bar in: the row just
// added must still show whole above it.
void TestFrmSaisie::newRowShownWhenTheTreeGrowsWider()
{
    Shown s;
    ProgramTree& tree = s.window.tree();
    ProgramTreeView* v = s.view();
    s.clickNode(tree.find("D"));
    click(s.window, "OptAjouter");
    // Fills the view past its height, so that the next row added is at the bottom, where a
    // sideways bar would cover it.
    for (int i = 0; i < 30; ++i)
        click(s.window, "cmdAction(0)");
    QCoreApplication::processEvents();
    // The bar must not be there yet, or the press below would not be the one that brings it in.
    QVERIFY(!v->horizontalScrollBar()->isVisible());
    // Both negations and OU give the longest text that can be made from the starting choices, "TQ
    // NON Sur Marque OU NON Sur Marque", and that is what widens the tree.
    click(s.window, "CheckOpBool(1)");
    click(s.window, "CheckNot(0)");
    click(s.window, "CheckNot(1)");
    click(s.window, "CmdControle(1)");
    QCoreApplication::processEvents();
    QVERIFY(v->horizontalScrollBar()->isVisible());
    const ProgramNode* loop = tree.SelectedItem();
    QVERIFY(loop && loop->Text().startsWith(QStringLiteral("TQ NON ")));
    const ProgramNode* end = loop->Child()->LastSibling();
    QCOMPARE(end->Text(), QStringLiteral("FIN TQ"));
    // Whole rows, from top to bottom; a row is as wide as the widest.
    const auto wholeInView = [v](const ProgramNode* node) {
        const QRect row = v->visualRect(node);
        return row.top() >= 0 && row.bottom() <= v->viewport()->rect().bottom();
    };
    // The bar takes its height from the viewport. A scroll worked out before the bar came in would
    // leave this end row partly below the new bottom edge.
    QVERIFY(wholeInView(end));
    QVERIFY(wholeInView(loop));
}

void TestFrmSaisie::runningMark()
{
    Shown s;
    ProgramTree& tree = s.window.tree();
    ProgramTreeView* v = s.view();
    const QColor marked(255, 220, 120);
    // The items are fetched once and kept, so the checks below also show that an item's
    // description follows the mark without being fetched anew.
    QAccessibleInterface* debut = v->accessibleItem(tree.find("D"));
    QAccessibleInterface* fin = v->accessibleItem(tree.find("E"));

    s.window.setRunningNode(tree.find("E"));
    QCOMPARE(v->runningNode(), tree.find("E"));
    // Compared without waiting, so this first mark has to be in place when setRunningNode()
    // returns. The next one may wait for a frame and is polled for.
    QCOMPARE(rowColour(v, tree.find("E")), marked);
    QCOMPARE(fin->text(QAccessible::Description), QString("niveau 1, en cours"));

    // Drawn with the next frame.
    s.window.setRunningNode(tree.find("D"));
    QTRY_COMPARE(rowColour(v, tree.find("E")), v->palette().color(QPalette::Base));
    QCOMPARE(fin->text(QAccessible::Description), QString("niveau 1"));
    QCOMPARE(debut->text(QAccessible::Description), QString("niveau 1, en cours"));
    // The mark is no selection: DEBUT, selected when the window opened, stays so alone.
    QCOMPARE(tree.SelectedItem(), tree.find("D"));
    QVERIFY(debut->state().selected);
    QVERIFY(!fin->state().selected);

    s.window.setRunningNode(nullptr);
    QCOMPARE(v->runningNode(), nullptr);
    QCOMPARE(debut->text(QAccessible::Description), QString("niveau 1"));

    // A removed node takes its mark with it.
    tree.select(tree.find("D"));
    click(s.window, "CmdControle(1)");
    click(s.window, "cmdAction(0)");
    s.window.setRunningNode(tree.find("A1"));
    // Deletes the loop around the marked action, not the marked row itself: the mark must go as
    // well when its node disappears along with a block above it.
    tree.select(tree.find("D1"));
    click(s.window, "CmdSupprimer");
    QCOMPARE(v->runningNode(), nullptr);
    // A node of another tree is no mark here.
    ProgramTree other;
    s.window.setRunningNode(other.find("D"));
    QCOMPARE(v->runningNode(), nullptr);
}

// A long loop at full speed: the mark jumps thousands of rows from frame to frame. Each
// frame's pixels are those a whole repaint would draw: the mark's row, scrolled to, and the
// rows and bars around it, whatever was drawn there before; also once the rows turn grey.
void TestFrmSaisie::screenFollowsLongJumps()
{
    // Compares the real screen with a fresh painting after every jump, so a row left over from
    // before, or moved to the wrong place by a scroll, shows as a difference.
    Shown s;
    QVERIFY(QTest::qWaitForWindowExposed(&s.window));
    ProgramTree& tree = s.window.tree();
    ProgramTreeView* v = s.view();
    QStringList lines{"TQ NON Devant Mur"};
    for (int i = 0; i < 1000; ++i)
        lines << "  A Droite"
              << "  Deposer Marque";
    build(tree, lines << "  FIN TQ");
    const ProgramNode* loop = tree.find("D")->Child();
    // A thousand pairs and the end row make 2001 children: even indexes from 0 to 1998 are "A
    // Droite", odd ones "Deposer Marque", and 2000 is "FIN TQ".
    QCOMPARE(loop->Children(), 2001);
    const QColor marked(255, 220, 120);
    // Far, near, and at both ends of the program, where a bar's arrows may change.
    QList<ProgramNode*> visits;
    // 1500 to 1497 is a short step where much of the view can be kept, while 1497 to 300 replaces
    // all of its rows.
    for (int row : {1500, 1497, 300, 1999, 4, 1000, 1001, 2000})
        visits << loop->childAt(row);
    visits << tree.find("E") << loop->childAt(1200) << tree.find("D") << loop->childAt(900);
    for (ProgramNode* node : visits) {
        s.window.setRunningNode(node);
        // At the latest with the next frame.
        QTRY_COMPARE(v->markedNode(), node);
        QVERIFY(v->viewport()->rect().contains(v->visualRect(node)));
        QTRY_COMPARE(onScreen(v), repainted(v));
        QCOMPARE(rowColour(v, node), marked);
    }
    // The next visit comes before the frame is painted: the mark is drawn on the row scrolled
    // to, not on the row the run has gone on to.
    QTest::qWait(3 * FramePacer::frameMs);
    s.window.setRunningNode(loop->childAt(600));
    s.window.setRunningNode(loop->childAt(1800));
    QCoreApplication::processEvents();
    const ProgramNode* marking = v->markedNode();
    // Either row may be the one drawn, depending on when the frame falls. What counts is that the
    // colour is found on the row that the view itself reports as marked.
    QVERIFY(marking == loop->childAt(600) || marking == loop->childAt(1800));
    const QPoint markAt(v->viewport()->width() - 3, v->visualRect(marking).center().y());
    // The place is in viewport coordinates, but the picture starts at the corner of the whole
    // view, whose frame lies outside the viewport, hence the mapping.
    QCOMPARE(onScreen(v).pixelColor(v->viewport()->mapTo(v, markAt)), marked);
    // A selection made while a mark is showing is another reason to scroll and repaint, and must
    // leave the screen just as exact.
    tree.select(loop->childAt(1999));
    QTRY_COMPARE(onScreen(v), repainted(v));
    // Disabling the view changes the colour of its texts, so pictures of rows kept from before
    // must not be used again.
    v->setEnabled(false);
    QTRY_COMPARE(onScreen(v), repainted(v));
    s.window.setRunningNode(nullptr);
    v->setEnabled(true);
    QPalette inverted = v->palette();
    inverted.setColor(QPalette::Base, Qt::black);
    inverted.setColor(QPalette::Text, Qt::white);
    v->setPalette(inverted);
    QTRY_COMPARE(onScreen(v), repainted(v));
    // Comparing the screen with a repaint would also succeed if both still used the old palette,
    // so one background pixel near the top right corner is checked against black itself.
    QCOMPARE(onScreen(v).pixelColor(v->viewport()->mapTo(v, QPoint(v->viewport()->width() - 3, 2))),
             QColor(Qt::black));
}

// Two rows of the same text and depth, one inside a block followed by others, one inside the
// last block: each is drawn with its own ancestors' lines and boxes, also once the blocks close.
void TestFrmSaisie::sameRowsInOtherBlocksKeepTheirLines()
{
    Shown s;
    QVERIFY(QTest::qWaitForWindowExposed(&s.window));
    ProgramTree& tree = s.window.tree();
    ProgramTreeView* v = s.view();
    // "Avancer" comes four times at the same depth: once in the inner loop, twice in ALORS and
    // once in SINON. The outer loop is followed by the SI and the SI by nothing, so the ancestors'
    // lines beside these rows differ, and a row picture reused by text and depth alone would be
    // wrong.
    build(tree, {"TQ NON Devant Mur", "  TQ NON Devant Mur", "    Avancer", "    FIN TQ",
                 "  FIN TQ", "SI Devant Mur", "  ALORS", "    Avancer", "    Avancer", "  SINON",
                 "    Avancer", "  FIN SI"});
    // Moves the selection to FIN, so that none of the rows being compared is highlighted.
    tree.select(tree.find("E"));
    QTRY_COMPARE(onScreen(v), repainted(v));
    v->collapse(tree.find("D")->Child());
    QTRY_COMPARE(onScreen(v), repainted(v));
    v->collapse(tree.find("D"));
    QTRY_COMPARE(onScreen(v), repainted(v));
}

// A screen reader reads the program as rows, as Qt's own tree views show theirs: a table of
// one column, a cell per row shown, each named by its own node's text, with no children,
// its depth and block in its description; it can select a row and open or close a block.
void TestFrmSaisie::accessibleTree()
{
    Shown s;
    ProgramTree& tree = s.window.tree();
    ProgramTreeView* v = s.view();
    build(tree, {"Avancer", "SI Devant Mur", "  ALORS", "    A Droite", "  SINON", "  FIN SI",
                 "TQ NON Devant Mur", "  Avancer", "  FIN TQ"});
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(v);
    QCOMPARE(view->role(), QAccessible::Tree);
    QCOMPARE(view->text(QAccessible::Name), QString("Programme"));
    // Read as nested items, the rows are the view's children, one level deep.
    QCOMPARE(accessibleText(view), QString("DEBUT,Avancer,SI Devant Mur,ALORS,A Droite,SINON,"
                                           "FIN SI,TQ NON Devant Mur,Avancer,FIN TQ,FIN"));
    QAccessibleTableInterface* table = view->tableInterface();
    QVERIFY(table);
    // Nine lines built plus DEBUT and FIN.
    QCOMPARE(table->rowCount(), 11);
    QCOMPARE(table->columnCount(), 1);
    const struct {
        int row;
        const char* name;
        const char* description;
    } rows[] = {
        {0, "DEBUT", "niveau 1"},
        {2, "SI Devant Mur", "niveau 2, dans DEBUT"},
        {4, "A Droite", "niveau 4, dans ALORS de SI Devant Mur"},
        {7, "TQ NON Devant Mur", "niveau 2, dans DEBUT"},
        {8, "Avancer", "niveau 3, dans TQ NON Devant Mur"},
        {10, "FIN", "niveau 1"},
    };
    for (const auto& r : rows) {
        QAccessibleInterface* cell = table->cellAt(r.row, 0);
        // Both ways of reaching a row must give the very same item, so that a reader going through
        // the table and one going through the children agree on it.
        QCOMPARE(cell, view->child(r.row));
        QCOMPARE(cell->role(), QAccessible::TreeItem);
        QCOMPARE(cell->text(QAccessible::Name), QString::fromUtf8(r.name));
        QCOMPARE(cell->text(QAccessible::Description), QString::fromUtf8(r.description));
        QCOMPARE(cell->childCount(), 0);
        QCOMPARE(cell->parent(), view);
        // The way back: from the item to its place, as child and as cell.
        QCOMPARE(view->indexOfChild(cell), r.row);
        QAccessibleTableCellInterface* place = cell->tableCellInterface();
        QVERIFY(place);
        QCOMPARE(place->rowIndex(), r.row);
        QCOMPARE(place->columnIndex(), 0);
        QCOMPARE(place->table(), view);
    }

    QAccessibleInterface* si = table->cellAt(2, 0);
    QVERIFY(si->state().expandable && si->state().expanded && !si->state().selected);
    // rect() and childAt() both use screen coordinates, so the middle of an item's rectangle must
    // lead back to that item.
    QCOMPARE(view->childAt(si->rect().center().x(), si->rect().center().y()), si);
    QCOMPARE(table->selectedRows(), QList<int>{0});

    // The press action selects the row, in the tree as well as in the item's state; the toggle
    // action further down opens or closes the block without being a selection.
    si->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(tree.SelectedItem(), tree.find("D2"));
    QVERIFY(si->state().selected);
    QVERIFY(si->tableCellInterface()->isSelected());
    QCOMPARE(table->selectedRows(), QList<int>{2});
    QVERIFY(table->isRowSelected(2));
    si->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(!v->isExpanded(tree.find("D2")));
    QVERIFY(si->state().collapsed);
    // A closed block's rows are gone from the table.
    QCOMPARE(table->rowCount(), 7);
    QCOMPARE(table->cellAt(3, 0)->text(QAccessible::Name), QString("TQ NON Devant Mur"));
    QVERIFY(table->selectRow(3));
    QCOMPARE(tree.SelectedItem()->Text(), QString("TQ NON Devant Mur"));
    // Rows now run from 0 to 6, so 7 is one past the end and has to be refused.
    QVERIFY(!table->selectRow(7));

    // An item goes with its node.
    tree.select(tree.find("D2"));
    // The id is taken before the deletion, because the item goes with its node and the pointer may
    // not be used afterwards. Looking the id up must then give null.
    const QAccessible::Id id = QAccessible::uniqueId(si);
    click(s.window, "CmdSupprimer");
    QCOMPARE(QAccessible::accessibleInterface(id), nullptr);
    QCOMPARE(accessibleText(view), QString("DEBUT,Avancer,TQ NON Devant Mur,Avancer,FIN TQ,FIN"));
}

// Called with the program's arguments in place of a QTEST_MAIN, so the caller must already have a
// QApplication, which widgets need. The result is 0 when no test failed.
int testFrmSaisie(int argc, char* argv[])
{
    TestFrmSaisie test;
    return QTest::qExec(&test, argc, argv);
}

// Opening or closing a block sends the state change; the row the pupil is on is told again
// as focused, to be heard with its new state.
void TestFrmSaisie::openingAndClosingAreTold()
{
    // Declared before the window, so it also outlives it. It therefore records the window's
    // opening too, which is why told.clear() comes right before each step being tested.
    AccessibleRecorder told;
    Shown s;
    // Keyboard focus is given only in an active window, and the events checked below depend on it.
    QVERIFY(QTest::qWaitForWindowActive(&s.window));
    ProgramTree& tree = s.window.tree();
    build(tree, {"TQ NON Devant Mur", "  Avancer", "  FIN TQ"});
    ProgramTreeView* v = s.view();
    v->setFocus();
    tree.select(tree.find("D1"));
    told.clear();
    QTest::keyClick(v, Qt::Key_Left);
    QVERIFY(!v->isExpanded(tree.find("D1")));
    // Exactly two events and in this order: first the change of state, then the focus told again.
    // The other way round, the reader would speak the row before its new state was known.
    QCOMPARE(told.events.size(), 2);
    QCOMPARE(told.events[0].type, QAccessible::StateChanged);
    QCOMPARE(told.events[0].name, QString("TQ NON Devant Mur"));
    QCOMPARE(told.events[0].changed, expandedOrCollapsed());
    QVERIFY(told.events[0].state.collapsed && !told.events[0].state.expanded);
    QCOMPARE(told.focused(), QStringList{"TQ NON Devant Mur"});
    // The focus event's item already carries the new state, so what is read out includes
    // "collapsed".
    QVERIFY(told.events[1].state.collapsed && told.events[1].state.focused);
    told.clear();
    QTest::keyClick(v, Qt::Key_Right);
    QVERIFY(v->isExpanded(tree.find("D1")));
    QCOMPARE(told.events.size(), 2);
    QVERIFY(told.events[0].state.expanded);
    QCOMPARE(told.focused(), QStringList{"TQ NON Devant Mur"});
    // The item told again is the row's, with its description.
    QAccessibleInterface* row = v->accessibleItem(tree.find("D1"));
    QCOMPARE(row->text(QAccessible::Description), QString("niveau 2, dans DEBUT"));
}

// A press on a button that changed the tree tells of the row it added, the keyboard
// staying on the button; a refused one tells of the hint line that says why, once.
void TestFrmSaisie::pressesAreToldWhereTheFocusStays()
{
    AccessibleRecorder told;
    Shown s;
    QVERIFY(QTest::qWaitForWindowActive(&s.window));
    ProgramTree& tree = s.window.tree();
    auto* tq = control<QPushButton>(s.window, "CmdControle(1)");
    auto* avancer = control<QPushButton>(s.window, "cmdAction(0)");
    // The test is prepared by program, not by clicks, so that the keyboard can be put on the
    // button and the recorder cleared just before the one key that counts.
    control<QComboBox>(s.window, "ComboTests(0)")->setCurrentText("Devant Mur");
    control<QCheckBox>(s.window, "CheckNot(0)")->setChecked(true);
    tq->setFocus();
    told.clear();
    // Space presses the focused button as a keyboard user would. The focus must still be there
    // afterwards, though the tree tells of its new row.
    QTest::keyClick(tq, Qt::Key_Space);
    QCOMPARE(QApplication::focusWidget(), tq);
    QCOMPARE(tree.SelectedItem()->Text(), QString("TQ NON Devant Mur"));
    QCOMPARE(told.focused(), QStringList{"TQ NON Devant Mur"});
    avancer->setFocus();
    told.clear();
    QTest::keyClick(avancer, Qt::Key_Space);
    QCOMPARE(QApplication::focusWidget(), avancer);
    // The selection stays on the loop, which the next append fills on: the new row is told.
    QCOMPARE(tree.SelectedItem()->Text(), QString("TQ NON Devant Mur"));
    QCOMPARE(told.focused(), QStringList{"Avancer"});
    // The row is announced through a focus event, yet its state must not claim the keyboard, which
    // is still on the button.
    QCOMPARE(told.events.last().state.focused, false);

    // With FIN selected, nothing can go after it: the hint says why, once a press.
    tree.select(tree.find("E"));
    told.clear();
    QTest::keyClick(avancer, Qt::Key_Space);
    QCOMPARE(QApplication::focusWidget(), avancer);
    // "Conseil" is the name the hint line is told by; the reason itself is in its description,
    // checked against the text shown.
    QCOMPARE(told.focused(), QStringList{"Conseil"});
    const HintLine* hint = s.window.hintLine();
    QVERIFY(!hint->hint().isEmpty());
    QAccessibleInterface* line = QAccessible::queryAccessibleInterface(s.window.hintLine());
    QCOMPARE(line->text(QAccessible::Description), hint->hint());
    told.clear();
    // The same refusal leaves the same hint text, but it must be told again, or a second press
    // would seem to do nothing.
    QTest::keyClick(avancer, Qt::Key_Space);
    QCOMPARE(told.focused(), QStringList{"Conseil"});
}

// Where Tab lands is what a screen reader is told: the checked option button, not the first
// of the group; a frame's control, not the frame. An editable list's text field bears the
// list's name.
void TestFrmSaisie::focusLandsWhereItIsTold()
{
    AccessibleRecorder told;
    Shown s;
    QVERIFY(QTest::qWaitForWindowActive(&s.window));
    auto* supprimer = control<QPushButton>(s.window, "CmdSupprimer");
    supprimer->setFocus();
    told.clear();
    // In the focus chain "OptRemplacer" follows "CmdSupprimer", as tabOrder() checks, but Tab must
    // land on the checked button of the group, and at the start that is "OptAjouter".
    QTest::keyClick(supprimer, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QString("OptAjouter"));
    // Polled for, as the event may come a little after the focus has moved.
    QTRY_COMPARE(told.focused(), QStringList{"Ajouter en fin"});

    for (const char* name : {"ComboTests(0)", "ComboTests(1)", "CmbPosition(0)"}) {
        auto* list = control<QComboBox>(s.window, name);
        QCOMPARE(list->lineEdit()->accessibleName(), list->accessibleName());
    }
    // The loop above would also pass if both names were empty, so one of them is compared with its
    // actual text.
    QCOMPARE(control<QComboBox>(s.window, "ComboTests(0)")->lineEdit()->accessibleName(),
             QString("Premier test"));
}

#include "tst_frmsaisie.moc"
