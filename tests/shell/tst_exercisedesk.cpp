#include "BoardShrink.h"
#include "ExerciseCheck.h"
#include "ExerciseDesk.h"
#include "ExerciseReader.h"
#include "ExerciseWriter.h"
#include "ForbiddenUses.h"
#include "FrmConsigne.h"
#include "FrmExec.h"
#include "FrmSaisie.h"
#include "FrmVerification.h"
#include "GoalCheck.h"
#include "GrdTerrain.h"
#include "MDIQuimbol.h"
#include "OwnSettings.h"
#include "PassedExercises.h"
#include "ProgramTree.h"
#include "RunSession.h"
#include "ScriptedProgram.h"
#include "ShippedExercises.h"
#include "TrialResult.h"
#include "TrialsWindow.h"
#include "WorkspaceFiles.h"
#include "World.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QUndoStack>
#include <QtTest>

namespace {

// A whole program per object: leaving its scope closes one session, and a second Pupil starts
// afresh with only what was saved to disk.
struct Pupil : ScriptedProgram {
    ExerciseDesk& desk() { return quimbol.exercises(); }
    FrmSaisie* main() { return ws().editor(0); }
    // An unknown name aborts the run with that name in the message, so callers can use the result
    // without testing it for null.
    QAbstractButton* button(const QString& name)
    {
        auto* found = main()->findChild<QAbstractButton*>(name);
        if (!found)
            qFatal("no button %s", qPrintable(name));
        return found;
    }
    // Sends mouse events rather than calling click(), so the button has to react as it would to a
    // pupil's hand.
    void press(const QString& name, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            QTest::mouseClick(button(name), Qt::LeftButton);
    }
    // "Vérifier", and its end: the boards run in the background.
    void verify()
    {
        // The action returns while the boards are still running; the next line keeps the event
        // loop turning until the desk is done, for 20 seconds at most.
        menuItem("mnuVerifier")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!desk().checking(), 20000);
    }
    // Needs a check to have been started, as the list belongs to the results window. Row 0 is the
    // summary and the details follow.
    QStringList results()
    {
        QStringList lines;
        QListWidget* list = desk().verification()->list();
        for (int i = 0; i < list->count(); ++i)
            lines << list->item(i)->text();
        return lines;
    }
};

} // namespace

// A pupil doing the exercises from the menu, with real clicks on the editor's buttons.
class TestExerciseDesk : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;

