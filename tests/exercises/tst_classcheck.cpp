#include "ClassCheck.h"
#include "ClassCsv.h"
#include "ClassWindow.h"
#include "Exercise.h"
#include "ExerciseWriter.h"
#include "Fakes.h"
#include "ProgramText.h"
#include "ProgramTree.h"
#include "ProgramWriter.h"
#include "WorkspaceData.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The teacher's exercise: end three cells east of the start, in at most three instructions,
// on two one-row boards.
Exercise teacherCopy()
{
    Exercise exercise;
    exercise.id = QStringLiteral("trois-pas");
    exercise.title = QStringLiteral("Trois pas en avant");
    exercise.statement = QStringLiteral("Avance de trois cases.");
    ExerciseBoard first;
    first.board = FixedBoard::empty(1, 5);
    first.arrival = QPoint(3, 0);
    ExerciseBoard second = first;
    second.role = ExerciseBoard::Role::Hidden;
    second.board.robot = QPoint(1, 0);
    second.arrival = QPoint(4, 0);
    exercise.boards << first << second;
    GoalRule arrive;
    arrive.kind = GoalRule::Kind::Cell;
    GoalRule few;
    few.kind = GoalRule::Kind::MaxInstructions;
    few.limit = 3;
    exercise.goal << arrive << few;
    return exercise;
}

WorkspaceData program(const QStringList& lines)
{
    ProgramTree tree;
    build(tree, lines);
    tree.restoreCounters(100, 100, 100);
    WorkspaceData workspace = startUpWorkspace();
    workspace.procedures[0] = capture(tree, QStringLiteral("Programme Principal"));
    return workspace;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The folder a teacher collects: a pass, a fail, a damaged file, another exercise's, a
// plain program, a pupil who raised the limit in the file, a subfolder and a file that is
// no program file.
void fillFolder(const QString& folder)
{
    const Exercise exercise = teacherCopy();
    const WorkspaceData good = program({"Avancer", "Avancer", "Avancer"});
    // Right on the second board only, where the wall is three cells away.
    const WorkspaceData bad = program({"TQ NON Devant Mur", "  Avancer", "  FIN TQ"});
    QVERIFY(ExerciseWriter::save(folder + "/eleve2.quimbol", good, &exercise).isEmpty());
    QVERIFY(ExerciseWriter::save(folder + "/eleve10.quimbol", bad, &exercise).isEmpty());
    writeFile(folder + "/abime.quimbol", "{\"format\": \"quimbol\", \"vers");
    Exercise other = exercise;
    other.id = QStringLiteral("jusqu-au-mur");
    other.title = QStringLiteral("Jusqu'au mur");
    QVERIFY(ExerciseWriter::save(folder + "/autre.quimbol", good, &other).isEmpty());
    QVERIFY(ProgramWriter::save(folder + "/libre.quimbol", bad).isEmpty());
    // The rules in the pupil's own file made to fit the program.
    Exercise edited = exercise;
    edited.boards[0].arrival = QPoint(4, 0);
    QVERIFY(ExerciseWriter::save(folder + "/triche.quimbol", bad, &edited).isEmpty());
    QVERIFY(QDir(folder).mkdir("rendus"));
    QVERIFY(ExerciseWriter::save(folder + "/rendus/eleve3.quimbol", good, &exercise).isEmpty());
    writeFile(folder + "/notes.txt", "rien");
}

} // namespace

class TestClassCheck : public QObject {
    Q_OBJECT
private slots:
    void folderGivesARowAFileCheckedAgainstTheTeachersCopy();
    void csvBytesAreWhatASpreadsheetOpens();
    void windowShowsTheTableAndExportsIt();
};

void TestClassCheck::folderGivesARowAFileCheckedAgainstTheTeachersCopy()
{
    QTemporaryDir dir;
    fillFolder(dir.path());
    const QList<PupilResult> results = ClassCheck::checkFolder(dir.path(), teacherCopy());

    QStringList rows;
    for (const PupilResult& result : results) {
        QStringList fields{
            result.fileName, result.checked() ? (result.passed() ? "oui" : "non") : "",
            result.checked() ? QString("%1 / %2").arg(result.passedBoards).arg(result.boards) : "",
            // What the reader says of the damaged file is its own affair.
            result.status == PupilResult::Status::Unreadable
                ? result.firstFailure.section(" : ", 0, 0)
                : result.firstFailure,
            QString::number(result.instructions)};
        rows << fields.join(" | ");
    }
    QCOMPARE(rows,
             (QStringList{
                 "abime.quimbol |  |  | Fichier illisible | -1",
                 "autre.quimbol |  |  | Autre exercice : « Jusqu'au mur » | 3",
                 "eleve2.quimbol | oui | 2 / 2 |  | 3",
                 "eleve10.quimbol | non | 1 / 2 | Plateau 1 (exemple) : le robot finit en ligne 1, "
                 "colonne 5 ; il devait finir en ligne 1, colonne 4. | 2",
                 "libre.quimbol |  |  | Programme sans exercice | 2",
                 // Its own file says board 1 ends where this program ends: it fails all the same.
                 "triche.quimbol | non | 1 / 2 | Plateau 1 (exemple) : le robot finit en ligne 1, "
                 "colonne 5 ; il devait finir en ligne 1, colonne 4. | 2",
             }));
    QVERIFY(results[0].firstFailure.startsWith("Fichier illisible : "));
    QVERIFY(results[0].firstFailure.size() > 25);
    QVERIFY(results[2].listing.startsWith("Programme Principal\n    DEBUT\n        Avancer\n"));
}

