/*
 * Checks the command line at two levels: CommandLine::parse() called directly on tables of
 * arguments, and the built program run as a child process whose status, output and error text are
 * compared. initTestCase() writes the exercise, the class folder and a program without exercise
 * that the later tests share. The program's own results go beside the class folder, not into it,
 * and the tests that check a class compare snapshots of that folder taken before and after the
 * run.
 */
#include "CommandLine.h"
#include "Exercise.h"
#include "ExerciseReader.h"
#include "ExerciseWriter.h"
#include "ThreeSteps.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Run {
    // Stays -1 for a program that crashed or was killed, a value that none of the expected
    // statuses has.
    int status = -1;
    QString out;
    QString err;
};

// The program as a shell starts it; without a display when `display` is false.
Run runProgram(const QStringList& arguments, bool display)
{
    QProcess process;
    // Starts from the machine's own environment, so that the search paths the program may need for
    // its libraries still hold; only the display and the language are changed.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (display) {
        // Qt's offscreen platform draws in memory, so these runs need no real screen on the
        // machine that tests.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    } else {
        // With both variables gone and xcb forced, a program that started Qt's graphical side
        // would find no X server and abort. A normal exit with the right output therefore shows
        // that the answer came without it.
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    }
    // An English machine: the texts are French all the same.
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(QUIMBOL_PROGRAM), arguments);
    // At most thirty seconds for a run. A program that hangs is killed, and the second wait lets
    // its end be recorded, so that exitStatus() below tells of a crash and the status becomes -1
    // instead of blocking the tests.
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// Every file of a folder with its size and time, to tell that nothing was written there.
QStringList snapshot(const QString& folder)
{
    QStringList files;
    // Hidden entries and subfolders count too, so a leftover lock file or a new folder would show
    // up as a difference.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info = it.nextFileInfo();
        // The time in milliseconds catches a file written again with the same content, which its
        // size alone would miss.
        files << QStringLiteral("%1 %2 %3")
                     .arg(info.filePath())
                     .arg(info.size())
                     .arg(info.lastModified().toMSecsSinceEpoch());
    }
    // QDirIterator promises no order, so two lists of the same folder compare equal only once
    // sorted.
    files.sort();
    return files;
}

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void reading_data();
    void reading();
    void programAnswers_data();
    void programAnswers();
    void classCheckRunsWithoutDisplay();
    void classCheckRefusals_data();
    void classCheckRefusals();
    void importWithoutDisplay();
    void termsTableWithoutDisplay();

private:
    // Holds each file the tests write, and is deleted with its contents when the test object goes.
    QTemporaryDir m_dir;
    QString m_exercise;
    QString m_class;
};

// Qt Test runs this before the other tests and skips them if it fails. ExerciseWriter::save()
// gives back an error text, so an empty one means that the file was written.
void TestCommandLine::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const Exercise exercise = threeStepsExercise();
    m_exercise = m_dir.filePath(QStringLiteral("trois-pas.quimbol"));
    QVERIFY(ExerciseWriter::save(m_exercise, program({}), &exercise).isEmpty());
    m_class = m_dir.filePath(QStringLiteral("classe"));
    QVERIFY(QDir().mkpath(m_class));
    // Three steps forward pass both boards of the exercise: classCheckRunsWithoutDisplay() expects
    // "2 / 2" for this pupil, with 3 instructions.
    QVERIFY(ExerciseWriter::save(m_class + "/eleve2.quimbol",
                                 program({"Avancer", "Avancer", "Avancer"}), &exercise)
                .isEmpty());
    // Walks until the wall instead of counting steps, which passes only one board of the two. As
    // plain text "eleve10" sorts before "eleve2", so the pair also shows that the table orders the
    // numbers by value.
    QVERIFY(ExerciseWriter::save(m_class + "/eleve10.quimbol",
                                 program({"TQ NON Devant Mur", "  Avancer", "  FIN TQ"}), &exercise)
                .isEmpty());
    // JSON cut off in the middle of a key, which no parser accepts. It lies among the pupils'
    // files, so each check of the class has to get past it.
    QFile damaged(m_class + "/abime.quimbol");
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    damaged.write("{\"format\": \"quimbol\", \"vers");
    // No exercise is given to save(), so this is a sound program file that cannot serve as the
    // exercise of a check. It stays outside the class folder and adds no pupil to the table.
    QVERIFY(ExerciseWriter::save(m_dir.filePath(QStringLiteral("libre.quimbol")),
                                 program({"Avancer"}), nullptr)
                .isEmpty());
}

