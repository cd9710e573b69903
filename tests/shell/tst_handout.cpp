/*
 * Runs the program through scripted dialogs and inspects the files it writes, to prove that
 * answers stay out of what a pupil receives. A teacher's exercise with a solution and a hidden
 * board is built once, saved to a shared temporary directory, and used beside the shipped
 * exercises as a data row. Each test triggers menus or calls, queues the path a dialog will ask
 * for beforehand, then reads the resulting file back, both as raw text and through the reader. The
 * later tests reopen such files in a fresh program and compare boards, check results and messages
 * with the full exercise.
 */
#include "OwnSettings.h"
#include "ScriptedProgram.h"

#include "BoardChoice.h"
#include "Exercise.h"
#include "ExerciseAuthoring.h"
#include "ExerciseCheck.h"
#include "ExerciseDesk.h"
#include "ExerciseReader.h"
#include "ExerciseWriter.h"
#include "FrmExec.h"
#include "FrmVerification.h"
#include "RecoveryFile.h"
#include "ShippedExercises.h"
#include "WorkspaceData.h"
#include "WorkspaceFiles.h"

#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Empty for a file that cannot be opened as well as for an empty one, so callers must treat empty
// as a failure, not as a clean file.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Neither the reference solution nor a board only checked: what a pupil may hold.
QString answersIn(const QString& path)
{
    // Gives back the reason for refusal, or an empty string when the file passes; comparing the
    // result with QString() thus prints the reason when a test fails. The raw text is searched
    // before the file is parsed, so an answer is caught even where the reader would ignore it.
    const QByteArray bytes = contents(path);
    if (bytes.isEmpty())
        return QStringLiteral("%1: nothing written").arg(path);
    if (bytes.contains("\"solution\""))
        return QStringLiteral("%1 holds a solution").arg(path);
    // The quotes belong to the searched text: the word inside a longer sentence, such as a
    // statement, does not match. The conversion to UTF-8 gives the accented letter the same bytes
    // as in the file.
    if (bytes.contains(QStringLiteral("\"caché\"").toUtf8()))
        return QStringLiteral("%1 holds a hidden board").arg(path);
    const ExerciseReader::Result read = ExerciseReader::readFile(path);
    if (!read.exercise)
        return QStringLiteral("%1 does not read as an exercise: %2").arg(path, read.error);
    if (read.exercise->holdsAnswers())
        return QStringLiteral("%1 reads with answers").arg(path);
    return {};
}

// A teacher's own exercise: one example, one hidden board, its solution, a family of
// random boards.
Exercise teachersExercise()
{
    Exercise exercise;
    exercise.id = QStringLiteral("au-mur");
    exercise.title = QStringLiteral("Jusqu'au mur");
    exercise.statement = QStringLiteral("Avance jusqu'au mur.");
    ExerciseBoard example;
    example.board = FixedBoard::empty(1, 5);
    ExerciseBoard hidden;
    // The example keeps the default role. This board comes second in the list, which is why the
    // check calls it "Plateau 2 (caché)".
    hidden.role = ExerciseBoard::Role::Hidden;
    hidden.board = FixedBoard::empty(1, 9);
    exercise.boards << example << hidden;
    RandomFamily family;
    family.count = 3;
    family.seed = 11;
    family.placement.orientation = QStringLiteral("Est");
    exercise.random = family;
    GoalRule mur;
    mur.kind = GoalRule::Kind::Sensor;
    mur.sensor = QStringLiteral("Devant Mur");
    exercise.goal << mur;
    // The pupil starts from the untouched start-up program, the same one the solution below is
    // built on.
    exercise.start = startUpWorkspace().procedures;
    WorkspaceData solution = startUpWorkspace();
    ProcedureData& main = solution.procedures[0];
    // The order of the inserts matters: positions 1, 2 and 3 each follow the line just inserted,
    // giving TQ, Avancer, FIN TQ.
    main.nodes.insert(1, {QStringLiteral("D1"), QStringLiteral("TQ NON Devant Mur"), 1});
    main.nodes.insert(2, {QStringLiteral("A1"), QStringLiteral("Avancer"), 2});
    main.nodes.insert(3, {QStringLiteral("E2"), QStringLiteral("FIN TQ"), 2});
    // Kept in step by hand with the nodes above: one action (A1) and two control lines (D1 and
    // E2).
    main.nbActions = 1;
    main.nbControles = 2;
    exercise.solution = solution.procedures;
    return exercise;
}