void TestClassCheck::csvBytesAreWhatASpreadsheetOpens()
{
    PupilResult pass;
    pass.fileName = "léa.quimbol";
    pass.status = PupilResult::Status::Checked;
    pass.passedBoards = pass.boards = 10;
    pass.instructions = 4;
    PupilResult fail = pass;
    fail.fileName = "tom; \"le grand\".quimbol";
    fail.passedBoards = 8;
    fail.firstFailure = "Plateau 3 (exemple) : le robot finit en ligne 2, colonne 5 ; il devait "
                        "finir devant le trésor.";
    PupilResult damaged;
    damaged.fileName = "=1+1.quimbol";
    damaged.firstFailure = "Fichier illisible : ce n'est pas un programme.";

    const QByteArray expected =
        "\xEF\xBB\xBF"
        "Fichier;R\xC3\xA9ussi;Plateaux;Premier \xC3\xA9"
        "chec;Instructions\r\n"
        "l\xC3\xA9"
        "a.quimbol;oui;10 / 10;;4\r\n"
        "\"tom; \"\"le grand\"\".quimbol\";non;8 / 10;\"Plateau 3 (exemple) : le robot finit en "
        "ligne 2, colonne 5 ; il devait finir devant le tr\xC3\xA9sor.\";4\r\n"
        "'=1+1.quimbol;;;Fichier illisible : ce n'est pas un programme.;\r\n";
    QCOMPARE(ClassCsv::write({pass, fail, damaged}), expected);
    QCOMPARE(ClassCsv::write({}), QByteArray("\xEF\xBB\xBF"
                                             "Fichier;R\xC3\xA9ussi;Plateaux;Premier \xC3\xA9"
                                             "chec;Instructions\r\n"));
}

void TestClassCheck::windowShowsTheTableAndExportsIt()
{
    QTemporaryDir dir;
    fillFolder(dir.path());
    const QList<PupilResult> results = ClassCheck::checkFolder(dir.path(), teacherCopy());
    RecordingDialogs dialogs;
    ClassWindow window(dialogs);
    window.showResults(dir.path(), "Trois pas en avant", results);

    auto* table = window.findChild<QTableView*>("GrdClasse");
    QVERIFY(table);
    QCOMPARE(table->accessibleName(), QStringLiteral("Classe"));
    QCOMPARE(table->model()->rowCount(), 6);
    QCOMPARE(table->model()->columnCount(), 5);
    QStringList headers;
    for (int c = 0; c < 5; ++c)
        headers << table->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(headers,
             (QStringList{"Fichier", "Réussi", "Plateaux", "Premier échec", "Instructions"}));
    QCOMPARE(table->model()->index(3, 2).data().toString(), QStringLiteral("1 / 2"));

    // Choosing a row shows that pupil's check and program, read-only.
    table->setCurrentIndex(table->model()->index(3, 0));
    QCOMPARE(
        window.details(),
        QStringLiteral("eleve10.quimbol\n"
                       "Réussi sur 1 plateau sur 2\n"
                       "Plateau 1 (exemple) : le robot finit en ligne 1, colonne 5 ; il devait "
                       "finir en ligne 1, colonne 4.\n"
                       "Plateau 2 (caché) : réussi.\n"
                       "\n"
                       "Programme Principal\n"
                       "    DEBUT\n"
                       "        TQ NON Devant Mur\n"
                       "            Avancer\n"
                       "            FIN TQ\n"
                       "    FIN\n"));

    const QString csv = dir.filePath("classe.csv");
    dialogs.paths.enqueue(dir.filePath("classe"));
    window.findChild<QPushButton*>("CmdExporterCsv")->click();
    QCOMPARE(dialogs.fileDialogs.last(), "document: Exporter en CSV | Tableaux CSV (*.csv) | " +
                                             QFileInfo(dir.path()).absolutePath() + "/" +
                                             QFileInfo(dir.path()).fileName() + ".csv");
    QFile file(csv);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), ClassCsv::write(results));
}

QTEST_MAIN(TestClassCheck)
#include "tst_classcheck.moc"
