#include "BilanWindow.h"
#include "ClassBilan.h"
#include "ClassCheck.h"
#include "ClassCheckRunner.h"
#include "ClassColumns.h"
#include "ClassCsv.h"
#include "ClassWindow.h"
#include "Exercise.h"
#include "ExerciseWriter.h"
#include "Fakes.h"
#include "ForbiddenUses.h"
#include "ProgramWriter.h"
#include "ThreeSteps.h"
#include "WorkspaceData.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// The teacher's exercise: end three cells east of the start, in at most three instructions,
// on two one-row boards.
Exercise teacherCopy()
{
    Exercise exercise = threeStepsExercise();
    GoalRule few;
    few.kind = GoalRule::Kind::MaxInstructions;
    few.limit = 3;
    exercise.goal << few;
    return exercise;
}

// A failing QVERIFY returns from the function it stands in, so this helper must return void, and
// the test that called it carries on.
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

// A class folder as a school's server collects it, from a recipe: "path=what", where what
// is "bon" (passes), "faux" (fails), "autre" (another exercise's file), "nom:Léa Martin"
// (passes, the pupil's name in the file), "dossier" (an empty folder), "fifo", "lien-dehors"
// (a link out of the class folder), "lien-mort", "boucle", "gros" (over 10 MiB),
// "peripherique" (a device), "interdit" (unreadable). A path's "\\xE9" is one byte, as a
// name in Latin-1 is. Files are dated in recipe order, a minute apart, the last the most
// recent.
void lay(const QString& root, const QStringList& recipe)
{
    const Exercise exercise = teacherCopy();
    Exercise other = exercise;
    other.id = QStringLiteral("jusqu-au-mur");
    other.title = QStringLiteral("Jusqu'au mur");
    const WorkspaceData good = program({"Avancer", "Avancer", "Avancer"});
    const WorkspaceData bad = program({"TQ NON Devant Mur", "  Avancer", "  FIN TQ"});
    QDateTime date(QDate(2027, 1, 4), QTime(8, 0));
    for (const QString& line : recipe) {
        const QString name = line.section(u'=', 0, 0);
        const QString what = line.section(u'=', 1);
        QByteArray native = QFile::encodeName(root) + '/' + name.toUtf8();
        native.replace("\\xE9", "\xE9");
        const QString path = QFile::decodeName(native);
        for (qsizetype slash = native.indexOf('/', root.size() + 1); slash > 0;
             slash = native.indexOf('/', slash + 1))
            ::mkdir(native.left(slash).constData(), 0755);
        const auto write = [&](const WorkspaceData& workspace, const Exercise& of) {
            const QByteArray bytes = ExerciseWriter::write(workspace, &of);
            FILE* out = fopen(native.constData(), "wb");
            QVERIFY(out);
            fwrite(bytes.constData(), 1, size_t(bytes.size()), out);
            fclose(out);
        };
        if (what == "bon")
            write(good, exercise);
        else if (what == "faux")
            write(bad, exercise);
        else if (what == "autre")
            write(good, other);
        else if (what.startsWith("nom:")) {
            WorkspaceData named = good;
            named.eleve = what.mid(4);
            write(named, exercise);
        } else if (what == "dossier")
            QVERIFY(QDir().mkpath(path));
        else if (what == "fifo")
            QCOMPARE(mkfifo(native.constData(), 0644), 0);
        else if (what == "interdit") {
            write(good, exercise);
            QCOMPARE(chmod(native.constData(), 0), 0);
        } else if (what == "peripherique")
            QCOMPARE(mknod(native.constData(), S_IFCHR | 0644, makedev(1, 3)), 0);
        else if (what == "lien-dehors")
            QCOMPARE(symlink("/etc/hostname", native.constData()), 0);
        else if (what == "lien-mort")
            QCOMPARE(symlink("parti.quimbol", native.constData()), 0);
        else if (what == "boucle")
            QCOMPARE(symlink(name.section(u'/', -1).toUtf8().constData(), native.constData()), 0);
        else if (what == "gros") {
            write(good, exercise);
            QCOMPARE(truncate(native.constData(), 11 * 1024 * 1024), 0);
        }
        if (what == "bon" || what == "faux" || what == "autre" || what.startsWith("nom:")) {
            const timespec times[2] = {{date.toSecsSinceEpoch(), 0}, {date.toSecsSinceEpoch(), 0}};
            QCOMPARE(utimensat(AT_FDCWD, native.constData(), times, 0), 0);
        }
        date = date.addSecs(60);
    }
}

