/*
 * Drives the program's main window and the windows inside it as a user would, then checks what is
 * shown, kept and saved. A test usually starts a whole program, queues the answers its dialogs
 * will need, fires menu items, buttons or keys, and reads back the windows, the trees and the
 * recorded questions and messages. Answers must be queued before the gesture that uses them, since
 * the dialogs are answered without waiting. Pressing the run button comes back only when the run
 * is over, so whatever has to happen during a run is hooked to its visits or to a timer
 * beforehand. Closed windows are deleted later, which is why several tests flush the deferred
 * deletions before looking again.
 */
#include "AccessibleRecorder.h"
#include "Fakes.h"
#include "Limits.h"
#include "PaintCounter.h"
#include "ProgramText.h"
#include "ScriptedProgram.h"

#include "BoardEditor.h"
#include "Coverage.h"
#include "FrmAide.h"
#include "FrmApropos.h"
#include "FrmExec.h"
#include "FrmSaisie.h"
#include "GrdTerrain.h"
#include "GuideWindow.h"
#include "MDIQuimbol.h"
#include "Procedures.h"
#include "ProgramReader.h"
#include "ProgramTree.h"
#include "ProgramTreeView.h"
#include "ProgramWords.h"
#include "ProgramWriter.h"
#include "Quimbol.h"
#include "RecoveryFile.h"
#include "RecoveryLock.h"
#include "RunSession.h"
#include "RunningMarkRouter.h"
#include "TrialResult.h"
#include "Trials.h"
#include "TrialsWindow.h"
#include "Twips.h"
#include "VisitWatch.h"
#include "Workspace.h"
#include "WorkspaceData.h"
#include "WorkspaceFiles.h"
#include "World.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QLockFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QUndoStack>
#include <QWindow>
#include <QtTest>

namespace {

// These texts are compared word for word with what the program tells the user, so a change of
// wording there has to be made here too.
const QString memeNom = QStringLiteral("Pas deux fois le même nom");
const QString selection = QStringLiteral("Sélectionnez d'abord une procédure !");
// Serves both as the caption expected of the execution window and as a procedure name, to check
// that a loaded window's caption is taken.
const QString execCaption = QStringLiteral("Le Quimbol -- Execution");

// The program, with the shell's own gestures.
struct Program : ScriptedProgram {
    // Makes the given window active first, because the renaming applies to the active one; a null
    // pointer leaves no window active. The answer is queued before the menu item fires. When the
    // program refuses without asking for a name, the answer simply stays in the queue.
    void renommer(QMdiSubWindow* active, const QString& answer)
    {
        area()->setActiveSubWindow(active);
        dialogs.answers.enqueue(answer);
        menuItem("mnuRenomme")->trigger();
    }
    // The window list as a screen reader reads it, after "C&ascade".
    QStringList windowList()
    {
        QMenu* menu = frame().mnuFenetre();
        // Emitted by hand so that the entries are brought up to date as they would be on opening
        // the menu, without a popup on the screen.
        emit menu->aboutToShow();
        QAccessibleInterface* items = QAccessible::queryAccessibleInterface(menu);
        QStringList names;
        bool after = false;
        // The accessible children of a menu stand in the same order as its actions, so one index
        // serves for both: the name comes from the child and the object name from the action.
        for (int i = 0; i < items->childCount(); ++i) {
            if (after)
                names.append(items->child(i)->text(QAccessible::Name));
            // Raised after the test above, so the "Mosaïque" item that raises it is itself left
            // out and the list begins with the entry that follows.
            after = after || menu->actions().at(i)->objectName() == u"mnuArranger(1)";
        }
        return names;
    }
};

// Measures inside the window's contents margins, so a test can compare the size designed for the
// form rather than the outer size with its frame.
QSize contentSize(const QMdiSubWindow* window)
{
    return window->contentsRect().size();
}

bool hasMaximizeButton(const QMdiSubWindow* window)
{
    return window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint);
}

// A fixed size is set in Qt by making both limits equal. With the default limits, zero and a very
// large maximum, this gives false.
bool fixedSize(const QWidget* window)
{
    return window->minimumSize() == window->maximumSize();
}

} // namespace

// Qt Test runs the private slots in the order of these declarations, not in that of the
// definitions below. A slot ending in _data fills a table, and its partner runs once for each row.
// The class has no fields, so nothing is carried from one test to the next. A failed check returns
// from the function it stands in; inside a lambda it leaves just the lambda.
class TestShell : public QObject {
    Q_OBJECT
private slots:
    void startsWithTheMainProgramInTheMaximizedFrame();
    void creerProcedure_data();
    void creerProcedure();
    void procedureCeiling();
    void namesOfLoadedWindowsAreTaken_data();
    void namesOfLoadedWindowsAreTaken();
    void twoProceduresGetNumbersWindowsAndButtons();
    void renommerProcedure_data();
    void renommerProcedure();
    void renameTouchesOnlyThatProceduresCalls();
    void menusBearTheirNames_data();
    void menusBearTheirNames();
    void windowListShowsCaptionsAsTyped();
    void editorWindowsRefuseToClose();
    void executionWindowIsHostedOnce();
    void runningNodeIsRoutedToItsEditor_data();
    void runningNodeIsRoutedToItsEditor();
    void runMarksFollowTheCallsAndEnd();
    void runMarkFollowsARunningWalk();
    void heldConditionIsToldAndShownBesideItsRow();
    void coverageShowsWhatNeverRan();
    void smallestBoardOfAFailingTrialLine();
    void postedEventsServedDuringARun();
    void editingIsGreyedWhileARunIsInProgress();
    void executionWindowAskedForAgainBeforeItsRunEndsStays();
    void executionWindowAskedForWhileGoingAwayShows();
    void askedForAgainWhileBoardsAreTriedShowsTheirResult();
    void proceduresRemovedLeaveNoHoles();
    void menuBarOrderAndShortcuts();
    void backInAnEditorTheFocusIsOnItsTree();
    void savedThenOpenedIsTheSameWorkspace();
    void titleNamesTheFileAndItsChanges();
    void undoTextFollowsARename();
    void askedBeforeAChangedWorkspaceIsReplaced_data();
    void askedBeforeAChangedWorkspaceIsReplaced();
    void badFileChangesNothing();
    void failedSaveSaysSoAndKeepsTheChanges();
    void filesAndHistoryRefusedDuringARun();
    void undoAndRedoFollowTheActiveEditor();
    void openedCallsBearTheirProceduresNames();
    void endingWhileBoardsAreTriedStopsThemFirst();
    void quitterEndsTheEventLoop_data();
    void quitterEndsTheEventLoop();
    void aproposIsModalTopLevelAndHidesOnOk();
    void aproposRobotWalksAndWraps_data();
    void aproposRobotWalksAndWraps();
    void aideIsModalTopLevelAndHidesOnOk();
    void guideOpensWithF1AndEveryPageIsWhole();
    void mosaiqueKeepsTheRunBesideTheMainTree();
    void aWindowChosenFromTheListComesIntoSight();
    void recoveryFileFollowsTheUnsavedWork();
    void recoveryOfferedForAProgramThatIsGone_data();
    void recoveryOfferedForAProgramThatIsGone();
    void teacherDrawsAMazeByKeyboardAndKeepsItInTheFile();
    void boardEditorGreysDuringARun();
    void aFailingTrialBoardIsKeptAndAFixTriedOnTheSameBoards();
};

// F1 opens the guide beside the program; every page of its contents shows, with its
// pictures, and every link leads to a page of the guide.
void TestShell::guideOpensWithF1AndEveryPageIsWhole()
{
    Program p;
    QAction* item = p.menuItem("mnuGuide");
    QCOMPARE(item->text(), QString("&Guide du Quimbol"));
    QCOMPARE(item->shortcut(), QKeySequence(Qt::Key_F1));
    item->trigger();
    GuideWindow* guide = p.ws().guide();
    QVERIFY(guide && guide->isVisible());
    QCOMPARE(guide->windowTitle(), QString("Guide du Quimbol"));
    // Not modal, so the pupil can go on working in the program with the guide open beside it.
    QVERIFY(!guide->isModal());
    auto* contents = guide->findChild<QListWidget*>("lstSommaire");
    auto* browser = guide->findChild<QTextBrowser*>("txtGuide");
    QStringList titles;
    for (int i = 0; i < contents->count(); ++i)
        titles << contents->item(i)->text();
    // Each topic is looked up anywhere in the contents, so pages may be added or moved without
    // touching this test; what it refuses is a topic gone or renamed.
    for (const char* topic :
         {"Construire un programme", "Les conditions : SI et TQ", "Les procédures",
          "Lancer le programme", "Pause et pas à pas", "Les fichiers", "Les plateaux",
          "Les exercices", "Toutes les touches"})
        QVERIFY2(titles.contains(QString::fromUtf8(topic)), topic);
    int pictures = 0;
    for (int i = 0; i < contents->count(); ++i) {
        // Selecting a row is what loads its page. If row 0 is already current, selecting it
        // changes nothing, so the first page must have been loaded when the guide opened.
        contents->setCurrentRow(i);
        QVERIFY(!browser->toPlainText().trimmed().isEmpty());
        // Ties the contents to the pages: the text of a page has to begin with the very title its
        // row bears, so renaming one means renaming the other.
        QVERIFY2(browser->toPlainText().startsWith(titles[i]), qPrintable(titles[i]));
        QTextDocument* page = browser->document();
        for (QTextBlock block = page->begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                // Pictures and links are both found through the character format of a text
                // fragment: a picture is a fragment with an image format, a link one with an
                // anchor.
                const QTextCharFormat format = it.fragment().charFormat();
                if (format.isImageFormat()) {
                    const QString name = format.toImageFormat().name();
                    QVERIFY2(QFile::exists(":/guide/" + name), qPrintable(name));
                    ++pictures;
                }
                // An anchor without a target is a mere place in the page and is passed over. The
                // rest must be bare names of files in the guide: a link such as page.html#part
                // would be looked up under that whole name and fail.
                if (format.isAnchor() && !format.anchorHref().isEmpty())
                    QVERIFY2(QFile::exists(":/guide/" + format.anchorHref()),
                             qPrintable(format.anchorHref()));
            }
    }
    // Without this floor the checks on pictures would pass on a guide that has none, since the
    // loop would simply find nothing to look at.
    QVERIFY(pictures >= 3);
    // The page on boards shows, with its picture, what a wall hides from the sensors.
    browser->setSource(QUrl("plateaux.html"));
    QVERIFY(browser->toPlainText().contains(
        "Un mur ne cache rien : « Devant Marque » et « Devant Tresor » voient la case derrière "
        "lui"));
    QVERIFY(browser->toHtml().contains("guide-mur-marque.png"));
    // A link in the page moves the contents along.
    browser->setSource(QUrl("touches.html"));
    // The page was changed through the browser and not through the list, so this checks the way
    // back: the list follows the page shown.
    QCOMPARE(contents->currentItem()->text(), QString("Toutes les touches"));
    QVERIFY(browser->toPlainText().contains("Alt+X"));
    // Escape closes it, from the page as from the contents.
    guide->activateWindow();
    browser->setFocus();
    // The key is sent once the guide is the active window, so that it is handled as a real key
    // press would be.
    QVERIFY(QTest::qWaitForWindowActive(guide));
    QTest::keyClick(browser, Qt::Key_Escape);
    QVERIFY(!guide->isVisible());
}

// The copy of unsaved work: written when changed, gone once saved or made anew, gone at a
// quit that keeps nothing, left for the next start when the system ends the program.
void TestShell::recoveryFileFollowsTheUnsavedWork()
{
    QTemporaryDir dir;
    Program p;
    QString path;
    {
        // The block matters: leaving it destroys the RecoveryFile, which stands for a normal end
        // of the program. The checks after each block look at what that end leaves on the disk.
        RecoveryFile recovery(p.quimbol.files(), p.dialogs, dir.path());
        path = recovery.path();
        // Host name and process number are both in the file name, so programs that share this
        // folder, even from different machines, write different copies.
        QCOMPARE(QFileInfo(path).fileName(), QString("recuperation-%1-%2.quimbol")
                                                 .arg(RecoveryLock::hostName())
                                                 .arg(QCoreApplication::applicationPid()));
        recovery.write();
        QVERIFY(!QFile::exists(path)); // nothing changed
        p.creer("Carre");
        recovery.write();
        QVERIFY(QFile::exists(path));
        // Written, it is guarded: another program starting now leaves it alone.
        QLockFile theirs(path.chopped(QStringLiteral(".quimbol").size()) + ".lock");
        // Zero turns off the rule by which a lock counts as abandoned once it is old enough. The
        // attempt below can then fail for one reason: the process that holds the lock is still
        // running.
        theirs.setStaleLockTime(0);
        QVERIFY(!theirs.tryLock(0));
        // The file counts the main program among its procedures: here the main program and
        // "Carre", which makes 2.
        QCOMPARE(ProgramReader::readFile(path).workspace->procedures.size(), 2);
        // The name is given without an extension, and it answers the dialog that saving for the
        // first time opens.
        p.dialogs.paths.enqueue(dir.filePath("eleve"));
        p.menuItem("mnuEnregistrer")->trigger();
        QVERIFY(!QFile::exists(path));
        p.creer("Rond");
        recovery.write();
        QVERIFY(QFile::exists(path));
    }
    // "Rond" was never saved, yet the copy goes: an ordinary end without keep() throws it away,
    // whatever the state of the work.
    QVERIFY(!QFile::exists(path));
    {
        RecoveryFile recovery(p.quimbol.files(), p.dialogs, dir.path());
        p.creer("Triangle");
        // No write() is called in this block, and the copy was gone before it. The file found
        // afterwards therefore shows that keep() is enough to have it on the disk and to spare it
        // from the destructor.
        recovery.keep();
    }
    QVERIFY(QFile::exists(path));
}