void TestCommandLine::reading_data()
{
    QTest::addColumn<QStringList>("arguments");
    // The action travels as an int, which Qt Test stores and prints without further declaration;
    // reading() converts the parsed one the same way.
    QTest::addColumn<int>("action");
    // The file, or the folder checked, or the start of the refusal.
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("threads");

    using A = CommandLine::Action;
    // The last column is 0 wherever the arguments give no number of threads.
    QTest::newRow("nothing") << QStringList{} << int(A::Open) << "" << 0;
    QTest::newRow("a file") << QStringList{"eleve.quimbol"} << int(A::Open) << "eleve.quimbol" << 0;
    // After "--" whatever follows is a file, even when it looks like an option.
    QTest::newRow("a file named like an option")
        << QStringList{"--", "--help"} << int(A::Open) << "--help" << 0;
    // Qt takes these options itself: "-platform" goes with its value and "-reverse" stands alone,
    // so "a.quimbol" must remain as the only file, not "offscreen".
    QTest::newRow("Qt's display options")
        << QStringList{"-platform", "offscreen", "-reverse", "a.quimbol"} << int(A::Open)
        << "a.quimbol" << 0;
    QTest::newRow("help") << QStringList{"--help"} << int(A::Help) << "" << 0;
    QTest::newRow("-h") << QStringList{"-h"} << int(A::Help) << "" << 0;
    QTest::newRow("help beats a file")
        << QStringList{"a.quimbol", "--help"} << int(A::Help) << "" << 0;
    QTest::newRow("version") << QStringList{"--version"} << int(A::Version) << "" << 0;
    QTest::newRow("class check") << QStringList{"--verifier-classe", "classe", "--exercice",
                                                "ex.quimbol"}
                                 << int(A::CheckClass) << "classe" << 0;
    // Mixes the two ways to give a value, "--option=value" and "--option value". reading()
    // compares the folder, the first exercise and the threads; the CSV file and "--bilan" need
    // only be accepted here.
    QTest::newRow("class check with everything") << QStringList{"--verifier-classe=classe",
                                                                "--exercice=ex.quimbol",
                                                                "--csv",
                                                                "/tmp/c.csv",
                                                                "--threads",
                                                                "2",
                                                                "--bilan"}
                                                 << int(A::CheckClass) << "classe" << 2;
    QTest::newRow("unknown option")
        << QStringList{"--aide"} << int(A::Refused) << "Option inconnue : « --aide »." << 0;
    QTest::newRow("unknown short option")
        << QStringList{"-x", "a.quimbol"} << int(A::Refused) << "Option inconnue : « -x »." << 0;
    QTest::newRow("two files") << QStringList{"a.quimbol", "b.quimbol"} << int(A::Refused)
                               << "Un seul fichier" << 0;
    QTest::newRow("no exercise") << QStringList{"--verifier-classe", "classe"} << int(A::Refused)
                                 << "« --verifier-classe » demande l'exercice" << 0;
    QTest::newRow("no folder") << QStringList{"--verifier-classe"} << int(A::Refused)
                               << "L'option « --verifier-classe » attend une valeur." << 0;
    QTest::newRow("csv without its file")
        << QStringList{"--verifier-classe", "classe", "--exercice", "ex.quimbol", "--csv"}
        << int(A::Refused) << "L'option « --csv » attend une valeur." << 0;
    QTest::newRow("exercise alone") << QStringList{"--exercice", "ex.quimbol"} << int(A::Refused)
                                    << "L'option « --exercice » ne va qu'avec" << 0;
    QTest::newRow("a file besides the check")
        << QStringList{"--verifier-classe", "classe", "--exercice", "ex.quimbol", "a.quimbol"}
        << int(A::Refused) << "« --verifier-classe » n'ouvre aucun fichier" << 0;
    // "--exercice" may be repeated once "--bilan" is there. The first one must be "ex.quimbol",
    // since reading() compares the first of the list.
    QTest::newRow("the term's table")
        << QStringList{"--verifier-classe", "classe",     "--bilan",      "--exercice",
                       "ex.quimbol",        "--exercice", "autre.quimbol"}
        << int(A::CheckClass) << "classe" << 0;
    QTest::newRow("several exercises without the term's table")
        << QStringList{"--verifier-classe", "classe",     "--exercice",
                       "ex.quimbol",        "--exercice", "autre.quimbol"}
        << int(A::Refused) << "Plusieurs « --exercice » ne vont qu'avec « --bilan »" << 0;
    QTest::newRow("import") << QStringList{"--importer", "monde.json", "--sortie", "ex.quimbol"}
                            << int(A::Import) << "monde.json" << 0;
    QTest::newRow("import without its output")
        << QStringList{"--importer", "monde.json"} << int(A::Refused)
        << "« --importer » demande le fichier à écrire" << 0;
    QTest::newRow("output alone") << QStringList{"--sortie", "ex.quimbol"} << int(A::Refused)
                                  << "L'option « --sortie » ne va qu'avec « --importer »." << 0;
    // Each half would be complete on its own, so the refusal can only be about having both.
    QTest::newRow("import and check at once")
        << QStringList{"--importer",        "m.w", "--sortie",   "e.quimbol",
                       "--verifier-classe", "c",   "--exercice", "e"}
        << int(A::Refused) << "« --verifier-classe » et « --importer » ne vont pas ensemble." << 0;
    // Zero, a negative number, a word and a number beyond 1024. "-1" must be read as the value of
    // "--threads" and not be reported as an unknown option.
    for (const char* threads : {"0", "-1", "deux", "100000"})
        QTest::addRow("threads %s", threads)
            << QStringList{"--verifier-classe", "c", "--exercice", "e", "--threads", threads}
            << int(A::Refused) << "L'option « --threads » attend un nombre de 1 à 1024" << 0;
}