// The rows as the table shows them: pupil | file | boards | first failure, shortened.
QStringList rowsOf(const QList<PupilResult>& results, bool latestOnly = true)
{
    QStringList rows;
    for (const PupilResult& result : results) {
        if (latestOnly && !result.latest)
            continue;
        rows << QStringList{ClassColumns::text(result, ClassColumns::Column::Eleve),
                            ClassColumns::text(result, ClassColumns::Column::Fichier),
                            ClassColumns::text(result, ClassColumns::Column::Plateaux),
                            result.firstFailure.section(" ; ", 0, 0)}
                    .join(" | ");
    }
    return rows;
}

} // namespace

class TestClassCheck : public QObject {
    Q_OBJECT
private slots:
    void folderGivesARowAFileCheckedAgainstTheTeachersCopy();
    void collectedFoldersGiveAPupilARow_data();
    void collectedFoldersGiveAPupilARow();
    void nameInFileNamesThePupil();
    void aNameOfSpacesIsNoName();
    void sameBoardsAreJudgedEachByItsOwnRules();
    void mistakesAreGroupedUnderTheirBoardAndRule();
    void bilanGivesAPupilARowAndAnExerciseAColumn();
    void bilanTellsAnUnreadableFileFromNothingHandedIn();
    void backgroundCheckTellsProgressAndStopsWhenCancelled();
    void csvBytesAreWhatASpreadsheetOpens();
    void windowShowsTheTableAndExportsIt();
    void aToolTightenedSinceFailsEveryBoardNamingIt();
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
                 // A subfolder is a pupil's folder, read one level down.
                 "eleve3.quimbol | oui | 2 / 2 |  | 3",
                 // Its own file says board 1 ends where this program ends: it fails all the same.
                 "triche.quimbol | non | 1 / 2 | Plateau 1 (exemple) : le robot finit en ligne 1, "
                 "colonne 5 ; il devait finir en ligne 1, colonne 4. | 2",
             }));
    QVERIFY(results[0].firstFailure.startsWith("Fichier illisible : "));
    QVERIFY(results[0].firstFailure.size() > 25);
    QVERIFY(results[2].listing.startsWith("Programme Principal\n    DEBUT\n        Avancer\n"));
}

