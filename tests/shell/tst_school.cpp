/*
 * Checks how settings made for a whole machine or for one account shape the program: whether pupil
 * mode hides the teacher's entries, and which folders feed the school part of the exercise menu.
 * Both settings scopes are redirected to temporary folders once, then emptied before each test
 * row, so a row starts from nothing set. The tests that need settings write them first and build a
 * ScriptedProgram afterwards, then read its menus, windows and recorded dialogs. Importing a
 * foreign world through the teacher's menu is tested here too.
 */
#include "BoardEditor.h"
#include "Exercise.h"
#include "ExerciseAuthoring.h"
#include "ExerciseDesk.h"
#include "ExerciseReader.h"
#include "ExerciseWindow.h"
#include "ExerciseWriter.h"
#include "MDIQuimbol.h"
#include "PassedExercises.h"
#include "PupilMode.h"
#include "SchoolSettings.h"
#include "ScriptedProgram.h"
#include "WorkspaceData.h"
#include "WorkspaceFiles.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

namespace {

// The braces build the returned object in place, as QSettings cannot be copied. Callers use it as
// a temporary: its destructor writes pending changes out, so a value set this way is stored before
// the next statement runs.
QSettings settingsOf(QSettings::Scope scope)
{
    return {QSettings::IniFormat, scope, QCoreApplication::organizationName(),
            QCoreApplication::applicationName()};
}

// A failed QVERIFY marks the test as failed but returns from this helper alone; the caller carries
// on. The file is flushed and closed when it goes out of scope.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Writes the smallest exercise these tests need: a statement, one board with an arrival, one goal
// on a cell. The id is what a pass is recorded under, the title is what the menu shows.
void saveExercise(const QString& path, const QString& id, const QString& title)
{
    Exercise exercise;
    exercise.id = id;
    exercise.title = title;
    exercise.statement = QStringLiteral("Avance.");
    ExerciseBoard board;
    board.board = FixedBoard::empty(1, 5);
    board.arrival = QPoint(3, 0);
    exercise.boards << board;
    GoalRule arrive;
    arrive.kind = GoalRule::Kind::Cell;
    exercise.goal << arrive;
    QVERIFY(ExerciseWriter::save(path, startUpWorkspace(), &exercise).isEmpty());
}

// The "Exercices" menu's items after the shipped ones and before "Ouvrir un exercice…".
QStringList schoolItems(QMenu* menu)
{
    // Stays empty if the separator that opens the school part is missing. Each item carries its
    // state in its text, so a single list comparison covers order, greying and ticks.
    QStringList items;
    bool after = false;
    for (QAction* action : menu->actions()) {
        if (action->objectName() == QLatin1String("mnuExercicesTiret"))
            break;
        if (action->objectName() == QLatin1String("mnuEtablissementTiret"))
            after = true;
        // The opening separator sets the flag and then fails this test itself, so the list begins
        // with the heading below it.
        if (after && !action->isSeparator())
            items << QStringLiteral("%1%2%3").arg(action->text(),
                                                  action->isEnabled() ? "" : " (grisé)",
                                                  action->isChecked() ? " ✓" : "");
    }
    return items;
}

} // namespace