void TestShell::recoveryOfferedForAProgramThatIsGone_data()
{
    QTest::addColumn<bool>("running"); // the file's program still holds its lock
    QTest::addColumn<Dialogs::Answer>("answer");
    QTest::addColumn<bool>("taken");
    QTest::newRow("Oui") << false << Dialogs::Answer::Oui << true;
    QTest::newRow("Non") << false << Dialogs::Answer::Non << false;
    // An answer is queued in this row as in the others, but it is not used: while the lock is held
    // no question is asked, the work is not taken and the file stays.
    QTest::newRow("another program's, running") << true << Dialogs::Answer::Oui << false;
}

void TestShell::recoveryOfferedForAProgramThatIsGone()
{
    QFETCH(bool, running);
    QFETCH(Dialogs::Answer, answer);
    QFETCH(bool, taken);
    QTemporaryDir dir;
    // A program with a procedure, ended by a kill: its copy and its lock stay.
    const QString left = dir.filePath("recuperation-4000000.quimbol");
    // Starts from the workspace a new program has, then appends a copy of its main program under
    // another name. The saved file thus holds two programs, one of which is a procedure.
    WorkspaceData work = startUpWorkspace();
    work.procedures.append(work.procedures.front());
    work.procedures.back().name = "Zigzag";
    // save() gives back the text of its error, so an empty string means the file was written.
    QCOMPARE(ProgramWriter::save(left, work), QString());
    QLockFile lock(dir.filePath("recuperation-4000000.lock"));
    // Age must not make this lock look abandoned, or the running case would turn into the other
    // one.
    lock.setStaleLockTime(0);
    if (running)
        QVERIFY(lock.tryLock(0));
    Program p;
    // Queued before offer(), which asks its question and acts on the reply before it returns.
    p.dialogs.replies.enqueue(answer);
    RecoveryFile recovery(p.quimbol.files(), p.dialogs, dir.path());
    QCOMPARE(recovery.offer(), taken);
    QCOMPARE(p.dialogs.questions,
             running ? QStringList()
                     : QStringList{"Le Quimbol s'est arrêté sans enregistrer. Récupérer le "
                                   "travail ?"});
    // The file has two programs, but NbProcedures() leaves the main one out, so taking the work
    // gives 1.
    QCOMPARE(p.ws().NbProcedures(), qint16(taken ? 1 : 0));
    // Work taken back is in no file of the pupil's, so it counts as changed and will be asked
    // about before it is replaced.
    QCOMPARE(p.ws().modified(), taken);
    // Offered once: taken or not, the copy is gone, unless its program still runs.
    QCOMPARE(QFile::exists(left), running);
    // Taken work is written at once to this program's own copy, so it stays on the disk although
    // the old copy has been removed.
    QCOMPARE(QFile::exists(recovery.path()), taken);
}

void TestShell::startsWithTheMainProgramInTheMaximizedFrame()
{
    Program p;
    // Read from the native window rather than the widget: this is the title after Qt has dealt
    // with its mark for unsaved changes.
    QCOMPARE(p.frame().windowHandle()->title(), QStringLiteral("Sans titre — Le Quimbol"));
    QVERIFY(p.frame().isVisible());
    QVERIFY(p.frame().windowState().testFlag(Qt::WindowMaximized));
    QVERIFY(!p.frame().windowIcon().isNull());

    // The two counts differ by one on purpose: NbProcedures() is 0 because it leaves out the main
    // program, while procedures().count() is 1 because the main program is number 0 there.
    QCOMPARE(p.ws().NbProcedures(), qint16(0));
    QCOMPARE(p.quimbol.procedures().count(), 1);
    FrmSaisie* main = p.ws().editor(0);
    // Compares addresses: a run has to walk the very tree the editor shows, not a copy of it.
    QCOMPARE(p.quimbol.procedures().tree(0), &main->tree());
    QCOMPARE(main->Caption(), QStringLiteral("Programme Principal"));
    QCOMPARE(main->Tag(), QStringLiteral("0"));
    // The second tab is open to the main program; in the editors of procedures it is disabled.
    QVERIFY(main->findChild<QTabWidget*>("Onglet")->isTabEnabled(1));

    QMdiSubWindow* window = p.ws().editorWindow(0);
    QCOMPARE(window->widget(), main);
    QVERIFY(window->isVisible());
    // The positions and sizes are those of the design, written in twips and turned into pixels by
    // twips(), so the checks keep the design's own numbers.
    QCOMPARE(window->pos(), QPoint(twips(1335), twips(2115)));
    QCOMPARE(contentSize(window), QSize(twips(7260), twips(6810)));
    QVERIFY(fixedSize(window));
    QVERIFY(!hasMaximizeButton(window));
    QCOMPARE(p.dialogs.prompts.size(), 0);
}

void TestShell::creerProcedure_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("created");

    QTest::newRow("new name") << "Carre"
                              << "" << true;
    // An empty answer stands for both cases, since a cancelled prompt gives an empty text as well.
    // Neither creates anything nor shows a message.
    QTest::newRow("cancelled or empty") << ""
                                        << "" << false;
    QTest::newRow("main program") << "Programme Principal" << memeNom << false;
    QTest::newRow("frame") << "Le Quimbol" << memeNom << false;
    // Names are compared exactly: with a small "p" this is another name than the main program's,
    // and the leading space of the next row makes a different one too.
    QTest::newRow("other case") << "programme principal"
                                << "" << true;
    QTest::newRow("not trimmed") << " Programme Principal"
                                 << "" << true;
    // Both characters mean something to Qt, "&" marking a shortcut letter and "[*]" the place of
    // the unsaved mark in a title. As part of a name they must come through unchanged.
    QTest::newRow("ampersand and placeholder") << "R&D [*]"
                                               << "" << true;
}

void TestShell::creerProcedure()
{
    QFETCH(QString, answer);
    QFETCH(QString, message);
    QFETCH(bool, created);

    Program p;
    p.creer(answer);

    QCOMPARE(p.dialogs.prompts.size(), 1);
    QCOMPARE(p.dialogs.prompts[0].first, QStringLiteral("Nom de cette procédure ?"));
    QCOMPARE(p.dialogs.messages, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(p.ws().NbProcedures(), qint16(created ? 1 : 0));
    // The main program's window is there from the start, so a refusal leaves 1 and a creation
    // gives 2.
    QCOMPARE(p.area()->subWindowList().size(), created ? 2 : 1);
    // The first procedure widens the main program's window from 7260 to 8500 twips; a refused name
    // must leave the width as it was.
    const int mainWidth = created ? 8500 : 7260;
    QCOMPARE(contentSize(p.ws().editorWindow(0)).width(), twips(mainWidth));
    if (created) {
        QCOMPARE(p.ws().editor(1)->Caption(), answer);
        QVERIFY(p.ws().FenetreExiste(answer));
    }
}

// One procedure past the ceiling is refused before any name is asked for.
void TestShell::procedureCeiling()
{
    Program p;
    for (int n = 1; n <= MaxProcedures; ++n)
        p.creer(QStringLiteral("P%1").arg(n));
    QCOMPARE(p.ws().NbProcedures(), qint16(MaxProcedures));
    QVERIFY(p.dialogs.messages.isEmpty());
    // Taken just before the extra request. If the number is unchanged afterwards, the refusal came
    // before the prompt, and the answer "Encore" was left unused.
    const qsizetype prompts = p.dialogs.prompts.size();
    p.creer(QStringLiteral("Encore"));
    QCOMPARE(p.dialogs.prompts.size(), prompts);
    QCOMPARE(p.dialogs.messages,
             QStringList{QStringLiteral("Ce programme a déjà %1 procédures : c'est le plus qu'il "
                                        "peut en avoir.")
                             .arg(MaxProcedures)});
    QCOMPARE(p.ws().NbProcedures(), qint16(MaxProcedures));
    QVERIFY(!p.ws().FenetreExiste(QStringLiteral("Encore")));
}

void TestShell::namesOfLoadedWindowsAreTaken_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("loaded");

    // Two states for three windows give six rows. The state is part of the row's name so that a
    // failure tells which of the two it came from.
    for (bool loaded : {false, true}) {
        const char* state = loaded ? "loaded" : "not loaded";
        QTest::addRow("execution, %s", state) << execCaption << loaded;
        QTest::addRow("about, %s", state) << Words::AproposCaption << loaded;
        QTest::addRow("help, %s", state) << Words::AideCaption << loaded;
    }
}

// A window counts only once it is loaded; hidden About and Help windows still are.
void TestShell::namesOfLoadedWindowsAreTaken()
{
    QFETCH(QString, window);
    QFETCH(bool, loaded);

    Program p;
    if (loaded) {
        if (window == execCaption) {
            p.openExec();
        } else {
            // The item has to return with the window open, since the next line looks for it as the
            // active modal widget and presses its button; a call that waited for the window to
            // close would stop the test here.
            p.menuItem(window == Words::AideCaption ? "mnuAide" : "mnuApropos")->trigger();
            QApplication::activeModalWidget()->findChild<QPushButton*>("Command1")->click();
        }
    }
    QCOMPARE(p.ws().FenetreExiste(window), loaded);
    // The same name is tried in both states: refused while a loaded window bears it, and accepted
    // when no such window exists, which gives one procedure.
    p.creer(window);
    QCOMPARE(p.dialogs.messages, loaded ? QStringList{memeNom} : QStringList());
    QCOMPARE(p.ws().NbProcedures(), qint16(loaded ? 0 : 1));
}

void TestShell::twoProceduresGetNumbersWindowsAndButtons()
{
    Program p;
    p.creer("Carre");
    p.creer("Zigzag");
    // The third request repeats a name and must use up no number: the procedures stay 1 and 2, and
    // together with the main program the count is 3.
    p.creer("Carre");

    QCOMPARE(p.dialogs.messages, QStringList{memeNom});
    QCOMPARE(p.ws().NbProcedures(), qint16(2));
    QCOMPARE(p.quimbol.procedures().count(), 3);
    const QStringList names{"Carre", "Zigzag"};
    for (int n = 1; n <= 2; ++n) {
        FrmSaisie* form = p.ws().editor(n);
        QCOMPARE(form->Caption(), names[n - 1]);
        QCOMPARE(form->Tag(), QString::number(n));
        QCOMPARE(p.quimbol.procedures().tree(n), &form->tree());
        // A new tree is not empty: it starts with its two fixed nodes, DEBUT and FIN.
        QCOMPARE(form->tree().Count(), 2);
        QMdiSubWindow* window = p.ws().editorWindow(n);
        QVERIFY(window->isVisible());
        // Never right over the main program's window; whole in the workspace.
        QVERIFY(window->pos() != p.ws().editorWindow(0)->pos());
        QVERIFY(p.area()->viewport()->rect().contains(window->geometry()));
        QCOMPARE(contentSize(window), QSize(twips(7200), twips(6810)));
        QVERIFY(!hasMaximizeButton(window));
        auto* onglet = form->findChild<QTabWidget*>("Onglet");
        QVERIFY(onglet);
        QVERIFY(!onglet->isTabEnabled(1));
    }
    // Still 8500 twips with two procedures: the window is widened once, not for each procedure.
    QCOMPARE(contentSize(p.ws().editorWindow(0)).width(), twips(8500));

    FrmSaisie* main = p.ws().editor(0);
    // The designed tops of the first two call buttons, in twips: 1510 - 815 makes 695 from one
    // button to the next.
    const int tops[] = {815, 1510};
    for (int n = 1; n <= 2; ++n) {
        auto* button = main->findChild<QPushButton*>(QStringLiteral("cmdProc(%1)").arg(n));
        QVERIFY(button);
        QCOMPARE(button->y(), twips(tops[n - 1]));
        QCOMPARE(button->text(), names[n - 1]);
    }
}

void TestShell::renommerProcedure_data()
{
    QTest::addColumn<QString>("active"); // "1", "0", "exec" or "none"
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("caption"); // of procedure 1 afterwards

    QTest::newRow("new name") << "1"
                              << "Triangle"
                              << ""
                              << "Triangle";
    QTest::newRow("cancelled or empty") << "1"
                                        << ""
                                        << ""
                                        << "Carre";
    // A procedure's present name is refused like any other name in use: there is no exception for
    // the window being renamed.
    QTest::newRow("its own name") << "1"
                                  << "Carre" << memeNom << "Carre";
    QTest::newRow("another procedure") << "1"
                                       << "Zigzag" << memeNom << "Carre";
    QTest::newRow("main program") << "1"
                                  << "Programme Principal" << memeNom << "Carre";
    QTest::newRow("frame") << "1"
                           << "Le Quimbol" << memeNom << "Carre";
    // Taken because the test opens the execution window before it renames; with that window not
    // loaded the name would be free.
    QTest::newRow("execution window") << "1" << execCaption << memeNom << "Carre";
    // In this row and the two after it the active window is no procedure's editor, so the request
    // is refused with a message and no name is asked for.
    QTest::newRow("main program active") << "0"
                                         << "Triangle" << selection << "Carre";
    QTest::newRow("execution window active") << "exec"
                                             << "Triangle" << selection << "Carre";
    QTest::newRow("no active window") << "none"
                                      << "Triangle" << selection << "Carre";
}