void TestClassCheck::collectedFoldersGiveAPupilARow_data()
{
    QTest::addColumn<QStringList>("recipe");
    QTest::addColumn<QStringList>("rows");
    const QString fails = "Plateau 1 (exemple) : le robot finit en ligne 1, colonne 5";
    QTest::newRow("flat") << QStringList{"lea.quimbol=bon", "tom.quimbol=faux"}
                          << QStringList{"lea | lea.quimbol | 2 / 2 | ",
                                         "tom | tom.quimbol | 1 / 2 | " + fails};
    QTest::newRow("one level") << QStringList{"Léa/programme.quimbol=bon",
                                              "Tom/programme.quimbol=faux"}
                               << QStringList{"Léa | programme.quimbol | 2 / 2 | ",
                                              "Tom | programme.quimbol | 1 / 2 | " + fails};
    QTest::newRow("mixed") << QStringList{"zoe.quimbol=faux", "Léa/programme.quimbol=bon"}
                           << QStringList{"Léa | programme.quimbol | 2 / 2 | ",
                                          "zoe | zoe.quimbol | 1 / 2 | " + fails};
    // The most recent attempt is the pupil's row, whatever the names say.
    QTest::newRow("several attempts")
        << QStringList{"Léa/essai2.quimbol=faux", "Léa/essai1.quimbol=bon",
                       "Léa/essai3.quimbol=faux"}
        << QStringList{"Léa | essai3.quimbol (3 fichiers) | 1 / 2 | " + fails};
    // Counted apart, never checked against the wrong exercise.
    QTest::newRow("another exercise")
        << QStringList{"Léa/mur.quimbol=autre", "Léa/mur2.quimbol=autre", "Léa/trois.quimbol=bon",
                       "Tom/mur.quimbol=autre"}
        << QStringList{"Léa | trois.quimbol (2 fichiers d'un autre exercice) | 2 / 2 | ",
                       "Tom | (1 fichier d'un autre exercice) |  | Rien rendu pour cet exercice"};
    QTest::newRow("empty folder") << QStringList{"Léa/=dossier", "Tom/programme.quimbol=bon"}
                                  << QStringList{"Léa |  |  | Rien rendu",
                                                 "Tom | programme.quimbol | 2 / 2 | "};
    // What cannot be read has its row and its reason.
    QTest::newRow("link out")
        << QStringList{"Léa/programme.quimbol=lien-dehors"}
        << QStringList{"Léa | programme.quimbol |  | Lien vers un fichier hors du dossier de "
                       "la classe : pas lu."};
    QTest::newRow("links that lead nowhere")
        << QStringList{"mort.quimbol=lien-mort", "rond.quimbol=boucle"}
        << QStringList{"mort | mort.quimbol |  | Lien vers un fichier qui n'existe pas.",
                       "rond | rond.quimbol |  | Lien qui tourne en rond : il ne mène à aucun "
                       "fichier."};
    QTest::newRow("fifo") << QStringList{"Tom/programme.quimbol=fifo"}
                          << QStringList{"Tom | programme.quimbol |  | Tube nommé (FIFO), pas "
                                         "un fichier : pas lu."};
    QTest::newRow("no permission")
        << QStringList{"Tom/programme.quimbol=interdit"}
        << QStringList{"Tom | programme.quimbol |  | Fichier illisible : le compte de "
                       "l'enseignant n'a pas le droit de le lire."};
    QTest::newRow("device") << QStringList{"Tom/programme.quimbol=peripherique"}
                            << QStringList{"Tom | programme.quimbol |  | Périphérique, pas un "
                                           "fichier : pas lu."};
    QTest::newRow("too big") << QStringList{"gros.quimbol=gros"}
                             << QStringList{"gros | gros.quimbol |  | Plus de 10 Mio : trop gros "
                                            "pour un programme, pas lu."};
    QTest::newRow("folders") << QStringList{"Léa/ancien/programme.quimbol=bon",
                                            "Tom/programme.quimbol/=dossier", ".quimbol/=dossier",
                                            "Zoé/.quimbol/=dossier", "Zoé/.cache/=dossier"}
                             << QStringList{".quimbol | .quimbol |  | Dossier nommé comme un "
                                            "programme : pas lu.",
                                            "Léa | ancien |  | Dossier dans le dossier d'un "
                                            "élève : pas lu (un seul niveau de dossiers est lu).",
                                            "Tom | programme.quimbol |  | Dossier nommé comme "
                                            "un programme : pas lu.",
                                            "Zoé | .quimbol |  | Dossier nommé comme un "
                                            "programme : pas lu."};
    // Shown with the byte replaced, and read all the same.
    QTest::newRow("latin-1 name") << QStringList{"L\\xE9a/programme.quimbol=bon"}
                                  << QStringList{"L\uFFFDa | programme.quimbol | 2 / 2 | "};
}

void TestClassCheck::collectedFoldersGiveAPupilARow()
{
    QFETCH(QStringList, recipe);
    QFETCH(QStringList, rows);
    QTemporaryDir dir;
    const QString kinds = recipe.join(u' ');
    if (kinds.contains("=interdit") && geteuid() == 0)
        QSKIP("Every file is readable to root.");
    if (kinds.contains("=peripherique") &&
        mknod(QFile::encodeName(dir.filePath("essai")).constData(), S_IFCHR | 0644,
              makedev(1, 3)) != 0)
        QSKIP("This system lets no one make a device.");
    QFile::remove(dir.filePath("essai"));
    lay(dir.path(), recipe);
    const auto before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
    QCOMPARE(rowsOf(ClassCheck::checkFolder(dir.path(), teacherCopy())), rows);
    // Nothing written in the pupils' folders.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System), before);
    // A name that is not UTF-8 is beyond QTemporaryDir.
    std::filesystem::remove_all(QFile::encodeName(dir.path()).toStdString());
}