// What a school's IT sets for a machine: the school's own exercises in the menu, the pupil
// mode hiding the teacher's entries.
class TestSchool : public QObject {
    Q_OBJECT
    QTemporaryDir m_user;
    QTemporaryDir m_system;

private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("quimbol"));
        QCoreApplication::setApplicationName(QStringLiteral("quimbol"));
        QSettings::setDefaultFormat(QSettings::IniFormat);
        // The paths have to be set before any QSettings is built, since existing objects keep
        // theirs. The system scope would otherwise point at the real machine's folder.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_user.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, m_system.path());
    }
    // Runs before every data row. Each scope needs its own call: clearing the user's settings
    // leaves the machine's untouched.
    void init()
    {
        settingsOf(QSettings::UserScope).clear();
        settingsOf(QSettings::SystemScope).clear();
    }

    void modeFromTheMachineOrTheUser_data()
    {
        QTest::addColumn<QString>("machine");
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("pupil");
        QTest::newRow("nothing set") << ""
                                     << "" << false;
        QTest::newRow("teacher's machine") << "enseignant"
                                           << "" << false;
        QTest::newRow("pupils' machine") << "eleve"
                                         << "" << true;
        QTest::newRow("one pupil's account") << ""
                                             << "eleve" << true;
        QTest::newRow("a pupil's own file cannot undo the machine's") << "eleve"
                                                                      << "enseignant" << true;
        QTest::newRow("written loosely") << " Eleve "
                                         << "" << true;
        // The accented spelling is not the stored word, so the mode stays off, whereas case and
        // surrounding spaces are forgiven in the row above.
        QTest::newRow("unknown word") << "élève"
                                      << "" << false;
    }
    void modeFromTheMachineOrTheUser()
    {
        QFETCH(QString, machine);
        QFETCH(QString, user);
        QFETCH(bool, pupil);
        // An empty column writes no key at all, so those rows test an absent setting and not an
        // empty one.
        if (!machine.isEmpty())
            settingsOf(QSettings::SystemScope).setValue("mode", machine);
        if (!user.isEmpty())
            settingsOf(QSettings::UserScope).setValue("mode", user);
        QCOMPARE(SchoolSettings::pupilMode(), pupil);
    }

    void pupilModeHidesTheTeachersEntries_data()
    {
        QTest::addColumn<bool>("pupil");
        QTest::newRow("teacher") << false;
        QTest::newRow("pupil") << true;
    }
    void pupilModeHidesTheTeachersEntries()
    {
        QFETCH(bool, pupil);
        if (pupil)
            settingsOf(QSettings::SystemScope).setValue("mode", "eleve");
        ScriptedProgram p;
        QCOMPARE(p.quimbol.pupilMode().isOn(), pupil);
        // The teacher's items there are today; every one the mode names is hidden.
        for (const char* name : {"mnuNouvelExercice", "mnuModifierExercice", "mnuExporterEleves",
                                 "mnuVerifierClasse", "mnuBilanClasse", "mnuImporterMonde"})
            QCOMPARE(p.menuItem(name)->isVisible(), !pupil);
        // Counts the matches because findChildren gives an empty list for a name no action bears,
        // and the inner loop would then pass without checking anything.
        int found = 0;
        for (const PupilMode::Hidden& row : PupilMode::hidden()) {
            for (QAction* action : p.frame().findChildren<QAction*>(row.objectName)) {
                ++found;
                // No exercise is open yet, so in pupil mode a row marked onlyWithExercise must
                // still be visible; the other rows must be hidden.
                QCOMPARE(action->isVisible(), !pupil || row.onlyWithExercise);
            }
        }
        QVERIFY(found >= 7);
        // What a pupil uses stays.
        for (const char* name : {"mnuVerifier", "mnuOuvrirExercice", "mnuExercice(0)", "mnuMonNom"})
            QVERIFY(p.menuItem(name)->isVisible());

        // The board editor's "Utiliser ce plateau": free play keeps it, an exercise's boards
        // are the exercise's.
        p.ws().showBoardEditor();
        auto* use = p.ws().boardEditor()->findChild<QPushButton*>("CmdUtiliser");
        // isHidden tells whether the button itself was hidden, whatever the state of the windows
        // around it; isVisible would also depend on those.
        QVERIFY(!use->isHidden());
        QVERIFY(p.quimbol.exercises().openShipped(0));
        QCOMPARE(use->isHidden(), pupil);
        p.menuItem("mnuNouveau")->trigger();
        QVERIFY(!p.quimbol.exercises().exercise());
        QVERIFY(!use->isHidden());
    }

    void schoolExercisesAfterTheShippedOnes()
    {
        QTemporaryDir first;
        QTemporaryDir second;
        // Saved as 10 before 2 on purpose: the expected menu follows the numbers in the file names
        // across both folders, so ex1 of the second folder comes first, then ex2, then ex10.
        saveExercise(first.filePath("ex10.quimbol"), "labyrinthe-ecole", "Le grand labyrinthe");
        // The menu must double the ampersand, or Qt would take it as the mark of a shortcut
        // letter.
        saveExercise(first.filePath("ex2.quimbol"), "spirale", "La spirale & le mur");
        writeFile(first.filePath("abime.quimbol"), "{\"format\": \"quimbol\", \"vers");
        QVERIFY(ExerciseWriter::save(first.filePath("libre.quimbol"), startUpWorkspace(), nullptr)
                    .isEmpty());
        writeFile(first.filePath("notes.txt"), "rien");
        QVERIFY(QDir(first.path()).mkdir("vieux"));
        // A valid exercise in a subfolder: it is absent from the expected list, as folders are not
        // searched in depth.
        saveExercise(first.filePath("vieux/ex3.quimbol"), "vieux", "Vieux");
        saveExercise(second.filePath("ex1.quimbol"), "couloir-ecole", "Le couloir");
        // A folder named that is a file, and one that is missing: skipped, no message.
        writeFile(second.filePath("fichier"), "");
        // A link to itself cannot be read even by root.
        QVERIFY(QFile::link(second.filePath("boucle"), second.filePath("boucle")));
        // Read from the machine's settings, where IT puts it.
        settingsOf(QSettings::SystemScope)
            .setValue("exercices/dossiers",
                      QStringList{first.path(), "/nulle/part", second.filePath("fichier"),
                                  second.filePath("boucle"), second.path()});
        PassedExercises::markPassed("spirale");

        ScriptedProgram p;
        QMenu* menu = p.frame().mnuExercices();
        QCOMPARE(p.quimbol.exercises().shippedIds().size(), 12);
        QCOMPARE(schoolItems(menu),
                 (QStringList{"Exercices de l'établissement (grisé)", "abime (grisé)", "Le couloir",
                              "La spirale && le mur ✓", "Le grand labyrinthe", "libre (grisé)"}));
        QVERIFY(p.dialogs.messages.isEmpty());
        // The index counts files from 0 in menu order, unusable ones included and the heading left
        // out: 0 is abime, 3 is the labyrinth, 4 is libre.
        const auto item = [&](int i) {
            return p.menuItem(qPrintable(QStringLiteral("mnuExerciceEtablissement(%1)").arg(i)));
        };
        QCOMPARE(item(0)->toolTip(),
                 ExerciseReader::readFile(first.filePath("abime.quimbol")).error);
        // Two empty texts would also have compared equal above.
        QVERIFY(!item(0)->toolTip().isEmpty());
        QCOMPARE(item(4)->toolTip(), "Ce fichier est un programme sans exercice.");
        QVERIFY(menu->toolTipsVisible());

        item(3)->trigger();
        QVERIFY(p.quimbol.exercises().exercise());
        QCOMPARE(p.quimbol.exercises().exercise()->title, "Le grand labyrinthe");
        PassedExercises::markPassed("labyrinthe-ecole");
        // The menu is never opened here, so its signal is sent by hand; the tick for the new pass
        // must be there after it.
        emit menu->aboutToShow();
        QVERIFY(item(3)->isChecked());
    }

    void noHeadingWithoutSchoolExercises()
    {
        QTemporaryDir empty;
        // A single string in place of a list must be read as a list of one folder.
        settingsOf(QSettings::UserScope).setValue("exercices/dossiers", empty.path());
        ScriptedProgram p;
        p.quimbol.exercises().shippedIds();
        QVERIFY(!p.frame().findChild<QAction*>("mnuEtablissement"));
        QCOMPARE(SchoolSettings::exerciseFolders(), QStringList{empty.path()});
    }

    void defaultFolders()
    {
        QCOMPARE(SchoolSettings::exerciseFolders(),
                 (QStringList{"/usr/share/quimbol/exercices", "/etc/quimbol/exercices"}));
    }

    // "Importer un monde…" hands the world to the "Exercice" window; a refusal is one message.
    void importedWorldOpensInTheExerciseWindow()
    {
        QTemporaryDir dir;
        writeFile(dir.filePath("couloir.w"), "Dimension: (3, 1)\nKarel: (1, 1); east\n");
        // The pair of files gives the start and the end of one world. Only the first is picked in
        // the dialog; the second is found by its name.
        writeFile(dir.filePath("couloir_end.w"), "Dimension: (3, 1)\nKarel: (3, 1); east\n");
        writeFile(dir.filePath("foule.json"),
                  R"({"rows": 2, "cols": 2, "robots": [{"x": 1, "y": 1}, {"x": 2, "y": 2}]})");
        ScriptedProgram p;
        // The path is queued before the trigger, because the file dialog is answered while the
        // action runs.
        p.dialogs.paths.enqueue(dir.filePath("foule.json"));
        p.menuItem("mnuImporterMonde")->trigger();
        QCOMPARE(p.dialogs.messages,
                 QStringList{"« robots » : 2 robots ; un exercice n'en a qu'un."});
        QVERIFY(!p.quimbol.authoring().window());

        p.dialogs.paths.enqueue(dir.filePath("couloir.w"));
        p.menuItem("mnuImporterMonde")->trigger();
        QCOMPARE(p.dialogs.fileDialogs.last(),
                 "open document: Importer un monde | Mondes d'autres logiciels (*.json *.w)");
        QVERIFY(p.quimbol.authoring().window());
        const Exercise shown = p.quimbol.authoring().window()->exercise();
        QCOMPARE(shown.title, "couloir");
        QCOMPARE(shown.boards.size(), 1);
        // The world counts cells from 1 and the board from 0, so the robot's last place (3, 1)
        // becomes (2, 0).
        QCOMPARE(shown.boards.first().arrival, QPoint(2, 0));
        // The world file does not become the exercise's own file, so the path stays empty.
        QCOMPARE(p.quimbol.authoring().path(), QString());
    }

    void unreadableFolderSkipped()
    {
        if (geteuid() == 0)
            QSKIP("root reads every folder");
        QTemporaryDir closed;
        saveExercise(closed.filePath("ex.quimbol"), "ferme", "Fermé");
        // Done after the exercise is saved, since without read and execute rights the folder can
        // be neither listed nor entered.
        QVERIFY(QFile::setPermissions(closed.path(), QFileDevice::WriteOwner));
        settingsOf(QSettings::UserScope).setValue("exercices/dossiers", closed.path());
        ScriptedProgram p;
        p.quimbol.exercises().shippedIds();
        QVERIFY(!p.frame().findChild<QAction*>("mnuEtablissement"));
        QVERIFY(p.dialogs.messages.isEmpty());
        // Gives the rights back so that QTemporaryDir can empty and remove the folder when it is
        // destroyed.
        QFile::setPermissions(closed.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                 QFileDevice::ExeOwner);
    }
};

QTEST_MAIN(TestSchool)
#include "tst_school.moc"
