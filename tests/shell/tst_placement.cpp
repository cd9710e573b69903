#include "OwnSettings.h"
#include "ScriptedProgram.h"

#include "BoardEditor.h"
#include "ExerciseAuthoring.h"
#include "ExerciseDesk.h"
#include "FrmExec.h"
#include "TrialsWindow.h"
#include "WindowPlacement.h"

#include <QApplication>
#include <QFile>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QString nameOf(const QMdiSubWindow* window)
{
    return MDIQuimbol::captionOf(window);
}

int overlap(const QRect& a, const QRect& b)
{
    const QRect common = a.intersected(b);
    return common.isEmpty() ? 0 : common.width() * common.height();
}

// The part of `window` that no window stacked above it hides, in the workspace.
QRegion seenOf(const QMdiArea* area, const QMdiSubWindow* window)
{
    QRegion seen(window->geometry());
    const QList<QMdiSubWindow*> stack = area->subWindowList(QMdiArea::StackingOrder);
    for (qsizetype i = stack.indexOf(window) + 1; i < stack.size(); ++i)
        if (stack[i]->isVisible())
            seen -= stack[i]->geometry();
    return seen & area->viewport()->rect();
}

// A control of a child window, in the workspace's coordinates.
QRect inArea(const QMdiArea* area, const QWidget* control)
{
    return QRect(control->mapTo(area->viewport(), QPoint(0, 0)), control->size());
}

bool wholeInSight(const QMdiArea* area, const QMdiSubWindow* window, const QWidget* control)
{
    const QRect at = inArea(area, control);
    return seenOf(area, window).intersected(at) == QRegion(at);
}

// The frame at that size, as a window manager leaves it.
void showFrame(ScriptedProgram& p, QSize size)
{
    p.frame().showNormal();
    p.frame().setGeometry(QRect(QPoint(0, 0), size));
    QTest::qWait(0);
}

// Every window whole in the workspace's visible part, which then needs no scroll bar.
void checkAllInView(const QMdiArea* area)
{
    const QRect room = area->viewport()->rect();
    for (const QMdiSubWindow* window : area->subWindowList())
        if (window->isVisible())
            QVERIFY2(room.contains(window->geometry()),
                     qPrintable(MDIQuimbol::captionOf(window) + " hors de l'espace de travail"));
    QVERIFY(!area->verticalScrollBar()->isVisible());
    QVERIFY(!area->horizontalScrollBar()->isVisible());
}

} // namespace

// Each window as it first opens, on a school screen and on a small one: whole in the
// workspace, and in free space while there is any, the statement and the main program
// kept in sight first.
class TestPlacement : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;

private slots:
    void initTestCase() { useOwnSettings(m_settings.path()); }
    void windowsOpenWhereTheyHideNothing_data();
    void windowsOpenWhereTheyHideNothing();
    void aClosedBoardEditorOpensAgainBeforeItIsDeleted();
    void frames_data();
    void anExerciseOpensWithTheRunsButtonsInSight();
    void anExerciseOpensWithTheRunsButtonsInSight_data();
    void aTallWindowScrollsInsideAndGrowsBack();
    void theExerciseWindowFitsWithItsButtonsWithinReach();
    void theExerciseWindowFitsWithItsButtonsWithinReach_data() { frames_data(); }
    void whatIsAlreadyHiddenCostsNothing();
    void theTrialsWindowIsPlacedBeforeItShows();
    void aNewProceduresButtonComesUnderNoWindow_data() { frames_data(); }
    void aNewProceduresButtonComesUnderNoWindow();
};

// The main program widens for its procedures' column when the first procedure is made:
// the column comes out from under the statement beside it, and the new button with it,
// whether the windows stand as they opened or as "Mosaïque" laid them.
void TestPlacement::aNewProceduresButtonComesUnderNoWindow()
{
    QFETCH(QSize, frame);
    for (const bool tiled : {false, true}) {
        ScriptedProgram p;
        showFrame(p, frame);
        // Procedures allowed, none made yet.
        p.menuItem("mnuExercice(9)")->trigger();
        QTest::qWait(0);
        if (tiled)
            p.frame().mnuArranger(1);
        p.creer(QStringLiteral("Marche"));
        QTest::qWait(0);
        QMdiArea* area = p.area();
        QMdiSubWindow* main = p.ws().editorWindow(0);
        QMdiSubWindow* consigne = p.quimbol.exercises().consigneWindow();
        QVERIFY(main && consigne);
        const auto* button = main->findChild<QPushButton*>(QStringLiteral("cmdProc(1)"));
        QVERIFY(button);
        QVERIFY2(wholeInSight(area, main, button), tiled ? "après Mosaïque" : "à l'ouverture");
        QVERIFY2(wholeInSight(area, main, main->findChild<QWidget*>(QStringLiteral("lblprc"))),
                 tiled ? "après Mosaïque" : "à l'ouverture");
        // As the windows opened, the statement whole beside it too ("Mosaïque" lays
        // windows in rows that may run past a small workspace).
        if (!tiled) {
            checkAllInView(area);
            QCOMPARE(seenOf(area, consigne), QRegion(consigne->geometry()));
        }
    }
}

