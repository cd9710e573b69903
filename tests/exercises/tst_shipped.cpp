/*
 * Turns each shipped exercise's path into a test row, reads the file, and puts its solution, an
 * empty program and its starting program through the same check, expecting only the first to pass.
 */
#include "ExerciseCheck.h"
#include "ExerciseReader.h"
#include "LoadedProgram.h"
#include "ShippedExercises.h"
#include "WorkspaceData.h"

#include <QtTest>

// Every exercise that comes with the program: it reads, its solution passes its check on
// every board, and neither an empty program nor its starting program does.
class TestShipped : public QObject {
    Q_OBJECT
private slots:
    // With no path listed, eachExercise() would have no row to test, so the count is checked
    // apart.
    void twelveAtLeast() { QVERIFY(ShippedExercises::paths().size() >= 12); }

    void eachExercise_data()
    {
        QTest::addColumn<QString>("path");
        for (const QString& path : ShippedExercises::paths())
            QTest::newRow(qPrintable(QFileInfo(path).baseName())) << path;
    }

    void eachExercise()
    {
        QFETCH(QString, path);
        const ExerciseReader::Result read = ExerciseReader::readFile(path);
        QCOMPARE(read.error, QString());
        QVERIFY(read.exercise);
        const Exercise& exercise = *read.exercise;
        QVERIFY(!exercise.exampleBoards().isEmpty());
        QVERIFY(!exercise.hints.isEmpty());
        // The solution is dereferenced just below, so an exercise without one must stop here.
        QVERIFY(exercise.solution);

        const LoadedProgram solution(*exercise.solution);
        const CheckResult solved = ExerciseCheck::check(solution, exercise);
        // The boards come before the overall verdict so that a failure shows the line of the board
        // concerned.
        for (const BoardCheck& board : solved.boards)
            QVERIFY2(board.passed(), qPrintable(board.line()));
        QVERIFY(solved.passed());

        const LoadedProgram empty(startUpWorkspace().procedures);
        QVERIFY(!ExerciseCheck::check(empty, exercise).passed());
        const LoadedProgram start(exercise.start);
        QVERIFY(!ExerciseCheck::check(start, exercise).passed());
    }
};

QTEST_GUILESS_MAIN(TestShipped)
#include "tst_shipped.moc"