void TestClassCheck::nameInFileNamesThePupil()
{
    QTemporaryDir dir;
    // The name in the file first, then the pupil's folder, then the file's name; two flat
    // files under one name are one pupil's attempts.
    lay(dir.path(), {"Groupe1/programme.quimbol=nom:Léa Martin", "Groupe2/programme.quimbol=bon",
                     "tom.quimbol=nom:Tom Petit", "tom2.quimbol=nom:Tom Petit", "zoe.quimbol=bon"});
    const QList<PupilResult> results = ClassCheck::checkFolder(dir.path(), teacherCopy());
    QCOMPARE(rowsOf(results), (QStringList{"Groupe2 | programme.quimbol | 2 / 2 | ",
                                           "Léa Martin | Groupe1/programme.quimbol | 2 / 2 | ",
                                           "Tom Petit | tom2.quimbol (2 fichiers) | 2 / 2 | ",
                                           "zoe | zoe.quimbol | 2 / 2 | "}));
    QCOMPARE(rowsOf(results, false).size(), 5);

    // The window shows the latest; "Tous les essais" shows the others too.
    RecordingDialogs dialogs;
    ClassWindow window(dialogs);
    window.showResults(dir.path(), "Trois pas en avant", results);
    auto* table = window.findChild<QTableView*>("GrdClasse");
    QCOMPARE(table->model()->rowCount(), 4);
    table->setCurrentIndex(table->model()->index(2, 0));
    QVERIFY(window.details().contains("Autres essais : tom.quimbol (04/01/2027 08:02, 2 / 2)."));
    window.findChild<QCheckBox*>("ChkEssais")->click();
    QCOMPARE(table->model()->rowCount(), 5);
}

// A name of spaces alone, written by hand, names nobody: the folder or the file does.
void TestClassCheck::aNameOfSpacesIsNoName()
{
    QTemporaryDir dir;
    lay(dir.path(), {"Groupe3/programme.quimbol=nom:   ", "sam.quimbol=nom: Sam Roy "});
    QCOMPARE(rowsOf(ClassCheck::checkFolder(dir.path(), teacherCopy())),
             (QStringList{"Groupe3 | programme.quimbol | 2 / 2 | ",
                          "Sam Roy | sam.quimbol | 2 / 2 | "}));
}

void TestClassCheck::sameBoardsAreJudgedEachByItsOwnRules()
{
    // The same board twice, with two arrival cells: run once, judged twice.
    Exercise exercise = teacherCopy();
    exercise.boards[1] = exercise.boards[0];
    exercise.boards[1].arrival = QPoint(4, 0);
    const WorkspaceData three = program({"Avancer", "Avancer", "Avancer"});
    QTemporaryDir dir;
    QVERIFY(ExerciseWriter::save(dir.filePath("lea.quimbol"), three, &exercise).isEmpty());
    const PupilResult result = ClassCheck::checkFile(dir.filePath("lea.quimbol"), exercise);
    QCOMPARE(result.passedBoards, 1);
    QCOMPARE(result.boards, 2);
    QCOMPARE(result.failedBoard, 1);
    QVERIFY(result.firstFailure.startsWith("Plateau 2 (exemple) : le robot finit en ligne 1, "
                                           "colonne 4 ;"));
}