void TestCommandLine::reading()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, action);
    QFETCH(QString, what);
    QFETCH(int, threads);
    // The program's name goes first, as in the arguments a real start gives; without it the first
    // argument of the row would take its place.
    const CommandLine line = CommandLine::parse(QStringList{"quimbol"} + arguments);
    QCOMPARE(int(line.action), action);
    // The action already equals the row's, so each case checks just the fields that this action
    // fills. Help and version carry nothing more to compare.
    switch (line.action) {
    case CommandLine::Action::Open:
        QCOMPARE(line.file, what);
        break;
    case CommandLine::Action::CheckClass:
        QCOMPARE(line.folder, what);
        QCOMPARE(line.exercises.first(), QStringLiteral("ex.quimbol"));
        QCOMPARE(line.threads, threads);
        break;
    case CommandLine::Action::Import:
        QCOMPARE(line.world, what);
        QCOMPARE(line.output, QStringLiteral("ex.quimbol"));
        break;
    case CommandLine::Action::Refused:
        // The row holds only the start of the message; the next check requires each refusal to end
        // by pointing to the help.
        QVERIFY2(line.error.startsWith(what), qPrintable(line.error));
        QVERIFY(line.error.endsWith(QStringLiteral("« quimbol --help » donne les options.")));
        break;
    default:
        break;
    }
}

void TestCommandLine::programAnswers_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("display");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    // The version comes from the build, like the program's path, so the test needs no change when
    // the number does.
    const QString version = QStringLiteral("Le Quimbol %1\n").arg(QUIMBOL_VERSION);
    // Each request is tried in both settings and must give the same answer, which makes eight rows
    // out of four.
    for (const bool display : {false, true}) {
        const char* where = display ? "with a display" : "without a display";
        QTest::addRow("help, %s", where)
            << QStringList{"--help"} << display << 0 << "Utilisation :\n  quimbol [FICHIER]\n"
            << "";
        QTest::addRow("version, %s", where)
            << QStringList{"--version"} << display << 0 << version << "";
        // Refused arguments give status 2 with the message on the error channel and nothing on the
        // output. Status 1 is for work that fails later, such as a missing exercise in
        // classCheckRefusals_data().
        QTest::addRow("unknown option, %s", where)
            << QStringList{"--ouvrir", "a.quimbol"} << display << 2 << ""
            << "Option inconnue : « --ouvrir ».\n« quimbol --help » donne les options.\n";
        QTest::addRow("bad threads, %s", where)
            << QStringList{"--verifier-classe", ".", "--exercice", "e.quimbol", "--threads", "0"}
            << display << 2 << ""
            << "L'option « --threads »";
    }
}

void TestCommandLine::programAnswers()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, display);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    const Run run = runProgram(arguments, display);
    QCOMPARE(run.status, status);
    // An empty expectation is strict: that channel must stay empty. Any other text is only the
    // start of what the program writes, so the long help need not be copied here.
    QVERIFY2(out.isEmpty() ? run.out.isEmpty() : run.out.startsWith(out), qPrintable(run.out));
    QVERIFY2(err.isEmpty() ? run.err.isEmpty() : run.err.startsWith(err), qPrintable(run.err));
}