void TestShell::renommerProcedure()
{
    QFETCH(QString, active);
    QFETCH(QString, answer);
    QFETCH(QString, message);
    QFETCH(QString, caption);

    Program p;
    p.creer("Carre");
    p.creer("Zigzag");
    p.openExec();
    // Turns the word of the row into a window: the execution window, none at all, or the editor of
    // the number given.
    QMdiSubWindow* window = active == u"exec"   ? p.ws().executionSubWindow()
                            : active == u"none" ? nullptr
                                                : p.ws().editorWindow(active.toInt());
    // Forgets the two prompts of the creations above, so that what is recorded from here on
    // belongs to the renaming alone.
    p.dialogs.prompts.clear();
    p.renommer(window, answer);

    QCOMPARE(p.dialogs.messages, message.isEmpty() ? QStringList() : QStringList{message});
    if (message == selection)
        QCOMPARE(p.dialogs.prompts.size(), 0);
    else
        QCOMPARE(p.dialogs.prompts,
                 (QList<QPair<QString, QString>>{{"Nouveau nom ?", "Renommer Carre"}}));
    QCOMPARE(p.ws().editor(1)->Caption(), caption);
    QCOMPARE(p.ws().editor(2)->Caption(), QStringLiteral("Zigzag"));
    QCOMPARE(p.ws().editor(0)->Caption(), QStringLiteral("Programme Principal"));
    // The old name is taken exactly as long as a window still bears it: a successful renaming
    // frees "Carre", a refused one does not.
    QCOMPARE(p.ws().FenetreExiste("Carre"), caption == u"Carre");
}

// Procedures named like the main program's end node or like an action: renaming them
// must change their calls and nothing else.
void TestShell::renameTouchesOnlyThatProceduresCalls()
{
    Program p;
    p.creer("FIN");
    p.creer("Avancer");
    ProgramTree& main = p.ws().editor(0)->tree();
    // The key tells what a node is, not its text: "P1|1" and "P1|3" are calls of procedure 1 and
    // "P2|2" of procedure 2, while "A1" is an action that merely has the same text as procedure 2.
    main.Add("D", ProgramTree::Child, "P1|1", "FIN");
    main.Add("D", ProgramTree::Child, "A1", "Avancer");
    main.Add("D", ProgramTree::Child, "P2|2", "Avancer");
    main.Add("D", ProgramTree::Child, "P1|3", "FIN");

    p.renommer(p.ws().editorWindow(1), "Fin du tour");
    p.renommer(p.ws().editorWindow(2), "Marcher");

    QCOMPARE(p.dialogs.messages, QStringList());
    // In the order of the keys checked below: the end node "E" keeps "FIN" and the action "A1"
    // keeps "Avancer", though both texts were those of a renamed procedure. The three calls follow
    // their procedures.
    const QStringList expected{"DEBUT", "FIN", "Fin du tour", "Avancer", "Marcher", "Fin du tour"};
    QStringList texts;
    QStringList keys;
    // Items are numbered from 1 to Count(), both ends included.
    for (int i = 1; i <= main.Count(); ++i) {
        texts.append(main.Item(i)->Text());
        keys.append(main.Item(i)->Key());
    }
    QCOMPARE(texts, expected);
    QCOMPARE(keys, (QStringList{"D", "E", "P1|1", "A1", "P2|2", "P1|3"}));
    QCOMPARE(p.ws().editor(1)->Caption(), QStringLiteral("Fin du tour"));
    QCOMPARE(p.ws().editor(2)->Caption(), QStringLiteral("Marcher"));
}

void TestShell::menusBearTheirNames_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("items"); // objectName=text; "-" for a separator

    // The order of the items counts as well as their texts, and so do the letters after "&", which
    // are the keyboard's way to them.
    QTest::newRow("Fichier")
        << "&Fichier"
        << QStringList{"mnuNouveau=&Nouveau",         "mnuOuvrir=&Ouvrir…",
                       "mnuEnregistrer=&Enregistrer", "mnuEnregistrerSous=Enregistrer &sous…",
                       "mnuMonNom=&Mon nom…",         "mnuImprimerTiret=-",
                       "mnuImprimer=&Imprimer…",      "mnuExporterPdf=E&xporter en PDF…",
                       "mnuFichierTiret=-",           "mnuQuitter=&Quitter"};
    QTest::newRow("Edition") << "É&dition"
                             << QStringList{"mnuAnnuler=&Annuler", "mnuRetablir=&Rétablir",
                                            "mnuEditionTiret=-",
                                            "mnuCopierProgramme=&Copier le programme"};
    QTest::newRow("Exercices") << "E&xercices"
                               << QStringList{"mnuEnseignantTiret=-",
                                              "mnuNouvelExercice=&Nouvel exercice…",
                                              "mnuModifierExercice=&Modifier l'exercice…",
                                              "mnuExporterEleves=&Exporter pour les élèves…",
                                              "mnuImporterMonde=Importer un mon&de…",
                                              "mnuVerifierClasse=Vérifier une c&lasse…",
                                              "mnuBilanClasse=&Bilan de la classe…"};
    QTest::newRow("Fenetre") << "Fe&nêtre"
                             << QStringList{"mnuPProc=&Créer une procédure",
                                            "mnuRenomme=&Renommer une Pocédure", "mnutiret=-",
                                            "mnuArranger(0)=C&ascade", "mnuArranger(1)=&Mosaïque"};
    QTest::newRow("?") << "&?"
                       << QStringList{"mnuGuide=&Guide du Quimbol", "mnuApropos=A &propos",
                                      "mnuAide=&Aide"};
}

void TestShell::menusBearTheirNames()
{
    QFETCH(QString, menu);
    QFETCH(QStringList, items);

    Program p;
    // The menu is looked up by its visible text, "&" included, so a changed title makes the search
    // fail before its items are compared.
    QMenu* found = nullptr;
    for (QAction* top : p.frame().menuBar()->actions()) {
        if (top->text() == menu)
            found = top->menu();
    }
    QVERIFY(found);
    QStringList actual;
    for (QAction* item : found->actions()) {
        // The entries for open windows have no object name, which is how they are told from the
        // fixed items; their number changes with the windows.
        if (item->objectName().isEmpty())
            continue; // the window list
        actual.append(item->objectName() + u'=' + (item->isSeparator() ? "-" : item->text()));
    }
    // The exercises and the pupil's items come first, each with its own test.
    if (menu == u"E&xercices")
        actual = actual.mid(actual.indexOf(items.first()));
    QCOMPARE(actual, items);
}

void TestShell::windowListShowsCaptionsAsTyped()
{
    Program p;
    // Names chosen for the characters that menus and titles treat in a special way. A screen
    // reader must be given "R&D", not the name with its "&" swallowed.
    p.creer("R&D");
    p.creer("a[*]b");
    QCOMPARE(p.windowList(), (QStringList{"Programme Principal", "R&D", "a[*]b"}));

    p.openExec();
    QCOMPARE(p.windowList(), (QStringList{"Programme Principal", "R&D", "a[*]b", execCaption}));

    // Choosing an entry brings that window forward, even from minimised.
    p.ws().editorWindow(1)->showMinimized();
    QMenu* menu = p.frame().mnuFenetre();
    // The window entries come last in the menu: main program, "R&D", "a[*]b" and execution. Third
    // from the end is therefore "R&D", the window of procedure 1.
    menu->actions().at(menu->actions().size() - 3)->trigger();
    QCOMPARE(p.area()->currentSubWindow(), p.ws().editorWindow(1));
    QVERIFY(!p.ws().editorWindow(1)->isMinimized());
    // Reading the list also brings the menu up to date, so the check mark tested on the next line
    // is that of the window now active.
    QCOMPARE(p.windowList().size(), 4);
    QVERIFY(menu->actions().at(menu->actions().size() - 3)->isChecked());

    p.ws().executionSubWindow()->close();
    // close() merely schedules the deletion, and no event loop runs here to carry it out. Without
    // this flush the window would still exist when the list is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(p.windowList(), (QStringList{"Programme Principal", "R&D", "a[*]b"}));

    p.menuItem("mnuArranger(0)")->trigger();
    QCOMPARE(p.ws().editorWindow(0)->pos(), QPoint(0, 0));
    QVERIFY(p.ws().editorWindow(1)->pos() != p.ws().editorWindow(0)->pos());
}

// "Mosaïque": the execution window in the first row with the main program, never over its
// tree, however many procedures come first in the frame's list.
void TestShell::mosaiqueKeepsTheRunBesideTheMainTree()
{
    Program p;
    // A workspace 1,024 pixels wide: not quite room for both side by side.
    p.frame().showNormal();
    p.frame().resize(1024, 600);
    // Leaving the maximised state may take the window system a moment, so the width is waited for
    // before any window is laid out in it.
    QTRY_VERIFY(p.area()->width() > 1000);
    p.creer("Carre");
    p.creer("Rond");
    p.openExec();
    p.menuItem("mnuArranger(1)")->trigger();
    QMdiSubWindow* main = p.ws().editorWindow(0);
    QMdiSubWindow* exec = p.ws().executionSubWindow();
    QCOMPARE(main->pos(), QPoint(0, 0));
    QCOMPARE(exec->y(), 0);
    const QWidget* tree = p.ws().editor(0)->findChild<QWidget*>("Tprog");
    // The point at the tree's full width is its right edge; brought into the coordinates of the
    // workspace's viewport, it can be compared with the position of the execution window.
    QVERIFY(exec->x() > tree->mapTo(p.area()->viewport(), QPoint(tree->width(), 0)).x());
    QVERIFY(exec->x() + exec->width() <= p.area()->viewport()->width());
}

// After "Mosaïque" on a small screen some windows lie below the workspace's visible part:
// one chosen from the "Fenêtre" list is scrolled into sight, not made active out of view.
void TestShell::aWindowChosenFromTheListComesIntoSight()
{
    Program p;
    p.frame().showNormal();
    p.frame().resize(1024, 600);
    QTRY_VERIFY(p.area()->width() > 1000);
    p.creer("Carre");
    p.creer("Rond");
    p.creer("Triangle");
    p.openExec();
    p.menuItem("mnuArranger(1)")->trigger();
    // Positions of the inner windows are relative to the viewport, and scrolling changes them
    // while this rectangle stays. The same rectangle can therefore tell that a window is out of
    // sight now and in sight afterwards.
    const QRect seen = p.area()->viewport()->rect();
    QMdiSubWindow* hidden = nullptr;
    // If several windows start outside the visible part, the last one found is used; which one it
    // is does not matter, as its entry is looked up by its caption.
    for (QMdiSubWindow* window : p.area()->subWindowList())
        if (!seen.contains(window->geometry().topLeft()))
            hidden = window;
    QVERIFY2(hidden, "every window is in sight after Mosaïque");
    auto* fenetre = p.frame().findChild<QMenu*>("mnuFenetre");
    // Has the list of windows brought up to date first; the entry wanted is then found among the
    // current ones.
    emit fenetre->aboutToShow();
    const QString caption = MDIQuimbol::captionOf(hidden);
    QAction* item = nullptr;
    for (QAction* action : fenetre->actions())
        if (action->text() == caption)
            item = action;
    QVERIFY2(item, qPrintable(caption));
    item->trigger();
    QCOMPARE(p.area()->activeSubWindow(), hidden);
    QVERIFY(seen.contains(hidden->geometry().topLeft()));
}

void TestShell::editorWindowsRefuseToClose()
{
    Program p;
    p.creer("Carre");
    for (int n = 0; n <= 1; ++n) {
        QMdiSubWindow* window = p.ws().editorWindow(n);
        QVERIFY(!window->close());
        // Had the refused close scheduled a deletion all the same, it would take place here and
        // the checks below would fail.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(window->isVisible());
        QVERIFY(p.ws().editor(n)->isVisible());
    }
    QCOMPARE(p.area()->subWindowList().size(), 2);
}