void TestClassCheck::mistakesAreGroupedUnderTheirBoardAndRule()
{
    // Two who stop one cell short on board 1, one who walks to the wall, one on board 2
    // only, two who pass, one damaged file.
    Exercise exercise = teacherCopy();
    exercise.boards[1].board.robot = QPoint(0, 0);
    exercise.boards[1].arrival = QPoint(3, 0);
    exercise.boards[0].board.robot = QPoint(1, 0);
    exercise.boards[0].arrival = QPoint(4, 0);
    QTemporaryDir dir;
    const auto save = [&](const QString& name, const QStringList& lines) {
        QVERIFY(ExerciseWriter::save(dir.filePath(name), program(lines), &exercise).isEmpty());
    };
    save("ana.quimbol", {"Avancer", "Avancer"});
    save("bob.quimbol", {"Avancer", "Avancer", "Avancer"});
    save("cyd.quimbol", {"Avancer", "Avancer"});
    save("dan.quimbol", {"TQ NON Devant Mur", "  Avancer", "  FIN TQ"});
    save("eve.quimbol", {"Avancer", "Avancer", "Avancer"});
    writeFile(dir.filePath("fab.quimbol"), "rien");
    const QList<PupilResult> results = ClassCheck::checkFolder(dir.path(), exercise);
    RecordingDialogs dialogs;
    ClassWindow window(dialogs);
    window.showResults(dir.path(), exercise.title, results);
    window.findChild<QCheckBox*>("ChkRegrouper")->click();
    auto* table = window.findChild<QTableView*>("GrdClasse");
    QStringList rows;
    for (int row = 0; row < table->model()->rowCount(); ++row)
        rows << table->model()->index(row, 0).data().toString();
    const QString short1 = "Plateau 1 (exemple) : le robot finit en ligne 1, colonne 4 ; il devait "
                           "finir en ligne 1, colonne 5.";
    const QString wall = "Plateau 2 (caché) : le robot finit en ligne 1, colonne 5 ; il devait "
                         "finir en ligne 1, colonne 4.";
    QCOMPARE(rows, (QStringList{short1 + " — 2 élèves", "ana", "cyd", wall + " — 1 élève", "dan",
                                "Réussi — 2 élèves", "bob", "eve", "Fichier illisible — 1 élève",
                                "fab"}));
    // A header row names its group across the table, and is no pupil.
    QCOMPARE(table->columnSpan(0, 0), table->model()->columnCount());
    table->setCurrentIndex(table->model()->index(3, 0));
    QCOMPARE(window.details(), wall + " — 1 élève");

    // The CSV holds the groups, in the order shown.
    QTemporaryDir beside;
    const QString csv = beside.filePath("groupes.csv");
    dialogs.paths.enqueue(csv);
    window.findChild<QPushButton*>("CmdExporterCsv")->click();
    QFile file(csv);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split("\r\n", Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 7);
    QVERIFY(lines[0].endsWith(";Groupe"));
    QVERIFY(lines[1].startsWith("ana;"));
    QVERIFY(lines[1].endsWith(";\"" + short1 + "\""));
    QVERIFY(lines[3].startsWith("dan;"));
    QVERIFY(lines[4].endsWith(";Réussi"));
}

void TestClassCheck::bilanGivesAPupilARowAndAnExerciseAColumn()
{
    const Exercise trois = teacherCopy();
    Exercise mur = trois;
    mur.id = "jusqu-au-mur";
    mur.title = "Jusqu'au mur";
    mur.goal.removeLast(); // as many instructions as it takes
    mur.boards[0].arrival = QPoint(4, 0);
    QTemporaryDir dir;
    // Léa passes both, the later of her two attempts at the first; Tom fails one, hands
    // the other in under another name than his folder's; Zoé's folder is empty; a file of
    // no exercise of the term.
    lay(dir.path(), {"Léa/trois-1.quimbol=faux", "Léa/trois-2.quimbol=bon", "Tom/a.quimbol=faux",
                     "Zoé/=dossier"});
    const WorkspaceData wall = program({"TQ NON Devant Mur", "  Avancer", "  FIN TQ"});
    QVERIFY(ExerciseWriter::save(dir.filePath("Léa/mur.quimbol"), wall, &mur).isEmpty());
    WorkspaceData named = program({"Avancer"});
    named.eleve = "Tom Petit";
    QVERIFY(ExerciseWriter::save(dir.filePath("Tom/mur.quimbol"), named, &mur).isEmpty());
    Exercise other = trois;
    other.id = "autre";
    QVERIFY(ExerciseWriter::save(dir.filePath("Tom/autre.quimbol"), wall, &other).isEmpty());

    ClassCheck check({trois, mur});
    const ClassBilan bilan(check.checkFolder(dir.path()), {trois, mur});
    QCOMPARE(bilan.header(),
             (QStringList{"Élève", "Trois pas en avant", "Jusqu'au mur", "Réussis"}));
    QCOMPARE(bilan.rows().size(), 3);
    QCOMPARE(bilan.texts(0), (QStringList{"Léa", "réussi", "réussi", "2"}));
    QCOMPARE(bilan.texts(1), (QStringList{"Tom Petit", "1/2", "0/2", "0"}));
    QCOMPARE(bilan.texts(2), (QStringList{"Zoé", "", "", "0"}));
    QCOMPARE(bilan.rows()[1].others.size(), 1);

    // In a file, the same conventions as the class's; "1 / 2" is no date to a spreadsheet.
    QVERIFY(bilan.csv().startsWith("\xEF\xBB\xBF"));
    QCOMPARE(QString::fromUtf8(bilan.csv().mid(3)),
             "Élève;Trois pas en avant;Jusqu'au mur;Réussis\r\n"
             "Léa;réussi;réussi;2\r\nTom Petit;1 / 2;0 / 2;0\r\nZoé;;;0\r\n");

    RecordingDialogs dialogs;
    BilanWindow window(dialogs);
    window.showBilan(dir.path(), bilan);
    auto* table = window.findChild<QTableView*>("GrdBilan");
    QCOMPARE(table->accessibleName(), "Bilan");
    QCOMPARE(table->model()->rowCount(), 3);
    QCOMPARE(table->model()->columnCount(), 4);
    QCOMPARE(table->model()->index(2, 1).data(Qt::AccessibleTextRole).toString(), "non rendu");
    // A cell shows that pupil's check and program.
    table->setCurrentIndex(table->model()->index(1, 2));
    QVERIFY(
        window.details().startsWith("Tom Petit\nTom/mur.quimbol\nRéussi sur 0 plateau sur 2\n"));
    QVERIFY(window.details().contains("Programme Principal\n    DEBUT\n        Avancer\n"));
    table->setCurrentIndex(table->model()->index(2, 1));
    QCOMPARE(window.details(), "Zoé\n« Trois pas en avant » : rien rendu.");

    const PrintedTable printed = window.printedTable(QDate(2027, 3, 1));
    QVERIFY(printed.landscape);
    QCOMPARE(printed.header, bilan.header());
    QCOMPARE(printed.rows.size(), 3);
    QVERIFY(printed.lines.contains("1 mars 2027"));

    QTemporaryDir beside;
    dialogs.paths.enqueue(beside.filePath("bilan"));
    window.findChild<QPushButton*>("CmdExporterBilan")->click();
    QFile file(beside.filePath("bilan.csv"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), bilan.csv());
}