// A window manager frames a window of its own where it was placed while hidden; moved once
// shown, before its frame is known, its title bar would go above the screen's top. Placed
// hidden, with room kept for the title bar, it is whole on the screen.
void TestPlacement::theTrialsWindowIsPlacedBeforeItShows()
{
    ScriptedProgram p;
    showFrame(p, QSize(1024, 581));
    p.openExec();
    FrmExec* run = p.ws().executionWindow();
    bool shownWhenPlaced = true;
    connect(run, &FrmExec::trialsWindowOpened, this,
            [&shownWhenPlaced](QWidget* window) { shownWhenPlaced = window->isVisible(); });
    QTest::mouseClick(run->findChild<QPushButton*>("CmdEssayer"), Qt::LeftButton);
    QTRY_VERIFY(run->trialsWindow() && run->trialsWindow()->isVisible());
    QVERIFY(!shownWhenPlaced);
    TrialsWindow* trials = run->trialsWindow();
    const QRect screen = p.frame().screen()->availableGeometry();
    const int title = trials->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, trials);
    // Its place is its frame's, with room for the title bar it does not have yet here.
    const QRect framed(trials->pos(), trials->size() + QSize(0, title));
    // (The offscreen screen at 200 % is smaller than the window: nothing to tell there.)
    if (screen.width() < framed.width() || screen.height() < framed.height())
        return;
    QVERIFY(screen.contains(framed));
}

// With no free space, a window goes over the part of a needed window that another already
// hides, rather than over one that shows whole.
void TestPlacement::whatIsAlreadyHiddenCostsNothing()
{
    const QRect left(0, 0, 100, 100);
    const QRect right(100, 0, 100, 100);
    // From the bottom of the pile: on the right, a procedure under the board editor.
    const QList<WindowPlacement::Shown> shown{{left, 3}, {right, 3}, {right, 1}};
    QCOMPARE(WindowPlacement::place(QSize(100, 100), QRect(0, 0, 200, 100), shown),
             right.topLeft());
}

// The frames a window manager leaves: the screen less its title bar and the frame's.
void TestPlacement::frames_data()
{
    QTest::addColumn<QSize>("frame");
    QTest::newRow("1280 × 1024") << QSize(1280, 1000);
    QTest::newRow("1024 × 600") << QSize(1024, 581);
    // 1920 × 1080 at 200 %.
    QTest::newRow("960 × 540") << QSize(960, 531);
}

void TestPlacement::anExerciseOpensWithTheRunsButtonsInSight_data()
{
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QString>("exercise");
    const struct {
        const char* name;
        QSize size;
    } frames[] = {
        {"1280 × 1024", {1280, 1000}}, {"1024 × 600", {1024, 581}}, {"960 × 540", {960, 531}}};
    for (const auto& frame : frames) {
        // With its procedure "Marche", which widens the main program.
        QTest::addRow("%s, L'escalier", frame.name) << frame.size << "mnuExercice(8)";
        QTest::addRow("%s, Trouver le trésor", frame.name) << frame.size << "mnuExercice(9)";
    }
}

// On a fresh start, an exercise brings its statement and the execution window: both within
// the workspace, the statement's text and the main program whole in sight, and the run's
// first buttons too, whichever must go under the other where the three cannot stand apart.
void TestPlacement::anExerciseOpensWithTheRunsButtonsInSight()
{
    QFETCH(QSize, frame);
    QFETCH(QString, exercise);
    ScriptedProgram p;
    showFrame(p, frame);
    p.menuItem(qPrintable(exercise))->trigger();
    QTest::qWait(0);
    QMdiArea* area = p.area();
    QMdiSubWindow* main = p.ws().editorWindow(0);
    QMdiSubWindow* consigne = p.quimbol.exercises().consigneWindow();
    QMdiSubWindow* exec = p.ws().executionSubWindow();
    QVERIFY(main && consigne && exec && exec->isVisible());
    checkAllInView(area);
    QCOMPARE(seenOf(area, main), QRegion(main->geometry()));
    QCOMPARE(seenOf(area, consigne), QRegion(consigne->geometry()));
    for (const char* name : {"CmdExec", "CmdStop", "CmdRecommencer"})
        QVERIFY2(wholeInSight(area, exec, exec->findChild<QPushButton*>(name)), name);
}