void TestShell::executionWindowIsHostedOnce()
{
    Program p;
    QVERIFY(!p.ws().executionWindow());
    p.openExec();
    // A guarded pointer, which becomes null when the window is deleted; that is how the end of
    // this test sees that the window is really gone.
    QPointer<FrmExec> exec = p.ws().executionWindow();
    QVERIFY(exec);
    QMdiSubWindow* window = p.ws().executionSubWindow();
    QCOMPARE(window->widget(), exec.data());
    QCOMPARE(p.area()->currentSubWindow(), window);
    // Whole in the workspace, hiding less of the main program than its designed place.
    QVERIFY(p.area()->viewport()->rect().contains(window->geometry()));
    // The overlap of the window with the main program is measured twice, where it stands and where
    // the design put it, at 1530 by 2520 twips. The first area must be the smaller; no overlap at
    // all counts as 0.
    const QRect main = p.ws().editorWindow(0)->geometry();
    const QSize hidden = window->geometry().intersected(main).size();
    const QSize designHidden =
        QRect(QPoint(twips(1530), twips(2520)), window->size()).intersected(main).size();
    QVERIFY(hidden.width() * hidden.height() < designHidden.width() * designHidden.height());
    QCOMPARE(contentSize(window), QSize(twips(6630), twips(FrmExec::heightTwips)));
    QVERIFY(fixedSize(window));
    QVERIFY(!hasMaximizeButton(window));
    QVERIFY(p.ws().FenetreExiste(execCaption));

    // Asked again, minimised or behind: the same window, restored and in front.
    window->showMinimized();
    p.area()->setActiveSubWindow(p.ws().editorWindow(0));
    p.openExec();
    QCOMPARE(p.ws().executionWindow(), exec.data());
    QVERIFY(!window->isMinimized());
    QCOMPARE(p.area()->currentSubWindow(), window);

    // The signal is sent directly, to check that the shell answers it by bringing the main
    // program's editor forward.
    emit exec->editorRequested();
    QCOMPARE(p.area()->currentSubWindow(), p.ws().editorWindow(0));

    // Closed, it is gone; the next request makes a new one.
    QVERIFY(window->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(exec.isNull());
    QVERIFY(!p.ws().FenetreExiste(execCaption));
    p.openExec();
    QVERIFY(p.ws().executionWindow());
    // The main program's window and the new execution window: had the closed one stayed among
    // them, there would be 3.
    QCOMPARE(p.area()->subWindowList().size(), 2);
}

void TestShell::runningNodeIsRoutedToItsEditor_data()
{
    QTest::addColumn<int>("numero");
    QTest::addColumn<bool>("ended");
    QTest::addColumn<QStringList>("marks"); // editor:mark, in order; "-" clears

    // A visit in the main program means that no procedure is running, so the marks of editors 1
    // and 2 are cleared before the main one is set. In the next row a visit in procedure 2 sets
    // its mark alone, which leaves the main program's on the call.
    QTest::newRow("main program") << 0 << false << QStringList{"1:-", "2:-", "0:node"};
    QTest::newRow("procedure") << 2 << false << QStringList{"2:node"};
    QTest::newRow("run ended") << 0 << true << QStringList{"0:-", "1:-", "2:-"};
    // With three editors the numbers go from 0 to 2, so 3 belongs to none and no mark is touched.
    QTest::newRow("unknown procedure") << 3 << false << QStringList{};
}

void TestShell::runningNodeIsRoutedToItsEditor()
{
    QFETCH(int, numero);
    QFETCH(bool, ended);
    QFETCH(QStringList, marks);

    ProgramTree tree;
    // A new tree already has its first node, so there is something to point at without building a
    // program. A null node stands for the end of a run.
    ProgramNode* node = ended ? nullptr : tree.Item(1);
    QStringList actual;
    // The marks are handed to a callback, which here writes them down in order; no editor is
    // needed to test the routing.
    RunningMarkRouter::route(3, qint16(numero), node, [&](int editor, ProgramNode* mark) {
        actual.append(QString::number(editor) + (mark == node && mark ? ":node" : ":-"));
    });
    QCOMPARE(actual, marks);
}

namespace {

// Turns in place for ever: the run goes on until it is stopped.
const QStringList turnForever{"TQ NON Devant Tresor", "  A Droite", "  FIN TQ"};

// Runs turnForever in a fresh execution window, calling atVisit(k) at the k-th visit.
void runForever(Program& p, const std::function<void(int)>& atVisit)
{
    build(p.ws().editor(0)->tree(), turnForever);
    p.openExec();
    FrmExec* exec = p.ws().executionWindow();
    // Zero on the speed slider is full speed, so the wanted visit comes without waits between the
    // steps.
    exec->findChild<QSlider*>("SliVitesse")->setValue(0);
    int visits = 0;
    const auto unwatch = watchVisits(exec->session(), [&](qint16, ProgramNode* node) {
        // A null node announces the end of the run and is not counted as a visit.
        if (node)
            atVisit(++visits);
    });
    // The click returns when the run has ended. The program loops for ever, so atVisit has to stop
    // it at some visit.
    QTest::mouseClick(exec->findChild<QPushButton*>("CmdExec"), Qt::LeftButton);
    // The watcher refers to this function's own counter and callback, so it has to be removed
    // before they go out of scope.
    unwatch();
}

// Whether each control that changes the tree can be pressed.
QList<bool> editingControls(FrmSaisie* editor)
{
    QList<bool> enabled;
    // Gives one value for each button that exists, in this order. The main editor has 6 once there
    // is a procedure to call; a procedure's editor has no cmdProc(1) here and gives 5.
    for (const char* name : {"cmdAction(0)", "cmdAction(3)", "CmdControle(0)", "CmdControle(1)",
                             "CmdSupprimer", "cmdProc(1)"})
        if (auto* button = editor->findChild<QPushButton*>(QLatin1String(name)))
            enabled.append(button->isEnabled());
    return enabled;
}

} // namespace

// Through a real run, held at each visit by "Pas à pas": the main program's mark stays on
// the call while the procedure runs, the procedure's goes when the walk is back in the main
// program, and both at the end.
void TestShell::runMarksFollowTheCallsAndEnd()
{
    Program p;
    p.creer("Tourne");
    ProgramTree& main = p.ws().editor(0)->tree();
    // The condition holds for ever and the call is the first step of the loop, so each round goes
    // into the procedure and comes back.
    build(main, {"TQ NON toujours", "  [P1|1] Tourne", "  A Droite", "  FIN TQ"});
    build(p.ws().editor(1)->tree(), {"Deposer Marque"});
    // Reads the mark from the view the pupil sees, as the text of the marked row, or "-" when
    // nothing is marked.
    const auto mark = [&p](int editor) {
        const ProgramNode* node =
            p.ws().editor(editor)->findChild<ProgramTreeView*>("Tprog")->runningNode();
        return node ? node->Text() : QString("-");
    };
    p.openExec();
    FrmExec* exec = p.ws().executionWindow();
    QStringList marks;
    int visits = 0;
    watchVisits(exec->session(), [&](qint16, ProgramNode* node) {
        if (!node)
            return;
        // Read once the walk holds at this visit, then one more step, or the end.
        QTimer::singleShot(0, exec, [&, visit = ++visits] {
            // By the time this runs the walk may no longer be held; nothing is read or stepped in
            // that case.
            if (exec->session().state() != RunState::Paused)
                return;
            marks << mark(0) + " / " + mark(1);
            // One round of the loop is 6 visits, so 12 stops the run after two whole rounds. Until
            // then each reading asks for the next step, which is what keeps the walk going.
            if (visit == 12)
                exec->session().stop();
            else
                exec->session().step();
        });
    });
    QTest::mouseClick(exec->findChild<QPushButton*>("CmdPas"), Qt::LeftButton);
    // Each visit as the walk holds at it; two rounds of the loop.
    const QStringList round{"TQ NON toujours / -", "Tourne / -",   "Tourne / Deposer Marque",
                            "Tourne / FIN",        "A Droite / -", "FIN TQ / -"};
    // In visits 3 and 4 of a round the walk is inside the procedure while the main mark stays on
    // "Tourne"; at visit 5 the procedure's mark has gone. The second round must repeat the first
    // exactly, with no mark left over.
    QCOMPARE(marks, round + round);
    QCOMPARE(mark(0), QString("-"));
    QCOMPARE(mark(1), QString("-"));
}

// Held on a SI, the status line says why its condition goes the way it does, and the row
// shows the value beside it and says it to a screen reader; a step on takes the value away.
void TestShell::heldConditionIsToldAndShownBesideItsRow()
{
    Program p;
    // A test that names no sensor: the same whatever board was drawn.
    build(p.ws().editor(0)->tree(),
          {"SI NON toujours", "  ALORS", "    A Droite", "  SINON", "  FIN SI"});
    p.openExec();
    FrmExec* exec = p.ws().executionWindow();
    auto* view = p.ws().editor(0)->findChild<ProgramTreeView*>("Tprog");
    QStringList seen;
    int visits = 0;
    watchVisits(exec->session(), [&](qint16, ProgramNode* node) {
        if (!node)
            return;
        // The visit's number is copied into the lambda, since the shared counter may have moved on
        // when it runs. The zero delay lets the walk reach its pause first.
        QTimer::singleShot(0, exec, [&, node, visit = ++visits] {
            if (exec->session().state() != RunState::Paused)
                return;
            QAccessibleInterface* row = view->accessibleItem(node);
            // Three texts are noted for each held visit: the status line, the value beside the row
            // and the row's description. With two visits that makes the six strings compared at
            // the end.
            seen << exec->status() << view->runningValue(node);
            // The row's description once its mark is drawn, which a step may leave to the
            // next frame: waited for, or a busy machine reads it a frame early or late.
            QVERIFY(QTest::qWaitFor([&] { return view->markedNode() == node; }, 2000));
            seen << row->text(QAccessible::Description);
            if (visit == 2)
                exec->session().stop();
            else
                exec->session().step();
        });
    });
    QTest::mouseClick(exec->findChild<QPushButton*>("CmdPas"), Qt::LeftButton);
    // Visit 1 holds on the condition: "toujours" is no sensor and counts as false, so its negation
    // is true. Visit 2 holds on the action under ALORS, where the value is empty and the
    // description no longer tells one.
    QCOMPARE(seen,
             (QStringList{"En pause — étape 1 — SI NON toujours : vrai, car « toujours » "
                          "n'est pas un capteur : toujours faux (donc NON toujours est "
                          "vrai).",
                          "vrai", "niveau 2, dans DEBUT, en cours : vrai", "En pause — étape 2", "",
                          "niveau 4, dans ALORS de SI NON toujours, en cours"}));
}

// After a run and after "Essayer sur 100 plateaux", a ticked "Couverture" greys what never
// ran and says it to a screen reader; the others' tooltips say how often they ran; the
// trial's results open with what never ran; an edit takes it all away.
void TestShell::coverageShowsWhatNeverRan()
{
    Program p;
    ProgramTree& main = p.ws().editor(0)->tree();
    // The condition is always true, so the ALORS branch runs and the SINON branch with its
    // "Avancer" cannot: what never ran is known beforehand.
    build(main,
          {"SI NON toujours", "  ALORS", "    A Droite", "  SINON", "    Avancer", "  FIN SI"});
    p.openExec();
    FrmExec* exec = p.ws().executionWindow();
    exec->findChild<QSlider*>("SliVitesse")->setValue(0);
    auto* view = p.ws().editor(0)->findChild<ProgramTreeView*>("Tprog");
    auto* couverture = p.ws().editor(0)->findChild<QCheckBox*>("ChkCouverture");
    QVERIFY(!couverture->isChecked());
    QTest::mouseClick(exec->findChild<QPushButton*>("CmdExec"), Qt::LeftButton);
    // "D4" and "A5" are the fourth and fifth lines of the program above, the SINON and the action
    // under it; "A3" is the third, the action that does run.
    ProgramNode* sinon = main.find("D4");
    ProgramNode* avancer = main.find("A5");
    // The run has already skipped this node, but nothing is greyed until the box is ticked.
    QVERIFY(!view->neverRan(avancer));
    QTest::mouseClick(couverture, Qt::LeftButton);
    QVERIFY(view->neverRan(sinon));
    QVERIFY(view->neverRan(avancer));
    QVERIFY(!view->neverRan(main.find("A3")));
    QVERIFY(
        view->accessibleItem(avancer)->text(QAccessible::Description).endsWith("jamais exécuté"));
    QCOMPARE(exec->session().coverage().tooltip(main.find("A3")), QString("exécuté 1 fois"));

    QTest::mouseClick(exec->findChild<QPushButton*>("CmdRecommencer"), Qt::LeftButton);
    QTest::mouseClick(exec->findChild<QPushButton*>("CmdEssayer"), Qt::LeftButton);
    // The boards are tried in the background, so the results window is waited for rather than
    // expected at once.
    QTRY_VERIFY(exec->trialsWindow() && exec->trialsWindow()->isVisible());
    auto* results = exec->trialsWindow()->findChild<QListWidget*>("LstResultats");
    // Two rows never ran, the SINON and the action under it, but the line speaks of a single
    // instruction and uses the branch to say where.
    QCOMPARE(results->item(0)->text(),
             QString("Jamais exécutée : 1 instruction (SINON de « SI NON toujours »)"));
    // The action runs once on each board, whatever the board is like, so 100 boards give 100
    // times.
    QCOMPARE(exec->session().coverage().tooltip(main.find("A3")),
             QString("exécuté sur 100 plateaux sur 100, 100 fois"));
    QVERIFY(view->neverRan(avancer));

    p.ws().editor(0)->tree().select(main.find("A3"));
    // Adding an action is an edit, and counts taken on the former program no longer describe this
    // one: the marks in the view and the counts in the session both go.
    QTest::mouseClick(p.ws().editor(0)->findChild<QPushButton*>("cmdAction(0)"), Qt::LeftButton);
    QVERIFY(!view->neverRan(avancer));
    QVERIFY(exec->session().coverage().isEmpty());
}

// "Plus petit plateau" on a failing line of the trial: searched in the background, told
// under the results, and drawn as the fixed board, on which the program fails the same way.
void TestShell::smallestBoardOfAFailingTrialLine()
{
    Program p;
    build(p.ws().editor(0)->tree(), {"TQ NON Devant Tresor", "  Avancer", "  FIN TQ"});
    p.openExec();
    FrmExec* exec = p.ws().executionWindow();
    QTest::mouseClick(exec->findChild<QPushButton*>("CmdEssayer"), Qt::LeftButton);
    QTRY_VERIFY(exec->trialsWindow() && exec->trialsWindow()->isVisible());
    TrialsWindow* trials = exec->trialsWindow();
    auto* list = trials->findChild<QListWidget*>("LstResultats");
    auto* plusPetit = trials->findChild<QPushButton*>("CmdPlusPetit");
    // The first line of the results is about the trial as a whole and stands for no board, so
    // there is nothing to make smaller.
    list->setCurrentRow(0);
    QVERIFY(!plusPetit->isEnabled());
    int row = 0;
    // failingBoard() is negative on lines that stand for no board, so it is tested before it is
    // used as an index. The search goes down to the first board on which the robot hits a wall,
    // and needs the trial to have one.
    while (trials->failingBoard(row) < 0 ||
           trials->result().failing[size_t(trials->failingBoard(row))].ending != BoardEnding::Bump)
        ++row;
    list->setCurrentRow(row);
    QVERIFY(plusPetit->isEnabled());
    QTest::mouseClick(plusPetit, Qt::LeftButton);
    auto* reduit = trials->findChild<QLabel*>("lblReduit");
    // The label starts with "Plateau " once the search in the background has its answer, so this
    // waits for it. The button must then have its usual text back.
    QTRY_VERIFY(reduit->text().startsWith("Plateau "));
    QVERIFY2(reduit->text().endsWith("le robot se cogne au mur."), qPrintable(reduit->text()));
    QCOMPARE(plusPetit->text(), QString("Plus petit plateau"));
    // The fixed board now, small, and the program still bumps on it.
    const FixedBoard shown = exec->currentBoard();
    // Two cells at most are left of the failing board.
    QVERIFY(shown.rows * shown.cols <= 2);
    QTest::mouseClick(exec->findChild<QPushButton*>("CmdExec"), Qt::LeftButton);
    QVERIFY(exec->status().startsWith("Boum le mur"));
}

// Going at full speed, the mark is where the run is at each frame.
void TestShell::runMarkFollowsARunningWalk()
{
    Program p;
    build(p.ws().editor(0)->tree(), turnForever);
    p.openExec();
    FrmExec* exec = p.ws().executionWindow();
    exec->findChild<QSlider*>("SliVitesse")->setValue(0);
    auto* view = p.ws().editor(0)->findChild<ProgramTreeView*>("Tprog");
    bool seen = false;
    QTimer frame;
    frame.setInterval(50);
    // The timer fires while the run goes on, although the click below has not returned yet. It
    // notes whether the mark is on a node of the main program and then stops the run, which lets
    // the click return.
    QObject::connect(&frame, &QTimer::timeout, exec, [&] {
        const ProgramNode* marked = view->runningNode();
        seen = marked && marked->tree() == &p.ws().editor(0)->tree();
        exec->session().stop();
    });
    frame.start();
    exec->findChild<QPushButton*>("CmdExec")->click();
    QVERIFY(seen);
    // The mark goes with the run: stopped halfway, it leaves nothing marked in the view.
    QCOMPARE(view->runningNode(), nullptr);
}

// What is posted while a run goes at full speed is served during it: a queued call, and the
// board's repaints, frame after frame, in the frame as a pupil sees it.
void TestShell::postedEventsServedDuringARun()
{
    Program p;
    p.frame().show();
    // A window that is not on the screen gets no paint events, and the count below would stay at
    // 0.
    QVERIFY(QTest::qWaitForWindowExposed(&p.frame()));
    build(p.ws().editor(0)->tree(), turnForever);
    p.openExec();
    FrmExec* exec = p.ws().executionWindow();
    exec->findChild<QSlider*>("SliVitesse")->setValue(0);
    PaintCounter board;
    // Counts the paint events on their way to the board, without changing the board itself.
    exec->findChild<QWidget*>("GrdTerrain")->installEventFilter(&board);
    bool served = false;
    // Only for a run whose frames never come: ample, since visits cost tens of nanoseconds.
    const int cap = 100'000'000;
    int visits = 0;
    watchVisits(exec->session(), [&](qint16, ProgramNode* node) {
        if (!node)
            return;
        // Posted from inside the run, at its third visit, so it can be served before the end only
        // if the run lets events through.
        if (++visits == 3)
            QMetaObject::invokeMethod(
                exec, [&served] { served = true; }, Qt::QueuedConnection);
        // Both signs are waited for, the queued call and 10 repaints. The cap ends a run in which
        // they do not come, and the last check then fails instead of the test hanging.
        if ((served && board.paints >= 10) || visits == cap)
            exec->session().stop();
    });
    // Pressed by a call, as a script would, rather than through a mouse event.
    exec->findChild<QPushButton*>("CmdExec")->click();
    QVERIFY(served);
    QVERIFY(board.paints >= 10);
    QVERIFY(visits < cap);
}

void TestShell::editingIsGreyedWhileARunIsInProgress()
{
    Program p;
    p.creer("Carre");
    // The main program has six of these buttons here, because the procedure just created gives it
    // cmdProc(1).
    const QList<bool> all(6, true);
    QCOMPARE(editingControls(p.ws().editor(0)), all);
    QList<bool> duringMain;
    QList<bool> duringProcedure;
    QList<bool> otherControls;
    int before = 0;
    int after = 0;
    runForever(p, [&](int visit) {
        if (visit != 3)
            return;
        duringMain = editingControls(p.ws().editor(0));
        duringProcedure = editingControls(p.ws().editor(1));
        // What does not change the tree stays available.
        for (const char* name : {"CmdExecuter", "OptRemplacer", "CheckNot(0)", "ComboTests(0)"})
            otherControls.append(p.ws().editor(0)->findChild<QWidget*>(name)->isEnabled());
        // A press that slips through is still refused.
        ProgramTree& tree = p.ws().editor(0)->tree();
        // A node is selected so that the action would have a place to go; an unchanged count then
        // comes from the refusal and not from an empty selection.
        tree.select(tree.Item(1));
        before = tree.Count();
        // The signal is sent directly, because a click on a disabled button does nothing and would
        // not reach the code that has to refuse.
        emit p.ws().editor(0)->findChild<QPushButton*>("cmdAction(0)")->clicked();
        after = tree.Count();
        p.ws().endRun();
    });
    // Also shows that the third visit took place: if the callback had done nothing, this list
    // would be empty, while the two counts compared below would both be 0 and agree.
    QCOMPARE(duringMain, QList<bool>(6, false));
    QCOMPARE(duringProcedure, QList<bool>(5, false));
    QCOMPARE(otherControls, QList<bool>(4, true));
    QCOMPARE(after, before);
    QCOMPARE(editingControls(p.ws().editor(0)), all);
    QCOMPARE(editingControls(p.ws().editor(1)), QList<bool>(5, true));
}

void TestShell::executionWindowAskedForAgainBeforeItsRunEndsStays()
{
    Program p;
    bool closeRefused = false;
    runForever(p, [&](int visit) {
        if (visit != 3)
            return;
        // The close stops the run at its next visit; the request comes meanwhile.
        closeRefused = !p.ws().executionSubWindow()->close();
        // Left for the event loop, so the window is asked for again after its refused close but
        // while the run is still ending.
        QTimer::singleShot(0, &p.ws(), [&p] { p.openExec(); });
    });
    QVERIFY(closeRefused);
    // Carries out a deletion that might still be waiting from the close; the window has to survive
    // it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(p.ws().executionWindow());
    QVERIFY(p.ws().executionSubWindow()->isVisible());
    QCOMPARE(p.ws().executionWindow()->session().state(), RunState::Finished);
    QCOMPARE(p.area()->currentSubWindow(), p.ws().executionSubWindow());
}

// Closing gives up the boards being tried; asked for again before it goes, the window
// stays and the trial goes on to the result it would have had.
void TestShell::askedForAgainWhileBoardsAreTriedShowsTheirResult()
{
    Program p;
    // A short program without a loop, so every board comes to an end by itself.
    build(p.ws().editor(0)->tree(), {"Avancer", "A Droite", "Avancer"});
    p.openExec();
    FrmExec* exec = p.ws().executionWindow();
    exec->findChild<QPushButton*>("CmdEssayer")->click();
    QVERIFY(exec->session().boardsInProgress());
    // A close during the trial is refused for the time being, which leaves room for the request on
    // the next line.
    QVERIFY(!p.ws().executionSubWindow()->close());
    p.openExec();
    QCOMPARE(p.ws().executionWindow(), exec);
    QTRY_VERIFY(exec->trialsWindow() && exec->trialsWindow()->isVisible());
    QVERIFY(p.ws().executionSubWindow()->isVisible());
    QVERIFY(!p.quimbol.procedures().frozen());
    QCOMPARE(exec->status(), QStringLiteral("Prêt"));
    const TrialResult& shown = exec->trialsWindow()->result();
    // The settings alone decide which boards are tried, so running them again here, from start to
    // end, must give the same result as the trial that was interrupted and resumed.
    QCOMPARE(shown, Trials::run(p.quimbol.procedures(), shown.settings));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(p.ws().executionWindow(), exec);
}

void TestShell::executionWindowAskedForWhileGoingAwayShows()
{
    Program p;
    // From here on any warning that Qt prints fails the test, which would give away work done on a
    // window that is half gone.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    p.openExec();
    // Guarded, so that the test can tell the window closed but still there from the window
    // deleted.
    QPointer<QMdiSubWindow> old = p.ws().executionSubWindow();
    QVERIFY(old->close());
    // Not deleted yet: the request must not be lost on the window going away, and a
    // click already on its way to the closed window starts nothing.
    QVERIFY(old);
    old->widget()->findChild<QPushButton*>("CmdExec")->click();
    QVERIFY(!p.quimbol.procedures().frozen());
    // The session, which outlives the window, has not run.
    QCOMPARE(p.ws().session().state(), RunState::Ready);
    p.openExec();
    // The old window is still waiting to be deleted, so the request has to make another one
    // instead of bringing that one back.
    QVERIFY(p.ws().executionSubWindow() != old.data());
    QVERIFY(p.ws().executionSubWindow()->isVisible());
    QCOMPARE(p.area()->currentSubWindow(), p.ws().executionSubWindow());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!old);
    QVERIFY(p.ws().executionWindow());
    QCOMPARE(p.area()->subWindowList().size(), 2);
}