private slots:
    void initTestCase() { useOwnSettings(m_settings.path()); }

    void firstExerciseFromFailToTick()
    {
        Pupil p;
        QAction* first = p.menuItem("mnuExercice(0)");
        QVERIFY(!first->isChecked());
        QVERIFY(!p.menuItem("mnuVerifier")->isEnabled());
        first->trigger();
        QVERIFY(p.desk().consigne());
        QCOMPARE(p.desk().consigneWindow()->windowTitle(), "Consigne — Trois pas en avant");
        QVERIFY(p.menuItem("mnuVerifier")->isEnabled());
        // Only "Avancer" and "A Droite": the others are greyed and say why.
        QVERIFY(p.button("cmdAction(0)")->isEnabled());
        QVERIFY(!p.button("cmdAction(2)")->isEnabled());
        QCOMPARE(p.button("cmdAction(2)")->toolTip(), "Pas dans cet exercice");
        QVERIFY(!p.button("CmdControle(1)")->isEnabled());
        // The first example is the fixed board, drawn in the execution window.
        QVERIFY(p.ws().boards().fixedChosen());
        QCOMPARE(p.ws().executionWindow()->currentBoard().cols, 7);

        // The robot starts at (1, 1) counting from 0, which the messages call ligne 2, colonne 2.
        // Two steps take it to colonne 4, one short of the 5 expected; the third step, added
        // further down, makes it pass.
        p.press("cmdAction(0)", 2);
        p.verify();
        QCOMPARE(p.results(),
                 (QStringList{"Réussi sur 0 plateau sur 1",
                              "Plateau 1 (exemple) : le robot finit en ligne 2, colonne 4 ; il "
                              "devait finir en ligne 2, colonne 5."}));
        QVERIFY(!first->isChecked());

        p.press("cmdAction(0)");
        p.verify();
        QCOMPARE(p.results().first(), "Bravo ! Réussi sur le plateau.");
        QCOMPARE(p.results().at(1), "Tu as écrit ton premier programme !");
        QVERIFY(first->isChecked());
        // A check changed neither the program nor the board.
        QCOMPARE(p.main()->tree().Count(), 5);
        QCOMPARE(p.ws().executionWindow()->currentBoard().robot, QPoint(1, 1));
    }

    void aForbiddenToolFailsTheCheckBeforeAnyBoard_data()
    {
        QTest::addColumn<int>("use");
        const QList<ForbiddenUse> uses = forbiddenUses();
        for (int i = 0; i < uses.size(); ++i)
            QTest::newRow(qPrintable(uses[i].name)) << i;
    }

    // The pupil's program, saved before the teacher took a tool away, opened with the
    // strict exercise: "Vérifier" names the tool and runs no board.
    void aForbiddenToolFailsTheCheckBeforeAnyBoard()
    {
        QFETCH(int, use);
        const ForbiddenUse forbidden = forbiddenUses().at(use);
        Exercise exercise;
        exercise.id = "outils";
        exercise.title = "Outils";
        exercise.statement = "Avance.";
        ExerciseBoard board;
        board.board = FixedBoard::empty(1, 5);
        exercise.boards << board;
        exercise.allowed = forbidden.allowed;
        WorkspaceData work = startUpWorkspace();
        work.procedures = forbidden.program;
        QTemporaryDir dir;
        const QString path = dir.filePath("eleve.quimbol");
        QVERIFY(ExerciseWriter::save(path, work, &exercise).isEmpty());
        Pupil p;
        QVERIFY2(p.quimbol.files().open(path), qPrintable(p.dialogs.messages.join(' ')));
        p.menuItem("mnuVerifier")->trigger();
        QVERIFY(!p.desk().checking());
        QVERIFY(!p.ws().frozen());
        QCOMPARE(p.results(), QStringList(forbidden.line));
        QVERIFY(!p.desk().verification()->result().passed());
        QCOMPARE(p.area()->activeSubWindow(), p.desk().verificationWindow());
    }

    void theStatementIsReadFromWhatIsAllowed_data()
    {
        QTest::addColumn<int>("shipped");
        QTest::addColumn<QString>("allowed");
        QTest::newRow("1") << 0 << "Tu peux utiliser : Avancer et A Droite.";
        QTest::newRow("2") << 1 << "Tu peux utiliser : Avancer, A Droite, TQ, NON et les capteurs.";
        QTest::newRow("4") << 3
                           << "Tu peux utiliser : Avancer, A Droite, Deposer Marque, TQ, NON et le "
                              "capteur Devant Mur.";
        QTest::newRow("9") << 8 << "Tu peux utiliser : Avancer, A Droite et les procédures.";
        QTest::newRow("12") << 11
                            << "Tu peux utiliser toutes les instructions, les procédures et les "
                               "capteurs.";
    }

    // Opened, an exercise gives the keyboard to its statement: a read-only text named as its
    // window, whose first line says what may be used, as the editor's buttons do.
    void theStatementIsReadFromWhatIsAllowed()
    {
        QFETCH(int, shipped);
        QFETCH(QString, allowed);
        Pupil p;
        p.frame().show();
        QVERIFY(QTest::qWaitForWindowActive(&p.frame()));
        p.menuItem(qPrintable(QStringLiteral("mnuExercice(%1)").arg(shipped)))->trigger();
        auto* text = p.desk().consigne()->findChild<QTextEdit*>("TxtConsigne");
        QTRY_COMPARE(QApplication::focusWidget(), text);
        QVERIFY(text->isReadOnly());
        QVERIFY(text->textInteractionFlags() & Qt::TextSelectableByKeyboard);
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(text);
        QCOMPARE(read->role(), QAccessible::EditableText);
        QVERIFY(read->state().readOnly);
        QCOMPARE(read->text(QAccessible::Name), p.desk().consigne()->Caption());
        QCOMPARE(text->toPlainText().section(u'\n', 0, 0), allowed);
        QCOMPARE(text->textCursor().position(), 0);
        auto* buttons = p.main()->findChild<QWidget*>("Frame3");
        QCOMPARE(QAccessible::queryAccessibleInterface(buttons)->text(QAccessible::Description),
                 allowed);
    }

    // Each hint asked for is what a screen reader says as the hints take the focus.
    void theNewestHintIsSpoken()
    {
        Pupil p;
        p.frame().show();
        QVERIFY(QTest::qWaitForWindowActive(&p.frame()));
        p.menuItem("mnuExercice(1)")->trigger();
        auto* hints = p.desk().consigne()->findChild<QLabel*>("LblIndices");
        for (int i = 1; i <= 2; ++i) {
            p.menuItem("mnuIndice")->trigger();
            QTRY_COMPARE(QApplication::focusWidget(), hints);
            const QString name =
                QAccessible::queryAccessibleInterface(hints)->text(QAccessible::Name);
            QVERIFY2(name.startsWith(QStringLiteral("Indice %1 : ").arg(i)), qPrintable(name));
        }
    }

    void aChangeMakesTheResultsStale_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("an instruction") << "program";
        QTest::newRow("a procedure") << "procedure";
        QTest::newRow("the fixed board") << "board";
    }

    // A passing program checked, then changed: the lines are greyed under a heading that
    // says so, and no longer say "Bravo"; undone, they hold again.
    void aChangeMakesTheResultsStale()
    {
        QFETCH(QString, change);
        Pupil p;
        p.menuItem("mnuExercice(0)")->trigger();
        p.press("cmdAction(0)", 3);
        p.verify();
        FrmVerification* verification = p.desk().verification();
        const QStringList passed = p.results();
        QCOMPARE(passed.first(), "Bravo ! Réussi sur le plateau.");
        QVERIFY(!verification->stale());
        if (change == "program") {
            p.press("cmdAction(1)");
        } else if (change == "procedure") {
            p.creer("Tourner");
        } else {
            // Drawing one of the exercise's own boards changes nothing.
            p.desk().chooseBoard(0);
            QVERIFY(!verification->stale());
            FixedBoard other = p.ws().boards().board().value();
            other.robot.rx() += 1;
            p.ws().boards().useBoard(other);
        }
        QVERIFY(verification->stale());
        const QStringList stale = p.results();
        QCOMPARE(stale.mid(0, 2),
                 (QStringList{"Le programme a changé depuis cette vérification : choisis "
                              "« Vérifier » à nouveau.",
                              "Avant ce changement : réussi sur 1 plateau sur 1."}));
        QVERIFY(!stale.join(u' ').contains("Bravo"));
        QVERIFY(!stale.contains("Tu as écrit ton premier programme !"));
        QCOMPARE(stale.last(), passed.last());
        QListWidget* list = verification->list();
        QCOMPARE(list->item(list->count() - 1)->foreground().color(),
                 verification->palette().color(QPalette::Disabled, QPalette::Text));
        if (change == "program") {
            p.main()->undoStack().undo();
            QVERIFY(!verification->stale());
            QCOMPARE(p.results(), passed);
        }
        // Checked again, the lines hold for the program as it is.
        p.verify();
        QVERIFY(!verification->stale());
    }

    // Another exercise takes the results of the one before with it.
    void anotherExerciseTakesTheResultsAway()
    {
        Pupil p;
        p.menuItem("mnuExercice(0)")->trigger();
        p.press("cmdAction(0)", 3);
        p.verify();
        p.dialogs.replies.enqueue(Dialogs::Answer::Non);
        p.menuItem("mnuExercice(1)")->trigger();
        QCOMPARE(p.desk().exercise()->id, "jusqu-au-mur");
        QTRY_VERIFY(!p.desk().verificationWindow() || p.desk().verificationWindow()->isHidden());
        QVERIFY(!p.desk().checkAsItIs());
    }

    void aRunOnAnExercisesBoardIsToldAgainstItsGoal_data()
    {
        QTest::addColumn<int>("shipped");
        QTest::addColumn<int>("avancer");
        QTest::addColumn<QString>("status");
        QTest::newRow("met") << 0 << 3 << "Terminé en 4 étapes — but atteint !";
        QTest::newRow("a cell short")
            << 0 << 2
            << "Terminé en 3 étapes — pas encore : il devait finir en ligne 2, colonne 5.";
        QTest::newRow("not at the wall")
            << 1 << 1 << "Terminé en 2 étapes — pas encore : il devait finir devant un mur.";
    }

    // The run ends on an example of the exercise: the status line, which takes the focus
    // for a screen reader, says whether the goal is met, and the robot's cell shows it.
    void aRunOnAnExercisesBoardIsToldAgainstItsGoal()
    {
        QFETCH(int, shipped);
        QFETCH(int, avancer);
        QFETCH(QString, status);
        Pupil p;
        p.frame().show();
        QVERIFY(QTest::qWaitForWindowActive(&p.frame()));
        p.menuItem(qPrintable(QStringLiteral("mnuExercice(%1)").arg(shipped)))->trigger();
        p.press("cmdAction(0)", avancer);
        FrmExec* exec = p.ws().executionWindow();
        exec->findChild<QSlider*>("SliVitesse")->setValue(0);
        QTest::mouseClick(exec->findChild<QPushButton*>("CmdExec"), Qt::LeftButton);
        QTRY_COMPARE(exec->session().state(), RunState::Finished);
        auto* line = exec->findChild<QWidget*>("lblEtat");
        QCOMPARE(exec->session().status(), status);
        QTRY_COMPARE(QApplication::focusWidget(), line);
        QCOMPARE(QAccessible::queryAccessibleInterface(line)->text(QAccessible::Name), status);
        auto* grid = exec->findChild<GrdTerrain*>("GrdTerrain");
        const World& world = exec->session().world();
        QCOMPARE(grid->goalSign(), status.endsWith("but atteint !")
                                       ? std::optional(QPoint(world.XRobot(), world.YRobot()))
                                       : std::nullopt);
        // The verdict was of the program that ran: once it changes, neither the line nor the
        // sign says the goal is met.
        p.press("cmdAction(1)");
        QVERIFY(!exec->session().status().contains("but atteint"));
        QVERIFY(!exec->session().status().contains("pas encore"));
        QCOMPARE(grid->goalSign(), std::nullopt);
        // A new board takes the sign away; a board of no exercise is told as any run.
        QTest::mouseClick(exec->findChild<QPushButton*>("CmdRecommencer"), Qt::LeftButton);
        QCOMPARE(grid->goalSign(), std::nullopt);
        p.ws().boards().useBoard(FixedBoard::empty(1, 8));
        QTest::mouseClick(exec->findChild<QPushButton*>("CmdExec"), Qt::LeftButton);
        QTRY_COMPARE(exec->session().state(), RunState::Finished);
        QVERIFY(exec->session().status().contains("le robot a avancé de"));
    }

    // "Essayer sur 100 plateaux" in an exercise: on its random family, each board told
    // against its goal; without a family, it says these boards are none of the exercise's.
    void trialsInAnExerciseAreJudgedAgainstItsGoal()
    {
        Pupil p;
        p.menuItem("mnuExercice(1)")->trigger();
        p.press("CheckNot(0)");
        p.main()->findChild<QComboBox*>("ComboTests(0)")->setCurrentText("Devant Mur");
        p.press("CmdControle(1)");
        p.press("cmdAction(0)");
        FrmExec* exec = p.ws().executionWindow();
        QTest::mouseClick(exec->findChild<QPushButton*>("CmdEssayer"), Qt::LeftButton);
        QTRY_VERIFY(exec->trialsWindow() && exec->trialsWindow()->isVisible());
        const TrialResult& result = exec->trialsWindow()->result();
        const Exercise& exercise = *p.desk().exercise();
        QCOMPARE(result.settings.family, ExerciseCheck::trialFamily(*exercise.random));
        auto* list = exec->trialsWindow()->findChild<QListWidget*>("LstResultats");
        QCOMPARE(list->item(0)->text(), "Plateaux au hasard de l'exercice « Jusqu'au mur » :");
        QCOMPARE(list->item(1)->text(), "But atteint sur 100 plateaux sur 100");
        QCOMPARE(list->count(), 2 + TrialResult::lineCount);

        // Three steps on open random boards, in the exercise that turns left: each line says
        // what its goal lacks; its arrival cell is told only on its own boards, so no board
        // is counted as a success.
        Pupil q;
        q.menuItem("mnuExercice(2)")->trigger();
        q.press("cmdAction(0)", 3);
        FrmExec* other = q.ws().executionWindow();
        QTest::mouseClick(other->findChild<QPushButton*>("CmdEssayer"), Qt::LeftButton);
        QTRY_VERIFY(other->trialsWindow() && other->trialsWindow()->isVisible());
        const TrialResult& open = other->trialsWindow()->result();
        QCOMPARE(open.settings.family, std::nullopt);
        auto* lines = other->trialsWindow()->findChild<QListWidget*>("LstResultats");
        QCOMPARE(lines->item(0)->text(), "Plateaux au hasard, hors de l'exercice : seul "
                                         "« Vérifier » dit si l'exercice est réussi.");
        QVERIFY(lines->item(1)->text().startsWith("But manqué sur "));
        QVERIFY(lines->item(1)->text().endsWith(
            "le reste du but ne se dit que sur les plateaux de l'exercice."));
        for (size_t i = 0; i < open.failing.size(); ++i)
            QCOMPARE(lines->item(2 + TrialResult::lineCount + int(i))->text(),
                     QStringLiteral("Plateau %1 : %2")
                         .arg(open.failing[i].index + 1)
                         .arg(open.goalFailures[i]));
        QVERIFY(!open.failing.empty());

        // A trail of marks, its goal only its own boards' marks: open boards cannot tell it,
        // so the trials say nothing of the goal, only where each board ended.
        Pupil r;
        r.menuItem("mnuExercice(4)")->trigger();
        FrmExec* third = r.ws().executionWindow();
        QTest::mouseClick(third->findChild<QPushButton*>("CmdEssayer"), Qt::LeftButton);
        QTRY_VERIFY(third->trialsWindow() && third->trialsWindow()->isVisible());
        const TrialResult& untold = third->trialsWindow()->result();
        QVERIFY(!untold.judged);
        auto* told = third->trialsWindow()->findChild<QListWidget*>("LstResultats");
        QCOMPARE(told->item(0)->text(), "Plateaux au hasard, hors de l'exercice : seul "
                                        "« Vérifier » dit si l'exercice est réussi.");
        QCOMPARE(told->item(1)->text(), untold.lines().first());
        for (int i = 0; i < told->count(); ++i)
            QVERIFY(!told->item(i)->text().startsWith("But atteint"));
    }

    // Random boards are no secret: each "Vérifier" draws its own, and a line of them draws
    // that check's board, whose run is told against the goal.
    void eachCheckDrawsItsOwnRandomBoards()
    {
        Pupil p;
        p.menuItem("mnuExercice(1)")->trigger();
        p.random.values.enqueue(0.25);
        p.verify();
        const Exercise first = *p.desk().checkedExercise();
        p.random.values.enqueue(0.75);
        p.verify();
        const Exercise second = *p.desk().checkedExercise();
        QVERIFY(first.random->seed != second.random->seed);
        const int random = int(first.boards.size());
        QVERIFY(ExerciseCheck::boardAt(first, random) != ExerciseCheck::boardAt(second, random));
        QListWidget* list = p.desk().verification()->list();
        QListWidgetItem* line = list->item(1 + random);
        QVERIFY(line->text().contains("(au hasard)"));
        emit list->itemActivated(line);
        FrmExec* exec = p.ws().executionWindow();
        QCOMPARE(exec->currentBoard(), ExerciseCheck::boardAt(second, random));
        exec->findChild<QSlider*>("SliVitesse")->setValue(0);
        QTest::mouseClick(exec->findChild<QPushButton*>("CmdExec"), Qt::LeftButton);
        QTRY_COMPARE(exec->session().state(), RunState::Finished);
        QCOMPARE(exec->session().status(),
                 "Terminé en 0 étape — pas encore : il devait finir devant un mur.");
        // Chosen, the board of a check is no change of the pupil's own: the lines hold.
        QVERIFY(!p.desk().verification()->stale());
    }

    // "Plus petit plateau" on a failing line of a random board: the smallest board the
    // family could give on which the same first rule is broken, told under the results and
    // drawn as the fixed board; no such button on an example's or a hidden board's line.
    void smallestBoardOfAFailingRandomLine()
    {
        Pupil p;
        p.menuItem("mnuExercice(9)")->trigger();
        p.press("cmdAction(0)");
        p.verify();
        FrmVerification* verification = p.desk().verification();
        const Exercise checked = *p.desk().checkedExercise();
        const CheckResult& result = verification->result();
        QListWidget* list = verification->list();
        auto* plusPetit = verification->findChild<QPushButton*>("CmdPlusPetit");
        auto* reduit = verification->findChild<QLabel*>("lblReduit");
        const int head = list->count() - int(result.boards.size());
        const auto click = [list](int row) {
            list->scrollToItem(list->item(row));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->item(row)).center());
            QCOMPARE(list->currentRow(), row);
        };
        int failing = -1;
        for (int i = 0; i < result.boards.size(); ++i) {
            const BoardCheck& line = result.boards[i];
            if (line.passed())
                continue;
            click(head + i);
            const bool random = line.board >= int(checked.boards.size());
            QCOMPARE(plusPetit->isEnabled(), random);
            if (random && failing < 0)
                failing = i;
        }
        QVERIFY(failing >= 0);
        click(head + failing);
        const int number = result.boards[failing].board;
        const FixedBoard start = ExerciseCheck::boardAt(checked, number);
        // Reached by the keyboard from the line.
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), plusPetit);
        QTest::mouseClick(plusPetit, Qt::LeftButton);
        QTRY_VERIFY(reduit->text().startsWith("Plateau "));
        QCOMPARE(plusPetit->text(), QString("Plus petit plateau"));
        // The fixed board now, one the family could give, no larger, failing the same way.
        FrmExec* exec = p.ws().executionWindow();
        const FixedBoard small = exec->currentBoard();
        QVERIFY(p.ws().boards().fixedChosen());
        QVERIFY(ExerciseCheck::fitsFamily(*checked.random, small));
        QVERIFY(small.rows * small.cols < start.rows * start.cols);
        const auto broken = [&](const FixedBoard& board) {
            const BoardRun run = BoardShrink::run(p.ws().session().procedures(), board);
            return GoalCheck::firstBroken(checked, number, ExerciseCheck::endOf(run), 1);
        };
        QCOMPARE(broken(small), broken(start));
        const BoardRun run = BoardShrink::run(p.ws().session().procedures(), small);
        QCOMPARE(reduit->text(),
                 QString("Plateau %1 réduit de %2 × %3 à %4 × %5 : %6")
                     .arg(number + 1)
                     .arg(start.rows)
                     .arg(start.cols)
                     .arg(small.rows)
                     .arg(small.cols)
                     .arg(GoalCheck::firstFailure(checked, number, ExerciseCheck::endOf(run), 1)));
        // Heard as it comes: focused, its words its description.
        QCOMPARE(QApplication::focusWidget(), reduit);
        QCOMPARE(reduit->accessibleDescription(), reduit->text());
        // A board of the exercise's own: the lines still hold.
        QVERIFY(!verification->stale());
    }

    void hintsComeOneByOne()
    {
        Pupil p;
        p.menuItem("mnuExercice(1)")->trigger();
        auto* hints = p.desk().consigne()->findChild<QLabel*>("LblIndices");
        QVERIFY(hints->isHidden());
        p.menuItem("mnuIndice")->trigger();
        QVERIFY(hints->text().startsWith("Indice 1 : "));
        p.menuItem("mnuIndice")->trigger();
        p.menuItem("mnuIndice")->trigger();
        // Each hint is added under the earlier ones, so three labels remain in the text. With the
        // third given, the menu item has nothing left to offer and is disabled.
        QCOMPARE(hints->text().count("Indice "), 3);
        QVERIFY(!p.menuItem("mnuIndice")->isEnabled());
        // Closed, the statement comes back with the hints already given.
        p.desk().consigneWindow()->close();
        p.menuItem("mnuConsigne")->trigger();
        QVERIFY(p.desk().consigneWindow()->isVisible());
        // Looked up again because the label found earlier may have gone with the closed window.
        hints = p.desk().consigne()->findChild<QLabel*>("LblIndices");
        QCOMPARE(hints->text().count("Indice "), 3);
    }

    // Many long hints scroll in their place, the newest in sight: laid out bare, they ran
    // past the window's bottom.
    void longHintsScrollTheNewestInSight()
    {
        Exercise exercise = *ExerciseReader::readFile(ShippedExercises::paths().at(0)).exercise;
        exercise.hints.clear();
        for (int i = 0; i < 12; ++i)
            exercise.hints
                << QStringLiteral("Indice long %1 : ").arg(i) +
                       QStringLiteral("le robot avance puis tourne à droite. ").repeated(8);
        FrmConsigne consigne(exercise);
        consigne.show();
        QVERIFY(QTest::qWaitForWindowExposed(&consigne));
        consigne.showHints(12);
        auto* hints = consigne.findChild<QLabel*>("LblIndices");
        auto* area = consigne.findChild<QScrollArea*>("indices");
        QVERIFY(area && area->isAncestorOf(hints));
        QTRY_VERIFY(area->verticalScrollBar()->maximum() > 0);
        QCOMPARE(area->verticalScrollBar()->value(), area->verticalScrollBar()->maximum());
        const QRect frame = area->geometry();
        QVERIFY(consigne.rect().contains(frame));
    }

    // "Exercices › Consigne" with the statement out of the workspace's visible part (as
    // "Mosaïque" leaves it at 1024 x 600 under a window manager): it comes into sight.
    void theStatementAskedForComesIntoSight()
    {
        Pupil p;
        p.frame().showNormal();
        p.frame().resize(1024, 600);
        QTRY_VERIFY(p.frame().mdiArea()->width() > 1000);
        p.menuItem("mnuExercice(0)")->trigger();
        QMdiSubWindow* consigne = p.desk().consigneWindow();
        const QRect seen = p.frame().mdiArea()->viewport()->rect();
        consigne->move(0, seen.bottom() + 200);
        QTRY_VERIFY(p.frame().mdiArea()->verticalScrollBar()->maximum() > 0);
        p.menuItem("mnuConsigne")->trigger();
        QVERIFY(seen.contains(consigne->geometry().topLeft()));
    }

    void aFailedExampleIsDrawnWhenChosenAHiddenBoardNever()
    {
        Pupil p;
        p.menuItem("mnuExercice(1)")->trigger();
        // Not facing the wall on the boards where it starts far from it.
        p.verify();
        QListWidget* list = p.desk().verification()->list();
        QVERIFY(list->currentRow() > 0);
        QCOMPARE(list->accessibleName(), "Vérification");
        // The second example, where the robot starts away from the wall.
        QListWidgetItem* second = list->item(2);
        QVERIFY(second->text().startsWith("Plateau 2 (exemple) : "));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(second).center());
        const FixedBoard drawn = p.ws().executionWindow()->currentBoard();
        QCOMPARE(drawn, p.desk().exercise()->boards[1].board);
        // The hidden one-row board is checked but never drawn.
        QListWidgetItem* oneRow = list->item(4);
        QVERIFY(oneRow->text().startsWith("Plateau 4 (caché) : "));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(oneRow).center());
        QCOMPARE(p.ws().executionWindow()->currentBoard(), drawn);
        QVERIFY(oneRow->text().endsWith("Ce plateau est caché : cherche sur les exemples ce qui "
                                        "peut arriver."));
        // The results stay with the frame.
        QCOMPARE(p.desk().verificationWindow()->mdiArea(), p.area());
    }

    // What a pupil chose in one exercise's panel never acts in the next one's, nor in a
    // file opened after it.
    void anExerciseOrAFileOpensOnACleanEditor()
    {
        Pupil p;
        QTemporaryDir dir;
        const QString saved = dir.filePath("eleve.quimbol");
        p.dialogs.paths.enqueue(saved);
        p.menuItem("mnuEnregistrerSous")->trigger();
        for (const char* next : {"mnuExercice(3)", "mnuOuvrir"}) {
            p.menuItem("mnuExercice(7)")->trigger();
            auto* onglet = p.main()->findChild<QTabWidget*>("Onglet");
            auto* second = p.main()->findChild<QComboBox*>("ComboTests(1)");
            auto* first = p.main()->findChild<QComboBox*>("ComboTests(0)");
            onglet->setCurrentIndex(0);
            p.press("CheckNot(0)");
            p.press("CheckOpBool(0)");
            QVERIFY(second->isVisible());
            first->setCurrentIndex(0);
            p.press("OptRemplacer");
            onglet->setCurrentIndex(1);
            if (QByteArray(next) == "mnuOuvrir")
                p.dialogs.paths.enqueue(saved);
            p.menuItem(next)->trigger();
            QCOMPARE(onglet->currentIndex(), 0);
            for (const char* box :
                 {"CheckNot(0)", "CheckNot(1)", "CheckOpBool(0)", "CheckOpBool(1)"})
                QVERIFY2(!p.button(box)->isChecked(), box);
            QVERIFY(second->isHidden());
            // As the same opened in a program just started shows it.
            Pupil fresh;
            if (QByteArray(next) == "mnuOuvrir")
                fresh.dialogs.paths.enqueue(saved);
            fresh.menuItem(next)->trigger();
            QCOMPARE(first->currentText(),
                     fresh.main()->findChild<QComboBox*>("ComboTests(0)")->currentText());
            QVERIFY(p.button("OptAjouter")->isChecked());
        }
    }

    // The board already fixed, chosen again after a trial's line drew another one: drawn
    // again, not left as the trial's.
    void theFixedBoardIsDrawnAgainAfterATrialsLine()
    {
        Pupil p;
        p.menuItem("mnuExercice(1)")->trigger();
        p.verify();
        QListWidget* list = p.desk().verification()->list();
        QListWidgetItem* second = list->item(2);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(second).center());
        FrmExec* exec = p.ws().executionWindow();
        const FixedBoard chosen = exec->currentBoard();
        QCOMPARE(chosen, p.desk().exercise()->boards[1].board);

        QTest::mouseClick(exec->findChild<QPushButton*>("CmdEssayer"), Qt::LeftButton);
        QTRY_VERIFY(exec->trialsWindow() && exec->trialsWindow()->isVisible());
        auto* trials = exec->trialsWindow()->findChild<QListWidget*>("LstResultats");
        QVERIFY(trials->count() > 0);
        emit trials->itemActivated(trials->item(trials->count() - 1));
        QVERIFY(exec->currentBoard() != chosen);

        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(second).center());
        QVERIFY(exec->currentBoard() == chosen);
        QCOMPARE(exec->session().state(), RunState::Ready);
    }

    void sensorsNotAllowedAreGreyedInTheLists()
    {
        Pupil p;
        p.menuItem("mnuExercice(3)")->trigger();
        auto* tests = p.main()->findChild<QComboBox*>("ComboTests(0)");
        auto* model = qobject_cast<QStandardItemModel*>(tests->model());
        QVERIFY(model);
        // Exactly one sensor stays usable: an entry is enabled if and only if its text is "Devant
        // Mur". The current choice has to be that one too, or the pupil would start on a greyed
        // test.
        for (int i = 0; i < model->rowCount(); ++i)
            QCOMPARE(model->item(i)->isEnabled(), model->item(i)->text() == "Devant Mur");
        QCOMPARE(tests->currentText(), "Devant Mur");
        QVERIFY(!p.main()->findChild<QCheckBox*>("CheckOpBool(0)")->isEnabled());
        // "Nouveau" gives everything back.
        p.menuItem("mnuNouveau")->trigger();
        QVERIFY(!p.desk().exercise());
        // Read through the model found before "Nouveau", so the test counts on the main editor
        // keeping the same list.
        QVERIFY(model->item(0)->isEnabled());
        QVERIFY(p.button("cmdAction(3)")->isEnabled());
        QVERIFY(p.button("cmdAction(3)")->toolTip().isEmpty());
    }

    void closingTheResultsGivesUpTheCheck()
    {
        Pupil p;
        p.menuItem("mnuExercice(1)")->trigger();
        // "TQ NON Sur Marque" with nothing inside never ends.
        p.press("CheckNot(0)");
        p.main()->findChild<QComboBox*>("ComboTests(0)")->setCurrentText("Sur Marque");
        p.press("CmdControle(1)");
        p.menuItem("mnuVerifier")->trigger();
        // Looked at straight after the trigger, before the event loop turns again: the check must
        // already count as running and the program be frozen, with no moment in which the pupil
        // could still edit.
        QVERIFY(p.desk().checking());
        QVERIFY(p.ws().frozen());
        QVERIFY(!p.button("cmdAction(0)")->isEnabled());
        QVERIFY(!p.menuItem("mnuVerifier")->isEnabled());
        p.desk().verificationWindow()->close();
        // Closing only asks the check to give up; its end arrives later through the event loop,
        // hence the two waits. A check given up leaves no tick.
        QTRY_VERIFY(!p.desk().checking());
        QTRY_VERIFY(!p.ws().frozen());
        QVERIFY(p.button("cmdAction(0)")->isEnabled());
        QVERIFY(p.menuItem("mnuVerifier")->isEnabled());
        QVERIFY(!p.menuItem("mnuExercice(1)")->isChecked());
    }

    // "Vérifier" asks the workspace's session: no execution window opens for it, and one
    // closed during a check leaves the check going.
    void aCheckNeedsNoExecutionWindow()
    {
        Pupil passing;
        passing.menuItem("mnuExercice(0)")->trigger();
        passing.ws().executionSubWindow()->close();
        QVERIFY(!passing.ws().executionWindow());
        passing.press("cmdAction(0)", 3);
        passing.verify();
        QVERIFY(!passing.ws().executionWindow());
        QCOMPARE(passing.results().first(), "Bravo ! Réussi sur le plateau.");
    }

    void closingTheExecutionWindowLeavesACheckGoing()
    {
        Pupil p;
        p.menuItem("mnuExercice(1)")->trigger();
        const RunSession* session = &p.ws().session();
        QVERIFY(p.ws().executionWindow());
        // "TQ NON Sur Marque" with nothing inside never ends.
        p.press("CheckNot(0)");
        p.main()->findChild<QComboBox*>("ComboTests(0)")->setCurrentText("Sur Marque");
        p.press("CmdControle(1)");
        p.menuItem("mnuVerifier")->trigger();
        QVERIFY(p.desk().checking());
        QVERIFY(p.ws().executionSubWindow()->close());
        QVERIFY(!p.ws().executionWindow());
        QVERIFY(p.desk().checking());
        QVERIFY(p.ws().frozen());
        // Opened again, the window shows the same session, busy with the check.
        p.ws().showExecutionWindow();
        QCOMPARE(&p.ws().session(), session);
        QVERIFY(!p.ws().executionWindow()->findChild<QPushButton*>("CmdExec")->isEnabled());
        p.desk().verificationWindow()->close();
        QTRY_VERIFY(!p.desk().checking());
        QTRY_VERIFY(p.ws().executionWindow()->findChild<QPushButton*>("CmdExec")->isEnabled());
    }

    void theSavedFileKeepsTheExercise()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("eleve.quimbol");
        {
            // The first pupil lives in this block alone, so what the second one finds can only
            // come from the file. The path is queued before the action that asks for it.
            Pupil p;
            p.menuItem("mnuExercice(0)")->trigger();
            p.press("cmdAction(0)");
            p.dialogs.paths.enqueue(path);
            p.menuItem("mnuEnregistrerSous")->trigger();
        }
        // The saved program carries its exercise inside, and the reader can pull it out without
        // opening a window.
        const ExerciseReader::Result read = ExerciseReader::readFile(path);
        QVERIFY(read.exercise);
        QCOMPARE(read.exercise->id, "trois-pas");
        Pupil p;
        QVERIFY(p.quimbol.files().open(path));
        QVERIFY(p.desk().exercise());
        // DEBUT, Avancer and FIN: the work comes back along with the limits of the exercise.
        QCOMPARE(p.main()->tree().Count(), 3);
        QVERIFY(!p.button("cmdAction(2)")->isEnabled());
    }

    // The first save of work on an exercise asks the pupil's name once; the file, the title
    // and the ticks go with it; "Mon nom…" changes it, and a shared login keeps each
    // pupil's ticks apart.
    void thePupilIsNamedOnceAndTheWorkCarriesTheName()
    {
        QTemporaryDir own;
        useOwnSettings(own.path());
        QTemporaryDir dir;
        const QString path = dir.filePath("programme.quimbol");
        {
            Pupil p;
            p.menuItem("mnuExercice(0)")->trigger();
            p.press("cmdAction(0)");
            p.dialogs.answers.enqueue("  Léa\tMartin ");
            p.dialogs.paths.enqueue(path);
            p.menuItem("mnuEnregistrerSous")->trigger();
            QCOMPARE(p.dialogs.prompts.size(), 1);
            QCOMPARE(p.dialogs.prompts.first().first, "Ton prénom et ton nom :");
            QCOMPARE(ExerciseReader::readFile(path).workspace->eleve, "Léa Martin");
            QCOMPARE(p.frame().windowTitle(), "programme.quimbol[*] — Léa Martin — Le Quimbol");
            p.press("cmdAction(0)");
            p.menuItem("mnuEnregistrer")->trigger();
            QCOMPARE(p.dialogs.prompts.size(), 1);
            PassedExercises::markPassed("trois-pas");
            QVERIFY(PassedExercises::isPassed("trois-pas"));

            // Another pupil at the same login.
            p.dialogs.answers.enqueue("Tom Petit");
            p.menuItem("mnuMonNom")->trigger();
            QCOMPARE(p.frame().windowTitle(), "programme.quimbol[*] — Tom Petit — Le Quimbol");
            QVERIFY(p.frame().isWindowModified());
            QVERIFY(!PassedExercises::isPassed("trois-pas"));
            // An empty answer keeps the name.
            p.menuItem("mnuMonNom")->trigger();
            QCOMPARE(p.frame().windowTitle(), "programme.quimbol[*] — Tom Petit — Le Quimbol");
        }
        {
            // Remembered at the next start: not asked again, and Léa's ticks come back
            // with her name.
            Pupil p;
            p.menuItem("mnuExercice(1)")->trigger();
            p.dialogs.paths.enqueue(dir.filePath("tom.quimbol"));
            p.menuItem("mnuEnregistrerSous")->trigger();
            QCOMPARE(p.dialogs.prompts.size(), 0);
            QCOMPARE(ExerciseReader::readFile(dir.filePath("tom.quimbol")).workspace->eleve,
                     "Tom Petit");
            // A pupil's file opened shows its own pupil's name.
            QVERIFY(p.quimbol.files().open(path));
            QCOMPARE(p.frame().windowTitle(), "programme.quimbol[*] — Léa Martin — Le Quimbol");
            p.dialogs.answers.enqueue("Léa Martin");
            p.menuItem("mnuMonNom")->trigger();
            QVERIFY(PassedExercises::isPassed("trois-pas"));
        }
        useOwnSettings(m_settings.path());
    }

    // An empty answer saves without a name, and is not asked again.
    void anEmptyNameSavesWithoutOne()
    {
        QTemporaryDir own;
        useOwnSettings(own.path());
        QTemporaryDir dir;
        Pupil p;
        p.menuItem("mnuExercice(0)")->trigger();
        p.dialogs.paths.enqueue(dir.filePath("a.quimbol"));
        p.menuItem("mnuEnregistrerSous")->trigger();
        QCOMPARE(p.dialogs.prompts.size(), 1);
        QCOMPARE(ExerciseReader::readFile(dir.filePath("a.quimbol")).workspace->eleve, "");
        QCOMPARE(p.frame().windowTitle(), "a.quimbol[*] — Le Quimbol");
        p.dialogs.paths.enqueue(dir.filePath("b.quimbol"));
        p.menuItem("mnuEnregistrerSous")->trigger();
        QCOMPARE(p.dialogs.prompts.size(), 1);
        useOwnSettings(m_settings.path());
    }

    void aProgramFileIsNoExercise()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("programme.quimbol");
        Pupil p;
        // One path for each dialog: the first answers the save, the second the opening of the same
        // file as an exercise.
        p.dialogs.paths.enqueue(path);
        p.menuItem("mnuEnregistrerSous")->trigger();
        p.dialogs.paths.enqueue(path);
        p.menuItem("mnuOuvrirExercice")->trigger();
        QCOMPARE(p.dialogs.messages.size(), 1);
        QVERIFY(
            p.dialogs.messages.first().startsWith("Ce fichier est un programme, pas un exercice"));
        QVERIFY(!p.desk().exercise());
    }

    // An exercise passed before the program started: the menu, opened from the keyboard,
    // names every shipped exercise with its number and ticks the one passed.
    void theMenuNamesTheShippedExercisesAndTicksThosePassed()
    {
        QTemporaryDir own;
        useOwnSettings(own.path());
        PassedExercises::markPassed(QStringLiteral("jusqu-au-mur"));
        {
            Pupil p;
            p.frame().show();
            QVERIFY(QTest::qWaitForWindowActive(&p.frame()));
            QTest::keyClick(&p.frame(), Qt::Key_X, Qt::AltModifier);
            QMenu* menu = p.frame().mnuExercices();
            QTRY_VERIFY(menu->isVisible());
            QList<QAction*> shipped;
            for (QAction* item : menu->actions())
                if (item->objectName().startsWith(QLatin1String("mnuExercice(")))
                    shipped << item;
            QCOMPARE(shipped.size(), 12);
            QCOMPARE(shipped.at(0)->text(), "&1. Trois pas en avant");
            QCOMPARE(shipped.at(1)->text(), "&2. Jusqu'au mur");
            QVERIFY(shipped.at(9)->text().startsWith("10. "));
            QVERIFY(!shipped.at(0)->isChecked());
            QVERIFY(shipped.at(1)->isChecked());
            QCOMPARE(p.desk().shippedIds().at(1), "jusqu-au-mur");
            // The number opens it.
            QTest::keyClick(menu, Qt::Key_2);
            QTRY_VERIFY(p.desk().exercise());
            QCOMPARE(p.desk().exercise()->id, "jusqu-au-mur");
        }
        useOwnSettings(m_settings.path());
    }

    // The same pupil passes an exercise in another window of the program: its tick is there
    // the next time the menu opens here.
    void aTickPassedElsewhereShowsWhenTheMenuOpens()
    {
        QTemporaryDir own;
        useOwnSettings(own.path());
        {
            Pupil p;
            p.frame().show();
            QVERIFY(QTest::qWaitForWindowActive(&p.frame()));
            QMenu* menu = p.frame().mnuExercices();
            QTest::keyClick(&p.frame(), Qt::Key_X, Qt::AltModifier);
            QTRY_VERIFY(menu->isVisible());
            QAction* second = p.menuItem("mnuExercice(1)");
            QVERIFY(!second->isChecked());
            QTest::keyClick(menu, Qt::Key_Escape);
            QTRY_VERIFY(!menu->isVisible());
            PassedExercises::markPassed(QStringLiteral("jusqu-au-mur"));
            QTest::keyClick(&p.frame(), Qt::Key_X, Qt::AltModifier);
            QTRY_VERIFY(menu->isVisible());
            QVERIFY(second->isChecked());
            QVERIFY(!p.menuItem("mnuExercice(0)")->isChecked());
        }
        useOwnSettings(m_settings.path());
    }
};

QTEST_MAIN(TestExerciseDesk)
#include "tst_exercisedesk.moc"