// A window taller than the workspace (the frame made smaller by a window manager after the
// windows opened, or a larger scale) gets the workspace's height, its controls scrolling
// inside it; given room again, it is as designed (or as it was), with no scroll bar of its
// own.
void TestPlacement::aTallWindowScrollsInsideAndGrowsBack()
{
    ScriptedProgram p;
    showFrame(p, QSize(1280, 1000));
    p.openExec();
    QMdiSubWindow* exec = p.ws().executionSubWindow();
    QVERIFY(exec && exec->isVisible());
    const QSize designed = exec->size();
    QVERIFY(!exec->findChild<QScrollArea*>());
    // And one the teacher may size.
    p.menuItem("mnuNouvelExercice")->trigger();
    QMdiSubWindow* authoring = p.area()->currentSubWindow();
    QVERIFY(authoring && authoring->findChild<QPushButton*>("CmdEnregistrerExercice"));
    const QSize authoringSize = authoring->size();

    showFrame(p, QSize(960, 531));
    checkAllInView(p.area());
    QVERIFY(exec->height() < designed.height());
    auto* scroller = exec->findChild<QScrollArea*>();
    QVERIFY(scroller);
    // The last control is reached by the keyboard, and brought into sight.
    auto* essayer = exec->findChild<QPushButton*>("CmdEssayer");
    essayer->setFocus(Qt::TabFocusReason);
    QTest::qWait(0);
    QVERIFY(scroller->viewport()->rect().contains(
        QRect(essayer->mapTo(scroller->viewport(), QPoint(0, 0)), essayer->size())));
    // Still the window of the run: the execution form is its widget.
    QVERIFY(qobject_cast<FrmExec*>(exec->widget()));

    showFrame(p, QSize(1280, 1000));
    QCOMPARE(exec->size(), designed);
    QCOMPARE(authoring->size(), authoringSize);
    QVERIFY(!scroller->verticalScrollBar()->isVisible());
    QVERIFY(!scroller->horizontalScrollBar()->isVisible());
}

// "Nouvel exercice…": whole in the workspace, its last buttons reachable and brought into
// sight by the keyboard.
void TestPlacement::theExerciseWindowFitsWithItsButtonsWithinReach()
{
    QFETCH(QSize, frame);
    ScriptedProgram p;
    showFrame(p, frame);
    p.menuItem("mnuNouvelExercice")->trigger();
    QTest::qWait(0);
    QMdiSubWindow* window = nullptr;
    for (QMdiSubWindow* each : p.area()->subWindowList())
        if (each->findChild<QPushButton*>("CmdEnregistrerExercice"))
            window = each;
    QVERIFY(window && window->isVisible());
    checkAllInView(p.area());
    for (const char* name : {"CmdDepart", "CmdEnregistrerExercice"}) {
        auto* button = window->findChild<QPushButton*>(name);
        button->setFocus(Qt::TabFocusReason);
        QTest::qWait(0);
        QVERIFY2(wholeInSight(p.area(), window, button), name);
    }
}

void TestPlacement::windowsOpenWhereTheyHideNothing_data()
{
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<bool>("roomy"); // the statement, the programs and the run all fit apart
    QTest::newRow("1280 × 1024") << QSize(1280, 1024) << true;
    QTest::newRow("1024 × 600") << QSize(1024, 600) << false;
    // 1920 × 1080 at 200 %.
    QTest::newRow("960 × 540") << QSize(960, 540) << false;
}