void TestShell::proceduresRemovedLeaveNoHoles()
{
    Program p;
    p.creer("Carre");
    p.creer("Zigzag");
    QPointer<FrmSaisie> carre = p.ws().editor(1);
    p.ws().removeProcedures();
    QCOMPARE(p.ws().NbProcedures(), qint16(0));
    QCOMPARE(p.quimbol.procedures().count(), 1);
    // Already null although no deferred deletion was flushed: the editors go at once, and with
    // them the trees that the list of procedures pointed to.
    QVERIFY(!carre);
    QCOMPARE(p.area()->subWindowList().size(), 1);
    QVERIFY(!p.ws().editor(0)->findChild<QPushButton*>("cmdProc(1)"));
    QVERIFY(!p.ws().FenetreExiste("Carre"));

    // The next procedure takes number 1 again, with its button where the first one was.
    p.creer("Spirale");
    QCOMPARE(p.ws().editor(1)->Tag(), QStringLiteral("1"));
    auto* button = p.ws().editor(0)->findChild<QPushButton*>("cmdProc(1)");
    QVERIFY(button);
    QCOMPARE(button->y(), twips(815));
    QCOMPARE(p.quimbol.procedures().tree(1), &p.ws().editor(1)->tree());
}

namespace {

// A workspace with two procedures, their calls, nested blocks and chosen Initialisations.
void buildSample(Program& p)
{
    // The accent and the "&" are there for the file and for the buttons, where both need care.
    p.creer("Carré");
    p.creer("Zig & Zag");
    FrmSaisie* main = p.ws().editor(0);
    main->findChild<QPushButton*>("cmdAction(0)")->click();
    main->findChild<QPushButton*>("CmdControle(1)")->click();
    main->findChild<QPushButton*>("cmdProc(1)")->click();
    main->findChild<QPushButton*>("cmdProc(2)")->click();
    main->setInitialisations({"Bord Est", "Ouest", "UnCoin"});
    FrmSaisie* carre = p.ws().editor(1);
    // Four rounds of two actions make eight, which the procedure has as "A1" to "A8"; the test
    // that opens the saved file counts on that number.
    for (int i = 0; i < 4; ++i) {
        carre->findChild<QPushButton*>("cmdAction(0)")->click();
        carre->findChild<QPushButton*>("cmdAction(1)")->click();
    }
    carre->findChild<QPushButton*>("CmdControle(0)")->click();
}

QString tempPath(const QTemporaryDir& dir, const char* name)
{
    return dir.filePath(QLatin1String(name));
}

} // namespace

void TestShell::menuBarOrderAndShortcuts()
{
    Program p;
    QStringList menus;
    for (QAction* top : p.frame().menuBar()->actions())
        menus << top->text();
    // The order is checked with the texts, since it is the order in which the arrow keys go along
    // the bar.
    QCOMPARE(menus,
             (QStringList{"&Fichier", "É&dition", "&Plateau", "E&xercices", "Fe&nêtre", "&?"}));
    // Joins all the shortcuts of an item. The portable form of the keys is used, so "Ctrl" is
    // written the same on each platform and in each language; for redoing, the first one listed is
    // Ctrl+Y.
    const auto keys = [&p](const char* name) {
        QStringList all;
        for (const QKeySequence& key : p.menuItem(name)->shortcuts())
            all << key.toString();
        return all.join(u", ");
    };
    QCOMPARE(keys("mnuNouveau"), QStringLiteral("Ctrl+N"));
    QCOMPARE(keys("mnuOuvrir"), QStringLiteral("Ctrl+O"));
    QCOMPARE(keys("mnuEnregistrer"), QStringLiteral("Ctrl+S"));
    QCOMPARE(keys("mnuEnregistrerSous"), QStringLiteral("Ctrl+Shift+S"));
    QCOMPARE(keys("mnuImprimer"), QStringLiteral("Ctrl+P"));
    QCOMPARE(keys("mnuAnnuler"), QStringLiteral("Ctrl+Z"));
    QCOMPARE(keys("mnuRetablir"), QStringLiteral("Ctrl+Y, Ctrl+Shift+Z"));
    QCOMPARE(keys("mnuVerifier"), QStringLiteral("F8"));
}