// A file that cannot be read may be for any exercise: the cells it could fill are not
// "nothing handed in". A file known to be of another exercise changes nothing.
void TestClassCheck::bilanTellsAnUnreadableFileFromNothingHandedIn()
{
    const Exercise trois = teacherCopy();
    Exercise mur = trois;
    mur.id = "mur"; // the recipe's "autre" is then of no exercise of the term
    mur.title = "Jusqu'au mur";
    QTemporaryDir dir;
    lay(dir.path(), {"Léa/trois.quimbol=bon", "Tom/autre.quimbol=autre", "Zoé/=dossier"});
    QFile damaged(dir.filePath("Léa/mur.quimbol"));
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    damaged.write("{ \"version\": 3, \"procedures\": [");
    damaged.close();

    ClassCheck check({trois, mur});
    const ClassBilan bilan(check.checkFolder(dir.path()), {trois, mur});
    QCOMPARE(bilan.rows().size(), 3);
    QCOMPARE(bilan.texts(0), (QStringList{"Léa", "réussi", "?", "1"}));
    QCOMPARE(bilan.texts(1), (QStringList{"Tom", "", "", "0"}));
    QCOMPARE(bilan.texts(2), (QStringList{"Zoé", "", "", "0"}));
    QVERIFY(bilan.hasUnknown());
    QVERIFY(QString::fromUtf8(bilan.csv()).contains("\r\nLéa;réussi;?;1\r\n"));
    QVERIFY(
        bilan.printed(dir.path(), QDate(2027, 3, 1)).lines.contains(ClassBilan::unknownLegend()));

    RecordingDialogs dialogs;
    BilanWindow window(dialogs);
    window.showBilan(dir.path(), bilan);
    auto* table = window.findChild<QTableView*>("GrdBilan");
    QCOMPARE(table->model()->index(0, 2).data(Qt::AccessibleTextRole).toString(),
             "inconnu, un fichier illisible");
    QCOMPARE(table->model()->index(1, 2).data(Qt::AccessibleTextRole).toString(), "non rendu");
    QVERIFY(window.findChild<QLabel*>("LblBilan")->text().endsWith(ClassBilan::unknownLegend()));
    table->setCurrentIndex(table->model()->index(0, 2));
    QVERIFY2(
        window.details().startsWith("Léa\n« Jusqu'au mur » : rien de lisible.\n\nLéa/mur.quimbol"),
        qPrintable(window.details()));
    table->setCurrentIndex(table->model()->index(1, 2));
    QCOMPARE(window.details(), "Tom\n« Jusqu'au mur » : rien rendu.");
}