void TestCommandLine::classCheckRunsWithoutDisplay()
{
    const QStringList before = snapshot(m_class);
    const QString csv = m_dir.filePath(QStringLiteral("classe.csv"));
    const Run run = runProgram(
        {"--verifier-classe", m_class, "--exercice", m_exercise, "--csv", csv, "--threads", "2"},
        false);
    // Compared before the status, so that a failure shows the program's own message and not just a
    // number.
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    const QStringList lines = run.out.split(u'\n');
    QCOMPARE(lines.at(0), QStringLiteral("Exercice : Trois pas en avant"));
    QCOMPARE(lines.at(1), QStringLiteral("Dossier : ") + m_class);
    // simplified() reduces the padding between columns to single spaces, so the check does not
    // depend on their widths.
    QCOMPARE(lines.at(3).simplified(),
             QStringLiteral("Élève Fichier Réussi Plateaux Premier échec Instructions"));
    // The damaged file gets a row of its own with the reason, and the run still ends with status
    // 0: one unreadable file does not stop the check of the others.
    QVERIFY2(lines.at(4).startsWith(QStringLiteral("abime  ")), qPrintable(run.out));
    QVERIFY(lines.at(4).contains(QStringLiteral("Fichier illisible : ")));
    QCOMPARE(lines.at(5).simplified(), QStringLiteral("eleve2 eleve2.quimbol oui 2 / 2 3"));
    // The loop stops at the wall in column 5, one past the arrival in column 4, so the example
    // board fails and the other passes: "1 / 2". The final 2 counts TQ and Avancer; FIN TQ is not
    // an instruction.
    QCOMPARE(lines.at(6).simplified(),
             QStringLiteral("eleve10 eleve10.quimbol non 1 / 2 Plateau 1 (exemple) : le robot "
                            "finit en ligne 1, colonne 5 ; il devait finir en ligne 1, colonne "
                            "4. 2"));
    // The columns line up under their headings.
    QCOMPARE(lines.at(5).indexOf(QStringLiteral("oui")),
             lines.at(3).indexOf(QStringLiteral("Réussi")));
    // Index 6 is the last pupil, which leaves room for a single element after it; split() yields
    // an empty one for a closing newline. A row for any other file would break the count.
    QCOMPARE(lines.size(), 8);

    QFile file(csv);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(file.readAll());
    // Fields are separated by semicolons and the line ends in CRLF. For this pupil: passed, 2
    // boards out of 2, an empty first failure, 3 instructions, then the remark.
    QVERIFY(written.contains(QStringLiteral(";eleve2.quimbol;oui;2;2;;3;Réussi\r\n")));
    QCOMPARE(snapshot(m_class), before);
}

void TestCommandLine::classCheckRefusals_data()
{
    // Paths are relative to m_dir. An empty csv leaves the option out, and an empty err asks only
    // that some message be given.
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("exercise");
    QTest::addColumn<QString>("csv");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("err");

    QTest::newRow("exercise missing") << "classe"
                                      << "absent.quimbol"
                                      << "" << 1 << "";
    QTest::newRow("exercise is a pupil's program without exercise")
        << "classe"
        << "libre.quimbol"
        << "" << 1 << "« libre.quimbol » est un programme sans exercice";
    // The same file that costs only one row among the pupils' work stops the whole check when it
    // is given as the exercise.
    QTest::newRow("damaged exercise") << "classe"
                                      << "classe/abime.quimbol"
                                      << "" << 1 << "";
    QTest::newRow("folder missing") << "absent"
                                    << "trois-pas.quimbol"
                                    << "" << 1 << "Le dossier des élèves";
    // Status 2, as for wrong arguments: the table may not be written into the pupils' folder, even
    // though the path itself could be written.
    QTest::newRow("csv among the pupils' files") << "classe"
                                                 << "trois-pas.quimbol"
                                                 << "classe/table.csv" << 2 << "Le fichier CSV";
    // The folder "absent" does not exist, so the file cannot be created there. The arguments are
    // sound, hence status 1.
    QTest::newRow("csv that cannot be written") << "classe"
                                                << "trois-pas.quimbol"
                                                << "absent/table.csv" << 1 << "";
}

void TestCommandLine::classCheckRefusals()
{
    QFETCH(QString, folder);
    QFETCH(QString, exercise);
    QFETCH(QString, csv);
    QFETCH(int, status);
    QFETCH(QString, err);
    const QStringList before = snapshot(m_class);
    QStringList arguments{"--verifier-classe", m_dir.filePath(folder), "--exercice",
                          m_dir.filePath(exercise)};
    if (!csv.isEmpty())
        arguments << "--csv" << m_dir.filePath(csv);
    const Run run = runProgram(arguments, false);
    QCOMPARE(run.status, status);
    QVERIFY2(!run.err.isEmpty(), "a refusal says why");
    QVERIFY2(err.isEmpty() || run.err.startsWith(err), qPrintable(run.err));
    // Holds for the refused CSV file too: nothing may have been left in the class folder before
    // the refusal.
    QCOMPARE(snapshot(m_class), before);
}