// "Fenêtre de Saisie" from the execution window, or a window chosen from the keyboard, puts
// the pupil back in the program; a frame that Tab comes to is not what is told last.
void TestShell::backInAnEditorTheFocusIsOnItsTree()
{
    // Made before the program, so it hears what is told from the start and is destroyed after it.
    AccessibleRecorder told;
    Program p;
    p.frame().show();
    QVERIFY(QTest::qWaitForWindowActive(&p.frame()));
    FrmSaisie* main = p.ws().editor(0);
    // Puts the focus on the tabs first: finding it on the tree at the end then shows that it was
    // moved there, not merely given back.
    main->findChild<QWidget*>("Onglet")->setFocus();
    p.openExec();
    FrmExec* exec = p.ws().executionWindow();
    QPushButton* saisie = exec->findChild<QPushButton*>("CmdSaisie");
    saisie->setFocus();
    QTest::keyClick(saisie, Qt::Key_Space);
    QCOMPARE(p.area()->currentSubWindow(), p.ws().editorWindow(0));
    // Waited for, since the focus may reach the tree a little after the window has become the
    // current one.
    QTRY_COMPARE(QApplication::focusWidget(), main->findChild<QWidget*>("Tprog"));

    // Tab into the execution window's frame: its control is told last.
    p.openExec();
    QTRY_VERIFY(exec->isAncestorOf(QApplication::focusWidget()));
    // Forgets what was told so far, so that the last entry below comes from the Tab alone.
    told.clear();
    // Gives the window's frame the focus as the Tab key would. The frame has to pass it on, and
    // the control where it lands must be the last thing told.
    p.ws().executionSubWindow()->setFocus(Qt::TabFocusReason);
    QWidget* landed = QApplication::focusWidget();
    QVERIFY(exec->isAncestorOf(landed));
    QTRY_VERIFY(!told.focused().isEmpty());
    QCOMPARE(told.focused().last(),
             QAccessible::queryAccessibleInterface(landed)->text(QAccessible::Name));
}

// The title a teacher reads going through a class's files, with Qt's mark of unsaved
// changes; the frame's own caption stays "Le Quimbol".
void TestShell::titleNamesTheFileAndItsChanges()
{
    QTemporaryDir dir;
    Program p;
    // The native window's title has the mark already worked out, so the star can be compared as
    // the user sees it.
    const auto title = [&p] { return p.frame().windowHandle()->title(); };
    const auto avancer = [&p] {
        QTest::mouseClick(p.ws().editor(0)->findChild<QPushButton*>("cmdAction(0)"),
                          Qt::LeftButton);
    };
    QCOMPARE(title(), QString("Sans titre — Le Quimbol"));
    avancer();
    QCOMPARE(title(), QString("Sans titre* — Le Quimbol"));
    p.dialogs.paths.enqueue(tempPath(dir, "eleve2"));
    p.menuItem("mnuEnregistrer")->trigger();
    QCOMPARE(title(), QString("eleve2.quimbol — Le Quimbol"));
    QCOMPARE(p.frame().windowFilePath(), tempPath(dir, "eleve2.quimbol"));
    avancer();
    QCOMPARE(title(), QString("eleve2.quimbol* — Le Quimbol"));
    // The second step above left unsaved work, so "Nouveau" asks first; this answer lets it go on
    // without saving.
    p.dialogs.replies.enqueue(Dialogs::Answer::Non);
    p.menuItem("mnuNouveau")->trigger();
    QCOMPARE(title(), QString("Sans titre — Le Quimbol"));
    p.dialogs.paths.enqueue(tempPath(dir, "eleve2.quimbol"));
    p.menuItem("mnuOuvrir")->trigger();
    QCOMPARE(title(), QString("eleve2.quimbol — Le Quimbol"));
    QCOMPARE(p.frame().Caption(), QString("Le Quimbol"));
}

// "Annuler" names a call's step by the procedure's name as it is now.
void TestShell::undoTextFollowsARename()
{
    Program p;
    p.creer("Saute");
    p.area()->setActiveSubWindow(p.ws().editorWindow(0));
    QTest::mouseClick(p.ws().editor(0)->findChild<QPushButton*>("cmdProc(1)"), Qt::LeftButton);
    QCOMPARE(p.menuItem("mnuAnnuler")->text(), QString("&Annuler Saute"));
    p.renommer(p.ws().editorWindow(1), "Bondit");
    p.area()->setActiveSubWindow(p.ws().editorWindow(0));
    // The step was recorded under the old name, so the text has to be worked out from the
    // procedure as it is now, not from what it was called then; the same holds for redoing.
    QCOMPARE(p.menuItem("mnuAnnuler")->text(), QString("&Annuler Bondit"));
    p.menuItem("mnuAnnuler")->trigger();
    QCOMPARE(p.menuItem("mnuRetablir")->text(), QString("&Rétablir Bondit"));
}

void TestShell::savedThenOpenedIsTheSameWorkspace()
{
    QTemporaryDir dir;
    Program p;
    buildSample(p);
    // The reference for the whole test: the workspace opened at the end has to be equal to it.
    const WorkspaceData before = p.ws().capture();
    QVERIFY(p.ws().modified());
    // Never saved: "Enregistrer" asks for a name, and the extension is added.
    p.dialogs.paths.enqueue(tempPath(dir, "exercice"));
    p.menuItem("mnuEnregistrer")->trigger();
    QCOMPARE(p.dialogs.fileDialogs, QStringList{"save"});
    QCOMPARE(p.quimbol.files().path(), tempPath(dir, "exercice.quimbol"));
    QVERIFY(QFile::exists(tempPath(dir, "exercice.quimbol")));
    QVERIFY(!p.ws().modified());

    // Saved: "Nouveau" asks nothing and gives the start-up workspace.
    p.menuItem("mnuNouveau")->trigger();
    QVERIFY(p.dialogs.questions.isEmpty());
    QCOMPARE(p.ws().NbProcedures(), qint16(0));
    QCOMPARE(p.area()->subWindowList().size(), 1);
    // Back to a tree with just its DEBUT and its FIN.
    QCOMPARE(p.ws().editor(0)->tree().Count(), 2);
    QCOMPARE(contentSize(p.ws().editorWindow(0)), QSize(twips(7260), twips(6810)));
    QCOMPARE(p.ws().editor(0)->initialisations(), (Initialisations{"Hasard", "Hasard", "Hasard"}));

    // A run on the empty program finishes at once: the board is used up.
    p.openExec();
    QTest::mouseClick(p.ws().executionWindow()->findChild<QPushButton*>("CmdExec"), Qt::LeftButton);
    // Leaves a finished run behind, so that opening the file has something to reset; the last
    // check of this test looks at that.
    QCOMPARE(p.ws().executionWindow()->session().state(), RunState::Finished);
    p.dialogs.paths.enqueue(tempPath(dir, "exercice.quimbol"));
    p.menuItem("mnuOuvrir")->trigger();
    QCOMPARE(p.ws().capture(), before);
    QVERIFY(!p.ws().modified());
    // The windows as the pupil had built them.
    QCOMPARE(p.ws().NbProcedures(), qint16(2));
    QCOMPARE(p.ws().editor(2)->Caption(), QStringLiteral("Zig & Zag"));
    QCOMPARE(p.ws().editor(2)->Tag(), QStringLiteral("2"));
    QVERIFY(!p.ws().editor(2)->findChild<QTabWidget*>("Onglet")->isTabEnabled(1));
    QCOMPARE(contentSize(p.ws().editorWindow(0)), QSize(twips(8500), twips(6810)));
    auto* button = p.ws().editor(0)->findChild<QPushButton*>("cmdProc(2)");
    QVERIFY(button);
    // A button takes a single "&" as the mark of a shortcut letter, so the name must be given to
    // it with the sign doubled.
    QCOMPARE(button->text(), QStringLiteral("Zig && Zag"));
    for (int n = 0; n <= 2; ++n) {
        ProgramTree& tree = p.ws().editor(n)->tree();
        // An opened program starts with its first node selected and an empty history: undoing must
        // not go back beyond the opening.
        QCOMPARE(tree.SelectedItem(), tree.Item(1));
        QVERIFY(!p.ws().editor(n)->undoStack().canUndo());
        // Every block open, as when it was built.
        auto* view = p.ws().editor(n)->findChild<ProgramTreeView*>("Tprog");
        for (int i = 1; i <= tree.Count(); ++i)
            if (tree.Item(i)->Children() > 0)
                QVERIFY(view->isExpanded(tree.Item(i)));
    }
    // The calls run their procedures, and new keys never repeat a saved one.
    QCOMPARE(p.quimbol.procedures().tree(1), &p.ws().editor(1)->tree());
    ProgramTree& carre = p.ws().editor(1)->tree();
    const int count = carre.Count();
    p.ws().editor(1)->findChild<QPushButton*>("cmdAction(0)")->click();
    QCOMPARE(carre.Count(), count + 1);
    // The saved procedure had the actions "A1" to "A8", so the next one is "A9". Counting again
    // from 1 after opening would give two nodes the same key.
    QVERIFY(carre.find("A9"));
    // An open execution window draws a new board, ready to run.
    QCOMPARE(p.ws().executionWindow()->session().state(), RunState::Ready);
}

void TestShell::askedBeforeAChangedWorkspaceIsReplaced_data()
{
    QTest::addColumn<int>("reply"); // Dialogs::Answer
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("Oui: saved, then replaced") << int(Dialogs::Answer::Oui) << true << true;
    QTest::newRow("Non: replaced unsaved") << int(Dialogs::Answer::Non) << false << true;
    QTest::newRow("Annuler: kept") << int(Dialogs::Answer::Annuler) << false << false;
}

void TestShell::askedBeforeAChangedWorkspaceIsReplaced()
{
    QFETCH(int, reply);
    QFETCH(bool, saved);
    QFETCH(bool, replaced);
    QTemporaryDir dir;
    // Both items go through the same question, so each answer is tried on both, with a new program
    // each time.
    for (const char* item : {"mnuNouveau", "mnuOuvrir"}) {
        Program p;
        buildSample(p);
        const WorkspaceData before = p.ws().capture();
        p.dialogs.replies.enqueue(Dialogs::Answer(reply));
        if (saved)
            p.dialogs.paths.enqueue(tempPath(dir, "avant"));
        // What "Ouvrir" opens: an empty program.
        Program other;
        // Saved before the first program opens anything, so the file exists when "Ouvrir" gets to
        // it.
        other.dialogs.paths.enqueue(tempPath(dir, "vide.quimbol"));
        other.menuItem("mnuEnregistrerSous")->trigger();
        // Paths are used in the order they are queued: with "Oui" the first one answers the save
        // and this one the opening. "Nouveau", or a cancelled question, leaves it unused.
        p.dialogs.paths.enqueue(tempPath(dir, "vide.quimbol"));
        p.menuItem(item)->trigger();
        QCOMPARE(p.dialogs.questions, QStringList{"Enregistrer les modifications ?"});
        QCOMPARE(QFile::exists(tempPath(dir, "avant.quimbol")), saved);
        QCOMPARE(p.ws().capture() != before, replaced);
        QCOMPARE(p.ws().NbProcedures(), qint16(replaced ? 0 : 2));
        // Removed so that the second round finds the folder as the first one did, and its check on
        // the saved file speaks for itself.
        QFile::remove(tempPath(dir, "avant.quimbol"));
    }
}

void TestShell::badFileChangesNothing()
{
    QTemporaryDir dir;
    QFile bad(tempPath(dir, "abime.quimbol"));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    // The beginning is in order but the text breaks off inside the list, so the fault shows up
    // after reading has begun. What was read by then must not reach the workspace.
    bad.write("{\"format\": \"quimbol\", \"version\": 1, \"procedures\": [");
    bad.close();
    Program p;
    buildSample(p);
    const WorkspaceData before = p.ws().capture();
    // Lets the opening go beyond the question about unsaved work, down to the reading of the file.
    p.dialogs.replies.enqueue(Dialogs::Answer::Non);
    p.dialogs.paths.enqueue(bad.fileName());
    p.menuItem("mnuOuvrir")->trigger();
    QCOMPARE(p.dialogs.messages.size(), 1);
    QVERIFY(!p.dialogs.messages.first().isEmpty());
    QCOMPARE(p.ws().capture(), before);
    QCOMPARE(p.area()->subWindowList().size(), 3);
    // The bad file must not become the current one, or the next "Enregistrer" would write over it.
    QVERIFY(p.quimbol.files().path().isEmpty());
    // As when the program starts with that file: the message, then the workspace as it was.
    QVERIFY(!p.quimbol.files().open(bad.fileName()));
    QCOMPARE(p.dialogs.messages.size(), 2);
    QCOMPARE(p.ws().capture(), before);
}

void TestShell::failedSaveSaysSoAndKeepsTheChanges()
{
    QTemporaryDir dir;
    // A folder that already bears the name makes the writing fail, whatever rights the user
    // running the test has.
    QVERIFY(QDir(dir.path()).mkdir("dossier.quimbol"));
    Program p;
    buildSample(p);
    p.dialogs.paths.enqueue(tempPath(dir, "dossier.quimbol"));
    p.menuItem("mnuEnregistrerSous")->trigger();
    QCOMPARE(p.dialogs.messages.size(), 1);
    QVERIFY(p.dialogs.messages.first().contains(QStringLiteral("n'a pas été enregistré")));
    // The work must still count as unsaved and the file name must not be taken over, so a later
    // save asks for a place again.
    QVERIFY(p.ws().modified());
    QVERIFY(p.quimbol.files().path().isEmpty());
}

void TestShell::filesAndHistoryRefusedDuringARun()
{
    QTemporaryDir dir;
    Program p;
    // Gives the history a step, without which undoing would be greyed even with no run going on.
    p.ws().editor(0)->findChild<QPushButton*>("cmdAction(1)")->click();
    QStringList during;
    bool nouveauRefused = false;
    runForever(p, [&](int visit) {
        if (visit != 3)
            return;
        for (const char* item : {"mnuNouveau", "mnuOuvrir", "mnuAnnuler", "mnuRetablir"})
            if (!p.menuItem(item)->isEnabled())
                during << QLatin1String(item);
        // Slipped through all the same: refused.
        const int count = p.ws().editor(0)->tree().Count();
        // Should the question be asked in spite of the run, this reply would let the new workspace
        // through, and the count would show it.
        p.dialogs.replies.enqueue(Dialogs::Answer::Non);
        // Undoing and starting anew are called directly here, past the greyed items. Either of
        // them would change the number of nodes, so one comparison covers both.
        p.ws().editor(0)->undo();
        p.quimbol.files().newWorkspace();
        nouveauRefused = p.ws().editor(0)->tree().Count() == count;
        p.ws().endRun();
    });
    QCOMPARE(during, (QStringList{"mnuNouveau", "mnuOuvrir", "mnuAnnuler", "mnuRetablir"}));
    QVERIFY(nouveauRefused);
    QVERIFY(p.menuItem("mnuNouveau")->isEnabled());
    // The execution window is in front after the run and has no history of its own, so the editor
    // must be made active before undoing is offered again.
    p.area()->setActiveSubWindow(p.ws().editorWindow(0));
    QVERIFY(p.menuItem("mnuAnnuler")->isEnabled());
}