void TestClassCheck::backgroundCheckTellsProgressAndStopsWhenCancelled()
{
    QTemporaryDir dir;
    // Forty boards a file, so that a file takes long enough for "Annuler" to come first
    // however loaded the machine.
    Exercise exercise = teacherCopy();
    exercise.random = RandomFamily();
    exercise.random->count = 40;
    exercise.random->seed = 3;
    // Programs that never end, each of its own so that none is known from another.
    for (int i = 0; i < 60; ++i) {
        QStringList lines(i, "A Droite");
        lines << "TQ NON Devant Tresor"
              << "  A Droite"
              << "  FIN TQ";
        QVERIFY(ExerciseWriter::save(dir.filePath(QString("eleve%1.quimbol").arg(i)),
                                     program(lines), &exercise)
                    .isEmpty());
    }
    ClassCheckRunner runner;
    QSignalSpy progress(&runner, &ClassCheckRunner::progressChanged);
    QSignalSpy finished(&runner, &ClassCheckRunner::finished);
    QVERIFY(runner.start(dir.path(), {exercise}, 2));
    QVERIFY(runner.isRunning());
    QVERIFY(!runner.start(dir.path(), {exercise}));
    QVERIFY(progress.wait(60000));
    QCOMPARE(progress.first().at(1).toInt(), 60);
    runner.cancel();
    QVERIFY(finished.wait(60000));
    QVERIFY(runner.cancelled());
    QVERIFY(runner.results().isEmpty());
    QVERIFY(progress.last().at(0).toInt() < 60);

    // Run to its end, it tells every file and gives every row.
    QVERIFY(ExerciseWriter::save(dir.filePath("eleve0.quimbol"), program({"Avancer"}), &exercise)
                .isEmpty());
    for (int i = 1; i < 60; ++i)
        QVERIFY(QFile::remove(dir.filePath(QString("eleve%1.quimbol").arg(i))));
    QVERIFY(runner.start(dir.path(), {exercise}));
    QVERIFY(finished.wait(60000));
    QVERIFY(!runner.cancelled());
    QCOMPARE(runner.results().size(), 1);
    QCOMPARE(progress.last(), (QList<QVariant>{1, 1}));
}