// A snapshot of the texts in row order, so an index here is a row of the list.
QStringList lines(FrmVerification* verification)
{
    QStringList all;
    for (int i = 0; i < verification->list()->count(); ++i)
        all << verification->list()->item(i)->text();
    return all;
}

// The check goes on after the menu item returns, so its results can be read only once checking()
// is false; the wait is at most 20 seconds.
void verify(ScriptedProgram& p)
{
    p.menuItem("mnuVerifier")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!p.quimbol.exercises().checking(), 20000);
}

} // namespace

// An exercise handed out holds no answer: a pupil's work, its recovery copy and the copy a
// teacher exports for the pupils, over every shipped exercise and a teacher's own.
class TestHandout : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;
    QTemporaryDir m_dir;
    QString m_teachers;

private slots:
    // Runs before the data functions, so m_teachers is already set when the "teacher" row takes
    // it.
    void initTestCase()
    {
        useOwnSettings(m_settings.path());
        m_teachers = m_dir.filePath("au-mur.quimbol");
        const Exercise exercise = teachersExercise();
        // refusal() and save() both report by message, and an empty one means success.
        QVERIFY(ExerciseAuthoring::refusal(exercise).isEmpty());
        QVERIFY(ExerciseWriter::save(m_teachers, startUpWorkspace(), &exercise).isEmpty());
        // Guards the other tests: if the solution were missing here, finding none in the copies
        // would prove nothing.
        QVERIFY(contents(m_teachers).contains("\"solution\""));
    }

    void nothingAPupilHoldsCarriesTheAnswers_data()
    {
        QTest::addColumn<QString>("exercisePath");
        for (const QString& path : ShippedExercises::paths())
            QTest::newRow(qPrintable(QFileInfo(path).baseName())) << path;
        QTest::newRow("teacher") << m_teachers;
    }

    void nothingAPupilHoldsCarriesTheAnswers()
    {
        QFETCH(QString, exercisePath);
        QTemporaryDir dir;
        const ExerciseReader::Result full = ExerciseReader::readFile(exercisePath);
        QVERIFY(full.exercise && full.exercise->holdsAnswers());

        ScriptedProgram p;
        // Queued before the trigger, because the menu item asks for its path while it runs.
        p.dialogs.paths.enqueue(exercisePath);
        p.menuItem("mnuOuvrirExercice")->trigger();
        QVERIFY(p.quimbol.exercises().exercise());
        p.ws().editor(0)->findChild<QPushButton*>("cmdAction(0)")->click();

        const QString work = dir.filePath("eleve.quimbol");
        p.dialogs.paths.enqueue(work);
        p.menuItem("mnuEnregistrerSous")->trigger();
        QCOMPARE(answersIn(work), QString());

        RecoveryFile recovery(p.quimbol.files(), p.dialogs, dir.filePath("recuperation"));
        // A further edit after the save, so that the recovery copy has unsaved work to hold.
        p.ws().editor(0)->findChild<QPushButton*>("cmdAction(0)")->click();
        recovery.write();
        QCOMPARE(answersIn(recovery.path()), QString());

        const QString handed = dir.filePath("pour-les-eleves.quimbol");
        p.dialogs.paths.enqueue(handed);
        QVERIFY(p.quimbol.authoring().exportForPupils());
        QCOMPARE(answersIn(handed), QString());
        // The same exercise, its examples and random family, its starting program.
        const ExerciseReader::Result read = ExerciseReader::readFile(handed);
        // Dereferenced without a test because answersIn() has just shown that the file reads as an
        // exercise.
        QCOMPARE(*read.exercise, full.exercise->pupilCopy());
        // The program open here was edited by the two clicks, so equality with start shows that
        // the export does not carry the current work.
        QCOMPARE(read.workspace->procedures, full.exercise->start);
    }

    // The copy handed out, opened as any file (a double-click, "Ouvrir…"), starts as the
    // exercise does: on its first example, not on an open random board.
    void aHandedOutCopyOpensOnItsFirstExample()
    {
        const QString handed = m_dir.filePath("labyrinthe-eleves.quimbol");
        const QString path = ShippedExercises::paths().last();
        const Exercise full = *ExerciseReader::readFile(path).exercise;
        {
            // The first program is destroyed at the end of this block, so the second one knows
            // only what the file tells it.
            ScriptedProgram p;
            p.dialogs.paths.enqueue(path);
            p.menuItem("mnuOuvrirExercice")->trigger();
            p.dialogs.paths.enqueue(handed);
            QVERIFY(p.quimbol.authoring().exportForPupils());
        }
        ScriptedProgram p;
        QVERIFY(p.quimbol.files().open(handed));
        QVERIFY(p.ws().boards().fixedChosen());
        // exampleBoards() gives indexes into boards, not the boards themselves.
        QCOMPARE(*p.ws().boards().board(), full.boards[full.exampleBoards().first()].board);
        QVERIFY(!p.ws().modified());
    }

    // Reopened from the pupil's file, a shipped exercise is still checked on its hidden
    // boards, which the program keeps; the line of a hidden board says what failed but
    // does not draw it.
    void aShippedExerciseIsCheckedOnItsHiddenBoardsFromThePupilsFile()
    {
        const QString path = ShippedExercises::paths().at(1);
        const Exercise full = *ExerciseReader::readFile(path).exercise;
        const QString work = m_dir.filePath("eleve-mur.quimbol");
        {
            ScriptedProgram p;
            // The index must match the one given to paths() above, or the expected boards would be
            // those of another exercise.
            p.quimbol.exercises().openShipped(1);
            p.dialogs.paths.enqueue(work);
            p.menuItem("mnuEnregistrerSous")->trigger();
        }
        ScriptedProgram p;
        QVERIFY(p.quimbol.files().open(work));
        QVERIFY(!p.quimbol.exercises().exercise()->holdsAnswers());
        p.ws().showExecutionWindow();
        verify(p);
        FrmVerification* verification = p.quimbol.exercises().verification();
        // The file holds no hidden board, yet the count is that of the full exercise: the missing
        // ones were supplied by the program.
        QCOMPARE(verification->result().boards.size(), full.boardCount());
        QListWidget* list = verification->list();
        int hiddenRow = -1;
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text().contains("(caché) : ")) {
                hiddenRow = i;
                break;
            }
        // Refuses -1, when no hidden board was listed, and row 0 as well.
        QVERIFY(hiddenRow > 0);
        const QString failure = list->item(hiddenRow)->text();
        // Taken before the click, to show afterwards that choosing a hidden line leaves the drawn
        // board alone.
        const FixedBoard before = p.ws().executionWindow()->currentBoard();
        // The click goes to the viewport because visualItemRect() is in its coordinates.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(hiddenRow)).center());
        QCOMPARE(p.ws().executionWindow()->currentBoard(), before);
        QCOMPARE(list->item(hiddenRow)->text(),
                 failure + "\nCe plateau est caché : cherche sur les exemples ce qui peut "
                           "arriver.");
        // Chosen twice, it says it once.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(hiddenRow)).center());
        QCOMPARE(list->item(hiddenRow)->text().count("Ce plateau est caché"), 1);
        // An example's line still draws its board.
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text().startsWith("Plateau 2 (exemple)")) {
                list->setCurrentRow(i);
                emit list->itemActivated(list->item(i));
            }
        // Lines are numbered from 1 and boards from 0, so "Plateau 2" is boards[1].
        QCOMPARE(p.ws().executionWindow()->currentBoard(), full.boards[1].board);
    }

    // A pupil's file written before the answers were left out: it opens, is checked on its
    // own hidden boards as before, and its next save drops them.
    void anOldPupilsFileWithItsSolutionChecksAsBeforeAndLosesItAtTheNextSave()
    {
        const Exercise exercise = teachersExercise();
        const QString old = m_dir.filePath("ancien.quimbol");
        // Saving the exercise whole, answers included, reproduces such a file.
        QVERIFY(ExerciseWriter::save(old, startUpWorkspace(), &exercise).isEmpty());
        ScriptedProgram p;
        QVERIFY(p.quimbol.files().open(old));
        QCOMPARE(*p.quimbol.exercises().exercise(), exercise);
        verify(p);
        // The saved work is the bare start-up program, without Avancer, so the robot is still in
        // column 1 and the goal of facing a wall fails.
        QCOMPARE(lines(p.quimbol.exercises().verification()).at(2),
                 "Plateau 2 (caché) : le robot finit en ligne 1, colonne 1 ; il devait finir "
                 "devant un mur.");
        QCOMPARE(p.quimbol.exercises().verification()->result().boards.size(),
                 exercise.boardCount());
        // No path is queued: the file already has one, and this save overwrites it.
        p.menuItem("mnuEnregistrer")->trigger();
        QCOMPARE(answersIn(old), QString());
        // Nor does a saved file carry the check's result.
        QVERIFY(!contents(old).contains("Réussi"));
        QVERIFY(!contents(old).contains("Plateau 2"));
    }
};

// The .moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestHandout)
#include "tst_handout.moc"