void TestShell::undoAndRedoFollowTheActiveEditor()
{
    Program p;
    p.creer("Carré");
    QAction* annuler = p.menuItem("mnuAnnuler");
    QAction* retablir = p.menuItem("mnuRetablir");
    FrmSaisie* main = p.ws().editor(0);
    FrmSaisie* carre = p.ws().editor(1);
    p.area()->setActiveSubWindow(p.ws().editorWindow(0));
    QVERIFY(!annuler->isEnabled());
    QCOMPARE(annuler->text(), QStringLiteral("&Annuler"));
    main->findChild<QPushButton*>("cmdAction(0)")->click();
    main->findChild<QPushButton*>("cmdProc(1)")->click();
    QCOMPARE(annuler->text(), QStringLiteral("&Annuler Carré"));
    // Undoing takes back the latest step, the call: of the 4 nodes (DEBUT, FIN, the action and the
    // call) 3 remain, and the two texts move one step along.
    annuler->trigger();
    QCOMPARE(annuler->text(), QStringLiteral("&Annuler Avancer"));
    QCOMPARE(retablir->text(), QStringLiteral("&Rétablir Carré"));
    QCOMPARE(main->tree().Count(), 3);

    // Another window, another history.
    p.area()->setActiveSubWindow(p.ws().editorWindow(1));
    QVERIFY(!annuler->isEnabled());
    carre->findChild<QPushButton*>("cmdAction(1)")->click();
    // The action is selected before the removal, so that the removal applies to it and is the step
    // undone next.
    carre->tree().select(carre->tree().find("A1"));
    carre->findChild<QPushButton*>("CmdSupprimer")->click();
    QCOMPARE(annuler->text(), QStringLiteral("&Annuler Supprimer"));
    annuler->trigger();
    QCOMPARE(carre->tree().Count(), 3);
    p.area()->setActiveSubWindow(p.ws().editorWindow(0));
    // Redone with the main program active again: its count goes from 3 back to 4, while the
    // procedure keeps the 3 nodes its own undo gave it.
    retablir->trigger();
    QCOMPARE(main->tree().Count(), 4);
    QCOMPARE(carre->tree().Count(), 3);
    // The execution window has no history of its own.
    p.openExec();
    QVERIFY(!annuler->isEnabled());
    QVERIFY(!retablir->isEnabled());
}

void TestShell::openedCallsBearTheirProceduresNames()
{
    QTemporaryDir dir;
    WorkspaceData data;
    {
        Program p;
        buildSample(p);
        // Copied out so that the first program can be gone, with its windows, before the file is
        // written and opened in another.
        data = p.ws().capture();
    }
    // As a file edited by hand may have it: a call whose text is not its procedure's name.
    for (NodeData& node : data.procedures[0].nodes)
        if (node.key.startsWith(u'P'))
            node.text = QStringLiteral("Ancien nom");
    QVERIFY(ProgramWriter::save(tempPath(dir, "main.quimbol"), data).isEmpty());
    Program p;
    QVERIFY(p.quimbol.files().open(tempPath(dir, "main.quimbol")));
    QStringList calls;
    const ProgramTree& main = p.ws().editor(0)->tree();
    for (int i = 1; i <= main.Count(); ++i)
        if (main.Item(i)->Key().startsWith(u'P'))
            calls << main.Item(i)->Text();
    // The texts are made again from the procedures' names on opening, so the spoilt ones do not
    // come back.
    QCOMPARE(calls, (QStringList{"Carré", "Zig & Zag"}));
}

void TestShell::endingWhileBoardsAreTriedStopsThemFirst()
{
    // The program ends with boards still being tried: they must stop reading the trees
    // before the editors take the trees away.
    auto p = std::make_unique<Program>();
    build(p->ws().editor(0)->tree(), turnForever);
    p->openExec();
    QTest::mouseClick(p->ws().executionWindow()->findChild<QPushButton*>("CmdEssayer"),
                      Qt::LeftButton);
    // Frozen trees show that the trial is still reading them, which is the state the next line
    // needs.
    QVERIFY(p->quimbol.procedures().frozen());
    // This is the test itself: it passes if the destruction comes back without a crash or a hang,
    // and there is nothing left to compare afterwards.
    p.reset();
}

void TestShell::quitterEndsTheEventLoop_data()
{
    QTest::addColumn<bool>("byMenu");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QList<Dialogs::Answer>>("answers");
    QTest::addColumn<bool>("ends");
    using A = Dialogs::Answer;
    QTest::newRow("Quitter, nothing changed") << true << false << QList<A>{} << true;
    QTest::newRow("closing the frame, nothing changed") << false << false << QList<A>{} << true;
    // Unsaved work: the question "Nouveau" asks.
    QTest::newRow("Quitter, Non") << true << true << QList<A>{A::Non} << true;
    QTest::newRow("closing the frame, Non") << false << true << QList<A>{A::Non} << true;
    QTest::newRow("Quitter, Annuler") << true << true << QList<A>{A::Annuler} << false;
    QTest::newRow("closing the frame, Annuler") << false << true << QList<A>{A::Annuler} << false;
    // No path is queued for the save dialog, which stands for cancelling it. The work is then
    // still unsaved, so the program must stay.
    QTest::newRow("Oui, the save dialog cancelled") << true << true << QList<A>{A::Oui} << false;
}

void TestShell::quitterEndsTheEventLoop()
{
    QFETCH(bool, byMenu);
    QFETCH(bool, changed);
    QFETCH(QList<Dialogs::Answer>, answers);
    QFETCH(bool, ends);

    Program p;
    p.creer("Carre");
    p.openExec();
    // Creating the procedure has already marked the workspace as changed, so the rows without
    // changes take the mark away.
    if (!changed)
        p.ws().setModified(false);
    for (Dialogs::Answer answer : answers)
        p.dialogs.replies.enqueue(answer);
    // Put off until the event loop below has started, since asking a loop to end before it runs
    // would have no effect.
    QTimer::singleShot(0, &p.frame(), [&] {
        if (byMenu)
            p.menuItem("mnuQuitter")->trigger();
        else
            p.frame().close();
        // The exit code tells the cases apart: 0 is a real quit, 2 means that the program stayed,
        // as expected, and 1 comes from the guard after 10 seconds.
        if (!ends)
            QCoreApplication::exit(2);
    });
    // Only there so a broken quit fails instead of hanging.
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    guard.start(10000);
    QCOMPARE(QCoreApplication::exec(), ends ? 0 : 2);
    QCOMPARE(p.dialogs.messages, QStringList());
    QCOMPARE(p.dialogs.prompts.size(), 1);
    QCOMPARE(p.dialogs.questions,
             changed ? QStringList{"Enregistrer les modifications ?"} : QStringList());
    // Closing the frame hides it, whereas "Quitter" ends the loop with the frame still showing; a
    // refusal leaves it visible in either case.
    QCOMPARE(p.frame().isVisible(), !ends || byMenu);
    // Leaving without saving does not mark the work as saved.
    QCOMPARE(p.ws().modified(), changed);
}

void TestShell::aproposIsModalTopLevelAndHidesOnOk()
{
    Program p;
    // The window is made at the first request, not at the start of the program.
    QVERIFY(!p.ws().apropos());
    p.menuItem("mnuApropos")->trigger();
    FrmApropos* about = p.ws().apropos();
    QVERIFY(about);
    QVERIFY(about->isVisible());
    QVERIFY(about->isWindow());
    QCOMPARE(about->windowModality(), Qt::ApplicationModal);
    QCOMPARE(about->windowTitle(), QStringLiteral("A Propos du Quimbol"));
    QCOMPARE(about->height(), twips(2745));
    // A minimum and not an exact width: the text beside the picture has to fit whatever the font,
    // which the next line checks on its label.
    QVERIFY(about->width() >= twips(3495));
    QVERIFY(about->rect().contains(about->findChild<QLabel*>("Label1")->geometry()));
    QVERIFY(!fixedSize(about));
    QVERIFY(!p.area()->subWindowList().contains(about->parentWidget()));
    QCOMPARE(about->palette().color(QPalette::Window), QColor(192, 192, 192));
    QVERIFY(about->findChild<QLabel*>("Label2")->text().startsWith("Version 2.0"));

    about->findChild<QPushButton*>("Command1")->click();
    QVERIFY(!about->isVisible());
    p.menuItem("mnuApropos")->trigger();
    // The button hid the window without destroying it, so the second request shows the same object
    // again.
    QCOMPARE(p.ws().apropos(), about);
    QVERIFY(about->isVisible());
}

void TestShell::aproposRobotWalksAndWraps_data()
{
    QTest::addColumn<int>("widthPixels");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<int>("position");

    QTest::newRow("created") << 233 << 0 << 0;
    QTest::newRow("one step") << 233 << 1 << 50;
    QTest::newRow("last step before the edge") << 233 << 69 << 3450;
    // At 15 twips a pixel, 233 pixels are 3495 twips. Seventy steps of 50 make 3500, which is 5
    // beyond the edge, so the robot comes in again at 5 and not at 0. Twice round, 7000 - 2 x 3495
    // leaves 10.
    QTest::newRow("back in from the left") << 233 << 70 << 5;
    QTest::newRow("twice round") << 233 << 140 << 10;
    // 2500 pixels are 37500 twips, more than a signed 16-bit number holds, so the robot turns back
    // at 32767 instead: 656 steps make 32800, and 32800 - 32767 is 33.
    QTest::newRow("wider than 16 bits") << 2500 << 656 << 33;
}

void TestShell::aproposRobotWalksAndWraps()
{
    QFETCH(int, widthPixels);
    QFETCH(int, ticks);
    QFETCH(int, position);

    FrmApropos about;
    auto* timer = about.findChild<QTimer*>("TmrBouge");
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 50);
    // Stopped so that the steps counted are those the test makes itself, and not some that the
    // clock adds.
    timer->stop();
    about.resize(widthPixels, about.height());
    auto* picrob = about.findChild<QLabel*>("Picrob");
    // It starts just out of sight, its own width of 225 twips to the left of the edge.
    QCOMPARE(picrob->geometry(), QRect(-twips(225), twips(960), twips(225), twips(420)));

    for (int i = 0; i < ticks; ++i)
        about.TmrBouge_Timer();
    QCOMPARE(int(about.position()), position);
    // The position is that of the robot's right side: at 50 its left side is at -175 twips, and
    // from 225 on it is wholly inside.
    QCOMPARE(picrob->x(), twips(ticks == 0 ? -225 : position - 225));
    QCOMPARE(picrob->y(), twips(960));
}

void TestShell::aideIsModalTopLevelAndHidesOnOk()
{
    Program p;
    QVERIFY(!p.ws().aide());
    p.menuItem("mnuAide")->trigger();
    FrmAide* help = p.ws().aide();
    QVERIFY(help);
    QVERIFY(help->isVisible());
    QVERIFY(help->isWindow());
    QCOMPARE(help->windowModality(), Qt::ApplicationModal);
    QCOMPARE(help->windowTitle(), QStringLiteral("Le Quimbol -- Aide"));
    QCOMPARE(help->findChild<QLabel*>("Label1")->text(), QStringLiteral("Allez donc aux Cours ! "));

    help->findChild<QPushButton*>("Command1")->click();
    QVERIFY(!help->isVisible());
    // As with the other window of this kind, the second request must bring back the hidden one.
    p.menuItem("mnuAide")->trigger();
    QCOMPARE(p.ws().aide(), help);
}

// Supplies main() with a QApplication, which widgets need. The .moc included next holds the
// generated code for the class declared in this file, so it must come after the class; slots
// defined further down still belong to it.
QTEST_MAIN(TestShell)
#include "tst_shell.moc"

namespace {

// Sends one key several times, as separate presses, to the widget given; keyboard focus itself is
// not moved by this function except through what the keys do.
void press(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
           int times = 1)
{
    for (int i = 0; i < times; ++i)
        QTest::keyClick(widget, key, modifiers);
}

} // namespace