void TestClassCheck::csvBytesAreWhatASpreadsheetOpens()
{
    PupilResult pass;
    pass.pupil = "Léa Martin";
    pass.pupilFolder = "Léa";
    pass.fileName = "léa.quimbol";
    pass.modified = QDateTime(QDate(2027, 1, 4), QTime(9, 30));
    pass.attempts = 3;
    pass.status = PupilResult::Status::Checked;
    pass.passedBoards = pass.boards = 10;
    pass.instructions = 4;
    PupilResult fail = pass;
    fail.pupil = "@tom";
    fail.pupilFolder.clear();
    fail.modified = {};
    fail.attempts = 1;
    fail.fileName = "tom; \"le grand\".quimbol";
    fail.passedBoards = 8;
    fail.firstFailure = "Plateau 3 (exemple) : le robot finit en ligne 2, colonne 5 ; il devait "
                        "finir devant le trésor.";
    PupilResult damaged;
    damaged.pupil = "=1+1";
    damaged.fileName = "=1+1.quimbol";
    damaged.firstFailure = "Fichier illisible : ce n'est pas un programme.";

    // The boards as two numbers a spreadsheet averages; the exercise, the date and the
    // group on every line; nothing that starts like a formula left as one.
    const QString failure = "\"Plateau 3 (exemple) : le robot finit en ligne 2, colonne 5 ; il "
                            "devait finir devant le trésor.\"";
    const QString expected =
        "\uFEFFÉlève;Exercice;Date;Fichier;Réussi;Plateaux réussis;Plateaux;Premier échec;"
        "Instructions;Groupe\r\n"
        "Léa Martin;Trois pas;2027-01-04 09:30;Léa/léa.quimbol (3 fichiers);oui;10;10;;4;Réussi\r\n"
        "'@tom;Trois pas;;\"tom; \"\"le grand\"\".quimbol\";non;8;10;" +
        failure + ";4;" + failure +
        "\r\n"
        "'=1+1;Trois pas;;'=1+1.quimbol;;;;Fichier illisible : ce n'est pas un programme.;;"
        "Fichier illisible\r\n";
    const QByteArray written = ClassCsv::write({pass, fail, damaged}, "Trois pas");
    QVERIFY(written.startsWith("\xEF\xBB\xBF"));
    QCOMPARE(QString::fromUtf8(written), expected);
    QCOMPARE(ClassCsv::write({}, "Trois pas"),
             QByteArray("\xEF\xBB\xBF") + QString("Élève;Exercice;Date;Fichier;Réussi;Plateaux "
                                                  "réussis;Plateaux;Premier échec;Instructions;"
                                                  "Groupe\r\n")
                                              .toUtf8());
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
    QCOMPARE(table->model()->rowCount(), 7);
    QCOMPARE(table->model()->columnCount(), 6);
    QStringList headers;
    for (int c = 0; c < 6; ++c)
        headers << table->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(headers, (QStringList{"Élève", "Fichier", "Réussi", "Plateaux", "Premier échec",
                                   "Instructions"}));
    QCOMPARE(table->model()->index(3, 3).data().toString(), QStringLiteral("1 / 2"));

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

    // Nothing goes among the pupils' files, even where the teacher points: the CSV is
    // refused there, in words, and written beside.
    const QString inside = dir.filePath("classe.csv");
    dialogs.paths.enqueue(dir.filePath("classe"));
    window.findChild<QPushButton*>("CmdExporterCsv")->click();
    QCOMPARE(dialogs.fileDialogs.last(), "document: Exporter en CSV | Tableaux CSV (*.csv) | " +
                                             QFileInfo(dir.path()).absolutePath() + "/" +
                                             QFileInfo(dir.path()).fileName() + ".csv");
    QVERIFY(!QFile::exists(inside));
    QCOMPARE(dialogs.messages.last(), "Le fichier « " + inside +
                                          " » irait dans le dossier des élèves : choisissez-le "
                                          "ailleurs.");
    QTemporaryDir beside;
    const QString csv = beside.filePath("classe.csv");
    dialogs.paths.enqueue(beside.filePath("classe"));
    window.findChild<QPushButton*>("CmdExporterCsv")->click();
    QFile file(csv);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), ClassCsv::write(results, "Trois pas en avant"));
}

// The pupils worked while every tool was allowed; the teacher then took some away: the class
// is checked against the strict copy, and each program fails naming what it uses.
void TestClassCheck::aToolTightenedSinceFailsEveryBoardNamingIt()
{
    QTemporaryDir dir;
    Exercise free = teacherCopy();
    free.goal.clear();
    const QList<ForbiddenUse> uses = forbiddenUses();
    QStringList expected;
    for (qsizetype i = 0; i < uses.size(); ++i) {
        WorkspaceData work = startUpWorkspace();
        work.procedures = uses[i].program;
        const QString name = QStringLiteral("eleve%1.quimbol").arg(i + 1);
        QVERIFY(ExerciseWriter::save(dir.filePath(name), work, &free).isEmpty());
        expected << name + " | non | 0 / 2 | " + uses[i].line;
    }
    QStringList rows;
    for (const ForbiddenUse& use : uses) {
        Exercise strict = free;
        strict.allowed = use.allowed;
        // Each file against its own strict copy: the class check of that one file.
        const QString name = QStringLiteral("eleve%1.quimbol").arg(rows.size() + 1);
        QTemporaryDir one;
        QVERIFY(QFile::copy(dir.filePath(name), QDir(one.path()).filePath(name)));
        const QList<PupilResult> results = ClassCheck::checkFolder(one.path(), strict);
        QCOMPARE(results.size(), 1);
        const PupilResult& result = results[0];
        rows << QStringLiteral("%1 | %2 | %3 / %4 | %5")
                    .arg(result.fileName, result.passed() ? "oui" : "non")
                    .arg(result.passedBoards)
                    .arg(result.boards)
                    .arg(result.firstFailure);
        QVERIFY2(result.checked(), qPrintable(result.firstFailure));
        QCOMPARE(result.failedBoard, -1);
        QCOMPARE(result.checkLines.first(), use.line);
    }
    QCOMPARE(rows, expected);
}

// Widgets need a full application object, which this macro creates before running the slots.
QTEST_MAIN(TestClassCheck)
#include "tst_classcheck.moc"