void TestPlacement::windowsOpenWhereTheyHideNothing()
{
    QFETCH(QSize, frame);
    QFETCH(bool, roomy);
    ScriptedProgram p;
    showFrame(p, frame);
    const QRect room = p.area()->viewport()->rect();

    // An exercise with its procedure "Marche": its statement, then its board in the
    // execution window; a check's results; a procedure more; the board editor.
    p.menuItem("mnuExercice(8)")->trigger();
    p.menuItem("mnuVerifier")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!p.quimbol.exercises().checking(), 20000);
    p.creer("Carre");
    p.menuItem("mnuModifierPlateau")->trigger();

    QMdiSubWindow* main = p.ws().editorWindow(0);
    QMdiSubWindow* consigne = p.quimbol.exercises().consigneWindow();
    QMdiSubWindow* exec = p.ws().executionSubWindow();
    QMdiSubWindow* verification = p.quimbol.exercises().verificationWindow();
    QMdiSubWindow* marche = p.ws().editorWindow(1);
    QMdiSubWindow* procedure = p.ws().editorWindow(2);
    QMdiSubWindow* board = p.ws().boardEditorWindow();
    const QList<QMdiSubWindow*> opened{main,   consigne,  exec, verification,
                                       marche, procedure, board};
    for (QMdiSubWindow* window : opened) {
        QVERIFY(window && window->isVisible());
        // Title bar and close box included; a window taller than the workspace keeps its
        // title bar in it, and the workspace scrolls to the rest.
        const QRect shown = window->geometry();
        const QRect kept = shown.height() <= room.height()
                               ? shown
                               : QRect(shown.topLeft(), QSize(shown.width(), 30));
        QVERIFY2(room.contains(kept), qPrintable(nameOf(window)));
    }
    // The statement and the main program never hide each other, nor does the run.
    QCOMPARE(overlap(main->geometry(), consigne->geometry()), 0);
    if (roomy) {
        for (QMdiSubWindow* a : {main, consigne, exec})
            for (QMdiSubWindow* b : {main, consigne, exec, verification})
                if (a != b)
                    QVERIFY2(overlap(a->geometry(), b->geometry()) == 0,
                             qPrintable(nameOf(a) + " / " + nameOf(b)));
    }
    // Opened once the workspace is full, a window takes the place that hides least of what
    // is most needed: never wholly over the statement and the main program.
    for (QMdiSubWindow* later : {procedure, board}) {
        const int needed = overlap(later->geometry(), main->geometry()) +
                           overlap(later->geometry(), consigne->geometry());
        QVERIFY2(needed < later->width() * later->height(), qPrintable(nameOf(later)));
    }
    // The board editor is one of the windows of "Fenêtre".
    QMenu* menu = p.frame().mnuFenetre();
    emit menu->aboutToShow();
    QStringList listed;
    for (QAction* item : menu->actions())
        listed << item->text();
    QVERIFY2(listed.contains(nameOf(board)), qPrintable(listed.join(" | ")));

    // The results of 100 boards: a window of their own, over neither the main program's
    // tree nor the run's controls when the screen has room beside them.
    FrmExec* run = p.ws().executionWindow();
    QTest::mouseClick(run->findChild<QPushButton*>("CmdEssayer"), Qt::LeftButton);
    QTRY_VERIFY(run->trialsWindow() && run->trialsWindow()->isVisible());
    TrialsWindow* trials = run->trialsWindow();
    const QRect screen = p.frame().screen()->availableGeometry();
    // (The offscreen screen at 200 % is smaller than the window: nothing to tell there.)
    if (screen.width() < 2 * trials->frameGeometry().width())
        return;
    QVERIFY(screen.contains(trials->frameGeometry()));
    const QRect mainOnScreen(main->mapToGlobal(QPoint(0, 0)), main->size());
    QVERIFY(overlap(trials->frameGeometry(), mainOnScreen) <
            trials->width() * trials->height() / 2);
}

// Closed during a run, the board editor is deleted only once the run ends; asked for again
// meanwhile, it opens anew in the frame.
void TestPlacement::aClosedBoardEditorOpensAgainBeforeItIsDeleted()
{
    ScriptedProgram p;
    p.menuItem("mnuModifierPlateau")->trigger();
    QMdiSubWindow* first = p.ws().boardEditorWindow();
    QVERIFY(first && first->isVisible());
    QVERIFY(first->close());
    // No event loop yet: the closed window is not deleted.
    p.menuItem("mnuModifierPlateau")->trigger();
    QMdiSubWindow* again = p.ws().boardEditorWindow();
    QVERIFY(again && again->isVisible());
    QVERIFY(p.area()->subWindowList().contains(again));
    QCOMPARE(p.area()->activeSubWindow(), again);
}

// Offscreen, the screen is a school's, 1280 × 1024, not the platform's 800 × 600, so that
// what a window of its own covers on the screen can be told.
int main(int argc, char* argv[])
{
    QTemporaryDir config;
    if (qEnvironmentVariable("QT_QPA_PLATFORM") == u"offscreen" && config.isValid()) {
        QFile file(config.filePath(QStringLiteral("screen.json")));
        if (file.open(QIODevice::WriteOnly)) {
            file.write(R"({"screens": [{"name": "Ecole", "x": 0, "y": 0, "width": 1280,)"
                       R"( "height": 1024, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
            file.close();
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + file.fileName().toLocal8Bit());
        }
    }
    QApplication app(argc, argv);
    TestPlacement test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_placement.moc"