void TestCommandLine::importWithoutDisplay()
{
    const QString world = m_dir.filePath(QStringLiteral("salle.json"));
    QFile file(world);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Positions in this format count from 1 with y going up from the bottom row, whereas boards
    // count from 0 at the top. The goal x 3, y 2 on 2 rows thus becomes column 3 - 1 = 2 and row 2
    // - 2 = 0, the QPoint(2, 0) checked below.
    file.write(R"({"rows": 2, "cols": 3, "robots": [{"x": 1, "y": 1}],
                   "goal": {"position": {"x": 3, "y": 2}}, "description": "Va au coin."})");
    file.close();
    const QString output = m_dir.filePath(QStringLiteral("salle.quimbol"));
    Run run = runProgram({"--importer", world, "--sortie", output}, false);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    // The world gives no title, so the exercise is named after its file, "salle.json" without the
    // extension.
    QCOMPARE(run.out, QStringLiteral("Exercice « salle » écrit dans %1 : un plateau de 2 lignes "
                                     "sur 3 colonnes.\n")
                          .arg(output));
    // Reads the result back with the program's own reader, which shows that the import wrote a
    // file that opens as an exercise.
    const ExerciseReader::Result read = ExerciseReader::readFile(output);
    QVERIFY2(read.exercise, qPrintable(read.error));
    QCOMPARE(read.exercise->statement, QStringLiteral("Va au coin."));
    QCOMPARE(read.exercise->boards.first().arrival, QPoint(2, 0));

    // Refused: a message, status 1, nothing written.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"({"rows": 30, "cols": 3, "robots": [{"x": 1, "y": 1}]})");
    file.close();
    const QString refusedOutput = m_dir.filePath(QStringLiteral("refuse.quimbol"));
    run = runProgram({"--importer", world, "--sortie", refusedOutput}, false);
    QCOMPARE(run.status, 1);
    QCOMPARE(run.err, QStringLiteral("« rows » : 30 lignes ; un plateau en a de 1 à 15.\n"));
    // A fresh output name is used for the refusal; with "salle.quimbol" the file of the first
    // import would already be there.
    QVERIFY(!QFile::exists(refusedOutput));
}

void TestCommandLine::termsTableWithoutDisplay()
{
    Exercise other = threeStepsExercise();
    // The pupils' files were saved with the first exercise. With another id and title this one
    // matches none of them, so its column must stay empty.
    other.id = QStringLiteral("autre");
    other.title = QStringLiteral("Autre");
    const QString otherPath = m_dir.filePath(QStringLiteral("autre.quimbol"));
    QVERIFY(ExerciseWriter::save(otherPath, program({}), &other).isEmpty());
    const QStringList before = snapshot(m_class);
    const QString csv = m_dir.filePath(QStringLiteral("bilan.csv"));
    const Run run = runProgram({"--verifier-classe", m_class, "--bilan", "--exercice", m_exercise,
                                "--exercice", otherPath, "--csv", csv},
                               false);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    const QStringList lines = run.out.split(u'\n');
    QCOMPARE(lines.at(0), QStringLiteral("Bilan de la classe"));
    QCOMPARE(lines.at(3).simplified(), QStringLiteral("Élève Trois pas en avant Autre Réussis"));
    // Only spaces stand between "réussi" and the total 1: the column for "Autre" is blank. The
    // newlines at both ends tie the match to one whole row.
    QVERIFY2(run.out.contains(QRegularExpression(QStringLiteral("\\neleve2 +réussi +1\\n"))),
             qPrintable(run.out));
    // One board out of two is shown as 1/2 but adds nothing to the total, which counts only
    // exercises passed in full.
    QVERIFY2(run.out.contains(QRegularExpression(QStringLiteral("\\neleve10 +1/2 +0\\n"))),
             qPrintable(run.out));
    QFile file(csv);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The CSV writes the share with spaces, "1 / 2", and keeps an empty field for the exercise
    // without work, so the columns stay in step.
    QVERIFY(QString::fromUtf8(file.readAll()).contains(QStringLiteral("eleve10;1 / 2;;0")));
    QCOMPARE(snapshot(m_class), before);
}

// The guiless main creates a QCoreApplication, so the test itself runs without a display too; only
// the programs it starts are given a platform.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