// As a teacher would, keyboard alone: a 4 x 5 maze, used, saved, opened again.
void TestShell::teacherDrawsAMazeByKeyboardAndKeepsItInTheFile()
{
    QTemporaryDir dir;
    Program p;
    p.frame().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&p.frame()));
    p.openExec();
    FrmExec* exec = p.ws().executionWindow();
    QVERIFY(!p.menuItem("mnuPlateauFixe")->isEnabled());
    QVERIFY(p.menuItem("mnuPlateauHasard")->isChecked());

    // Looks the list up again at each use, so the answer is that of the widget as it is then.
    const auto position = [&p] {
        return p.ws().editor(0)->findChild<QComboBox*>("CmbPosition(0)");
    };
    p.menuItem("mnuModifierPlateau")->trigger();
    BoardEditor* editor = p.ws().boardEditor();
    QVERIFY(editor);
    QCOMPARE(p.area()->currentSubWindow(), p.ws().boardEditorWindow());
    QCOMPARE(MDIQuimbol::captionOf(p.ws().boardEditorWindow()), QStringLiteral("Plateau"));
    auto* lignes = editor->findChild<QSpinBox*>("SpnLignes");
    auto* colonnes = editor->findChild<QSpinBox*>("SpnColonnes");
    GrdTerrain* grid = editor->grid();
    QCOMPARE(grid->accessibleName(), QStringLiteral("Plateau à modifier"));
    // Three and five presses lead to 4 and 5, which holds as long as the editor opens with 7 lines
    // and 10 columns and each press takes one off.
    press(lignes, Qt::Key_Down, {}, 3);
    press(colonnes, Qt::Key_Down, {}, 5);
    QCOMPARE(grid->rows(), 4);
    QCOMPARE(grid->cols(), 5);

    // "Mur" is the first tool: Shift+arrow walls a side of the cursor's cell.
    QCOMPARE(editor->tool(), BoardTools::Tool::Mur);
    grid->setFocus();
    press(grid, Qt::Key_Right, Qt::ShiftModifier); // east of (0, 0)
    press(grid, Qt::Key_Down);                     // (0, 1)
    press(grid, Qt::Key_Right, Qt::ShiftModifier); // east of (0, 1)
    press(grid, Qt::Key_Left, Qt::ShiftModifier);  // the border: nothing
    press(grid, Qt::Key_Right);                    // (1, 1)
    press(grid, Qt::Key_Down, Qt::ShiftModifier);  // south of (1, 1)
    // With Shift the arrows act on a wall and leave the cursor where it is, so just the two plain
    // arrows have moved it from (0, 0) to (1, 1).
    QCOMPARE(grid->currentCell(), QPoint(1, 1));
    // A wall belongs to both cells beside it: the one put east of (0, 1) is told here as the
    // western wall of (1, 1).
    QCOMPARE(grid->cellName(1, 1), QStringLiteral("vide, murs au sud et à l'ouest"));

    // The tools are one stop; the arrows go from one to the next.
    const auto nextTool = [&] {
        // Tab goes from the grid to the tool that is checked, Right checks the next one, and
        // Shift+Tab comes back to the grid, where the cursor has kept its place.
        press(grid, Qt::Key_Tab);
        auto* checked = qobject_cast<QRadioButton*>(QApplication::focusWidget());
        QVERIFY(checked);
        press(checked, Qt::Key_Right);
        press(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), grid);
    };
    nextTool();
    QCOMPARE(editor->tool(), BoardTools::Tool::Marque);
    press(grid, Qt::Key_Space); // a mark on (1, 1)
    nextTool();
    QCOMPARE(editor->tool(), BoardTools::Tool::Tresor);
    // From (1, 1), three to the right and two down lead to (4, 3); four to the left then lead to
    // (0, 3), where the robot goes.
    press(grid, Qt::Key_Right, {}, 3);
    press(grid, Qt::Key_Down, {}, 2);
    press(grid, Qt::Key_Space); // the chest on (4, 3)
    nextTool();
    QCOMPARE(editor->tool(), BoardTools::Tool::Robot);
    press(grid, Qt::Key_Left, {}, 4);
    press(grid, Qt::Key_Space); // the robot on (0, 3), heading east
    press(grid, Qt::Key_Space); // turned south
    press(grid, Qt::Key_Space); // turned west

    // "Annuler" of the menu steps back on the board, one tool use at a time.
    QVERIFY(p.menuItem("mnuAnnuler")->isEnabled());
    QCOMPARE(p.menuItem("mnuAnnuler")->text(), QStringLiteral("&Annuler Robot"));
    p.menuItem("mnuAnnuler")->trigger();
    // Three presses had turned the robot from east to south to west. Undoing one of them gives
    // south, which is number 2.
    QCOMPARE(editor->board().direction, 2);

    // Built separately from the editor, to compare the whole board at once. Walls are given by
    // cell and side, with 1 for the east and 2 for the south, and the robot's direction uses the
    // same numbers.
    FixedBoard expected = FixedBoard::empty(4, 5);
    expected.walls.set(0, 0, 1, true);
    expected.walls.set(0, 1, 1, true);
    expected.walls.set(1, 1, 2, true);
    expected.setMarque(1, 1, true);
    expected.tresor = QPoint(4, 3);
    expected.robot = {0, 3};
    expected.direction = 2;
    QVERIFY(editor->board() == expected);
    // Drawn but not yet used: kept with the program, still not chosen.
    QVERIFY(p.ws().boards().board() == expected);
    QVERIFY(!p.ws().boards().fixedChosen());
    QVERIFY(p.ws().modified());
    QVERIFY(p.menuItem("mnuPlateauFixe")->isEnabled());
    QVERIFY(position()->isEnabled());

    auto* utiliser = editor->findChild<QPushButton*>("CmdUtiliser");
    utiliser->setFocus();
    press(utiliser, Qt::Key_Space);
    QVERIFY(p.ws().boards().fixedChosen());
    QVERIFY(p.menuItem("mnuPlateauFixe")->isChecked());
    QVERIFY(p.menuItem("mnuPlateauFixe")->isEnabled());
    // The start positions of the lists mean nothing on a fixed board, so the list is disabled and
    // its tooltip tells the pupil why.
    QVERIFY(!position()->isEnabled());
    QVERIFY(position()->toolTip().contains(QStringLiteral("plateau fixe")));

    // The execution window draws it at once, and again at every "Recommencer".
    auto* terrain = exec->findChild<GrdTerrain*>("GrdTerrain");
    // Checked both before and after a run with a restart. The run has an empty program, so what is
    // tested is that the restart draws the fixed board instead of a new random one.
    const auto same = [&] {
        QCOMPARE(terrain->rows(), 4);
        QCOMPARE(terrain->cols(), 5);
        QCOMPARE(terrain->picture(0, 3), CellPicture::RobotSud);
        QCOMPARE(terrain->picture(4, 3), CellPicture::Tresor);
        QCOMPARE(terrain->picture(1, 1), CellPicture::Marque);
        QCOMPARE(terrain->cellName(0, 0), QStringLiteral("vide, mur à l'est"));
    };
    same();
    QTest::mouseClick(exec->findChild<QPushButton*>("CmdExec"), Qt::LeftButton);
    QTest::mouseClick(exec->findChild<QPushButton*>("CmdRecommencer"), Qt::LeftButton);
    same();

    p.dialogs.paths.enqueue(tempPath(dir, "labyrinthe"));
    p.menuItem("mnuEnregistrer")->trigger();
    const WorkspaceData saved = p.ws().capture();

    // Another start of the program opens the same board, chosen.
    Program q;
    q.dialogs.paths.enqueue(tempPath(dir, "labyrinthe.quimbol"));
    q.menuItem("mnuOuvrir")->trigger();
    QVERIFY(q.ws().boards().board() == expected);
    QVERIFY(q.ws().boards().fixedChosen());
    // The whole workspace is compared, so the board and the fact that it is chosen must both be in
    // the file.
    QCOMPARE(q.ws().capture(), saved);
    QVERIFY(!q.ws().editor(0)->findChild<QComboBox*>("CmbPosition(0)")->isEnabled());
    q.openExec();
    QCOMPARE(q.ws().executionWindow()->currentBoard(), expected);

    // "Plateau au hasard" gives the lists back; "Nouveau" of the editor drops the board.
    q.menuItem("mnuPlateauHasard")->trigger();
    QVERIFY(!q.ws().boards().fixedChosen());
    QVERIFY(q.ws().editor(0)->findChild<QComboBox*>("CmbPosition(0)")->isEnabled());
    // Going back to chance did not lose the board: it can be chosen again without being drawn
    // anew.
    q.menuItem("mnuPlateauFixe")->trigger();
    QVERIFY(q.ws().boards().fixedChosen());
    q.menuItem("mnuModifierPlateau")->trigger();
    QVERIFY(q.ws().boardEditor()->board() == expected);
    q.ws().boardEditor()->findChild<QPushButton*>("CmdNouveau")->click();
    QVERIFY(!q.ws().boards().board());
    QVERIFY(!q.menuItem("mnuPlateauFixe")->isEnabled());
    QVERIFY(q.menuItem("mnuPlateauHasard")->isChecked());
    // Giving up the board is itself a change to the workspace, which had just been opened without
    // any.
    QVERIFY(q.ws().modified());
}

void TestShell::boardEditorGreysDuringARun()
{
    Program p;
    build(p.ws().editor(0)->tree(), {"TQ NON Devant Mur", "  A Droite", "  FIN TQ"});
    p.menuItem("mnuModifierPlateau")->trigger();
    BoardEditor* editor = p.ws().boardEditor();
    // The robot stands in the middle of an empty 3 x 3 board, so whichever way it turns there is
    // no wall before it. The loop goes on until the test stops it.
    FixedBoard board = FixedBoard::empty(3, 3);
    board.robot = {1, 1};
    board.direction = 0;
    editor->setBoard(board);
    editor->findChild<QPushButton*>("CmdUtiliser")->click();
    p.openExec();
    FrmExec* exec = p.ws().executionWindow();
    // A step of the editor's own, which the menu must not undo during the run.
    editor->setTool(BoardTools::Tool::Marque);
    editor->apply({0, 0});
    bool greyed = false, choiceGreyed = false, kept = false;
    // Fires during the run, which the click below starts and waits for.
    QTimer::singleShot(50, [&] {
        greyed = !editor->isEnabled();
        choiceGreyed = !p.menuItem("mnuPlateauHasard")->isEnabled();
        // Undoing goes to the active window, so the board editor is made active first; otherwise
        // the request would not be aimed at its step.
        p.area()->setActiveSubWindow(p.ws().boardEditorWindow());
        // Sent past the greyed menu item, to reach the code that has to refuse. The mark must then
        // still be there in the editor and in the workspace's own board.
        emit p.frame().undoRequested();
        kept = editor->board().marque(0, 0) && p.ws().boards().board()->marque(0, 0);
        exec->session().stop();
    });
    QTest::mouseClick(exec->findChild<QPushButton*>("CmdExec"), Qt::LeftButton);
    QVERIFY(greyed);
    QVERIFY(choiceGreyed);
    QVERIFY(kept);
    QVERIFY(editor->isEnabled());
    QVERIFY(p.menuItem("mnuPlateauHasard")->isEnabled());
}

// Eleven steps forward: on most boards the robot walks into the border.
void TestShell::aFailingTrialBoardIsKeptAndAFixTriedOnTheSameBoards()
{
    Program p;
    QStringList forward;
    for (int i = 0; i < 11; ++i)
        forward << "Avancer";
    build(p.ws().editor(0)->tree(), forward);
    p.openExec();
    FrmExec* exec = p.ws().executionWindow();
    QTest::mouseClick(exec->findChild<QPushButton*>("CmdEssayer"), Qt::LeftButton);
    QTRY_VERIFY(exec->trialsWindow() && exec->trialsWindow()->isVisible());
    TrialsWindow* trials = exec->trialsWindow();
    // A window of the frame's own, which stays above it.
    QVERIFY(trials->windowFlags().testFlag(Qt::Tool));
    QCOMPARE(trials->parentWidget()->window(), &p.frame());
    // A copy, because the second trial replaces the result held by the window, and the first one
    // is still needed for comparison.
    const TrialResult first = trials->result();
    QVERIFY(first.count(TrialResult::Bump) > 0);
    auto* list = trials->findChild<QListWidget*>("LstResultats");
    // A fixed number of summary lines comes first and one line for each failing board follows, so
    // failing board i is on line lineCount + i.
    QCOMPARE(list->count(), TrialResult::lineCount + int(first.failing.size()));

    // A failing board further down the list, by its own line.
    const size_t pickIndex = first.failing.size() / 2;
    const BoardRun& failing = first.failing[pickIndex];
    QListWidgetItem* item = list->item(TrialResult::lineCount + int(pickIndex));
    // Boards are counted from 0 inside and from 1 for the reader, so the board with index 4 is
    // shown as "Plateau 5".
    QCOMPARE(item->text(),
             QStringLiteral("Plateau %1 : %2.")
                 .arg(failing.index + 1)
                 .arg(failing.ending == BoardEnding::Bump
                          ? QStringLiteral("Boum le mur après %1 étapes").arg(failing.visits)
                          : QStringLiteral("arrivé à FIN, mais pas devant le trésor")));
    // Stands for a double click or Enter on the line, which puts that board in the execution
    // window.
    emit list->itemActivated(item);
    QCOMPARE(BoardSetup::of(exec->session().world()), failing.start);

    // Kept: the fixed board from now on, drawn again at every "Recommencer".
    trials->findChild<QPushButton*>("CmdGarder")->click();
    QVERIFY(p.ws().boards().fixedChosen());
    QCOMPARE(BoardSetup::of(exec->session().world()), failing.start);
    // The run moves the robot, so the restart has something to put back: the board must again be
    // the one the failing trial started from.
    QTest::mouseClick(exec->findChild<QPushButton*>("CmdExec"), Qt::LeftButton);
    QTest::mouseClick(exec->findChild<QPushButton*>("CmdRecommencer"), Qt::LeftButton);
    QCOMPARE(BoardSetup::of(exec->session().world()), failing.start);

    // The fix, tried on the same hundred boards: none bumps any more.
    p.ws().editor(0)->clearProgram();
    build(p.ws().editor(0)->tree(), {"TQ NON Devant Mur", "  Avancer", "  FIN TQ"});
    trials->findChild<QPushButton*>("CmdMemesPlateaux")->click();
    // The first result had at least one bump, so a count of 0 can come only from the new trial;
    // this waits for it.
    QTRY_VERIFY(trials->result().count(TrialResult::Bump) == 0);
    QCOMPARE(trials->result().settings, first.settings);
    QCOMPARE(trials->result().boards, 100);
    // The new program stops before a wall, so a board can still fail by ending without reaching
    // the chest, but in no other way.
    for (const BoardRun& board : trials->result().failing)
        QCOMPARE(board.ending, BoardEnding::Fin);
}
