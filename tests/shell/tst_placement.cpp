#include "ScriptedProgram.h"

#include "BoardEditor.h"
#include "ExerciseDesk.h"
#include "FrmExec.h"
#include "TrialsWindow.h"

#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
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

} // namespace

// Each window as it first opens, on a school screen and on a small one: whole in the
// workspace, and in free space while there is any, the statement and the main program
// kept in sight first.
class TestPlacement : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;

private slots:
    void initTestCase()
    {
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settings.path());
    }
    void windowsOpenWhereTheyHideNothing_data();
    void windowsOpenWhereTheyHideNothing();
    void aClosedBoardEditorOpensAgainBeforeItIsDeleted();
};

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
    p.frame().showNormal();
    p.frame().setGeometry(QRect(QPoint(0, 0), frame));
    QTest::qWait(0);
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

QTEST_MAIN(TestPlacement)
#include "tst_placement.moc"
