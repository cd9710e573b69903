/*
 * Drives the teacher's windows through their menus, buttons and fields, from writing an exercise
 * to checking a class folder against it. Each test builds its own ScriptedProgram and temporary
 * state. Paths and replies for dialogs are queued in p.dialogs before the click or menu item that
 * uses them, and the messages, questions and file dialogs recorded there are compared afterwards.
 * Several tests start from writeTroisPas, which leaves a complete exercise in the window; saved
 * files are read back with ExerciseReader, so the file itself is tested as well as the window.
 */
#include "ScriptedProgram.h"

#include "BilanWindow.h"
#include "BoardChoice.h"
#include "ClassBilan.h"
#include "ClassChecking.h"
#include "ClassWindow.h"
#include "Exercise.h"
#include "ExerciseAuthoring.h"
#include "ExerciseReader.h"
#include "ExerciseWindow.h"
#include "ExerciseWriter.h"
#include "FrmSaisie.h"
#include "RuleKinds.h"
#include "ShippedExercises.h"
#include "Tools.h"
#include "Workspace.h"
#include "WorkspaceData.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Searches the whole widget tree below the window, by type and object name together. A miss ends
// the whole test run through qFatal, not just one test, so callers use the result without checking
// it.
template <typename W> W* child(QWidget* window, const char* name)
{
    auto* widget = window->findChild<W*>(QLatin1String(name));
    if (!widget)
        qFatal("no control %s", name);
    return widget;
}

// QAbstractButton::click() does nothing on a disabled button, so a button wrongly disabled shows
// up only in the checks that follow.
void click(QWidget* window, const char* name)
{
    child<QPushButton>(window, name)->click();
}

// The main program's editor: that many "Avancer".
void avancer(ScriptedProgram& p, int times)
{
    for (int i = 0; i < times; ++i)
        p.ws().editor(0)->findChild<QPushButton*>("cmdAction(0)")->click();
}

// A one-row board, the robot in the west corner heading east.
FixedBoard row(int cols)
{
    // Rows come first, then columns: row(4) is listed in the window as "1 × 4".
    return FixedBoard::empty(1, cols);
}

// "Trois pas en avant" as a teacher writes it: the board added as an example, the robot put
// three cells on for its arrival, three "Avancer" as the solution.
ExerciseWindow* writeTroisPas(ScriptedProgram& p, int steps = 3)
{
    // The menu item starts a blank exercise, so it must come before the fields are filled.
    // Triggered again later, it drops the title typed here.
    p.menuItem("mnuNouvelExercice")->trigger();
    ExerciseWindow* window = p.quimbol.authoring().window();
    child<QLineEdit>(window, "TxtTitre")->setText("Trois pas en avant");
    child<QLineEdit>(window, "TxtIdentifiant")->setText("trois-pas");
    child<QPlainTextEdit>(window, "TxtConsigne")
        ->setPlainText("Avance de trois cases.\n\nPas plus.");
    child<QLineEdit>(window, "TxtBravo")->setText("Bravo !");
    // The blank line separates two hints: this text is read back from the file as a list of two.
    child<QPlainTextEdit>(window, "TxtIndices")->setPlainText("Compte les cases.\n\nTrois fois.");
    // The window's buttons take the board that is in the workspace at that moment. Hence the order
    // for each board: put the start there, add it, put the arrival there, then record the arrival
    // for the board just added.
    p.ws().boards().useBoard(row(6));
    click(window, "CmdAjouterExemple");
    FixedBoard arrival = row(6);
    // QPoint is column then row, counted from 0, while messages count from 1: (3, 0) is "ligne 1,
    // colonne 4".
    arrival.robot = QPoint(3, 0);
    p.ws().boards().useBoard(arrival);
    click(window, "CmdArrivee");
    // The hidden board is shorter but has the same arrival, so one program must pass both: from
    // column 1, three steps end in column 4, the last cell of this row.
    p.ws().boards().useBoard(row(4));
    click(window, "CmdAjouterCache");
    arrival = row(4);
    arrival.robot = QPoint(3, 0);
    p.ws().boards().useBoard(arrival);
    click(window, "CmdArrivee");
    child<QCheckBox>(window, "ChkRegle(1)")->setChecked(true); // the arrival cell
    // Tools start out ticked in a new exercise, so unticking is what forbids them. ChkSi comes
    // back from the file as allowed.si being false.
    child<QCheckBox>(window, "ChkAction(2)")->setChecked(false);
    child<QCheckBox>(window, "ChkAction(3)")->setChecked(false);
    child<QCheckBox>(window, "ChkSi")->setChecked(false);
    // The program must be in the editor before CmdSolution, which takes it as the solution.
    avancer(p, steps);
    click(window, "CmdSolution");
    return window;
}

} // namespace

// Qt Test runs the private slots in the order they are declared. The slot ending in _data is not a
// test: it supplies the rows for the slot of the same name, which runs once for each row.
class TestTeacher : public QObject {
    Q_OBJECT
private slots:
    void writtenExerciseReadsBackAsWritten();
    void failingSolutionIsRefusedNamingBoardAndRule();
    void startThatAlreadyPassesIsAskedAbout_data();
    void startThatAlreadyPassesIsAskedAbout();
    void everyFieldIsReachedByTabAndNamed();
    void rulesTheWindowCannotShowAreKept();
    void everyRuleKindAndToolGoesThroughTheWindow();
    void classIsCheckedAgainstTheChosenExercise();
    void bilanChecksTheFolderAgainstTheTermsExercises();
};

void TestTeacher::writtenExerciseReadsBackAsWritten()
{
    QTemporaryDir dir;
    ScriptedProgram p;
    ExerciseWindow* window = writeTroisPas(p);
    child<QCheckBox>(window, "ChkRegle(5)")->setChecked(true);
    // The same number as the "Avancer" in the solution, and the save below must still go through
    // without a message.
    child<QSpinBox>(window, "SpnInstructions")->setValue(3);
    // Board indexes start at 0 and the last board added stays selected, so index 1 is the one
    // captioned "Plateau 2".
    QCOMPARE(window->currentBoard(), 1);
    QCOMPARE(child<QListWidget>(window, "LstPlateaux")->item(1)->text(),
             QStringLiteral("Plateau 2 (caché) : 1 × 4, arrivée ligne 1, colonne 4"));

    const QString path = dir.filePath("trois-pas.quimbol");
    // The path is given without its extension, yet the file is looked for at trois-pas.quimbol:
    // saving has to add it.
    p.dialogs.paths.enqueue(dir.filePath("trois-pas"));
    click(window, "CmdEnregistrerExercice");
    QCOMPARE(p.dialogs.messages, QStringList());
    QCOMPARE(
        p.dialogs.fileDialogs.last(),
        "document: Enregistrer l'exercice | Programmes Quimbol (*.quimbol) | trois-pas.quimbol");
    const ExerciseReader::Result read = ExerciseReader::readFile(path);
    // QVERIFY2 leaves the test on failure, so the dereferences below are reached only when the
    // file was read.
    QVERIFY2(read.exercise, qPrintable(read.error));
    const Exercise written = window->exercise();
    QCOMPARE(*read.exercise, written);
    QCOMPARE(read.exercise->title, QStringLiteral("Trois pas en avant"));
    QCOMPARE(read.exercise->hints, (QStringList{"Compte les cases.", "Trois fois."}));
    QCOMPARE(read.exercise->boards.size(), 2);
    QCOMPARE(read.exercise->boards[0].arrival, std::optional<QPoint>(QPoint(3, 0)));
    QCOMPARE(read.exercise->boards[1].role, ExerciseBoard::Role::Hidden);
    QVERIFY(read.exercise->solution);
    QVERIFY(!read.exercise->allowed.si);
    // The workspace in the file is the start-up one. The three "Avancer" are kept apart, in the
    // exercise's solution, and do not become the program the file opens with.
    QCOMPARE(read.workspace->procedures, startUpWorkspace().procedures);

    // "Modifier l'exercice…" from that file shows it all again.
    p.dialogs.paths.enqueue(path);
    // Clearing the title makes the window differ from the file; otherwise the comparisons below
    // would hold even if nothing were loaded.
    child<QLineEdit>(window, "TxtTitre")->clear();
    p.menuItem("mnuModifierExercice")->trigger();
    QCOMPARE(window->exercise(), written);
    QCOMPARE(child<QLineEdit>(window, "TxtTitre")->text(), QStringLiteral("Trois pas en avant"));
}

void TestTeacher::failingSolutionIsRefusedNamingBoardAndRule()
{
    QTemporaryDir dir;
    ScriptedProgram p;
    // Two steps only: short of the arrival on both boards.
    ExerciseWindow* window = writeTroisPas(p, 2);
    p.dialogs.paths.enqueue(dir.filePath("x.quimbol"));
    click(window, "CmdEnregistrerExercice");
    // From column 1, two steps reach column 3, one short of column 4. Both boards fail, but the
    // message names just the first.
    const QString refusal = QStringLiteral(
        "La solution ne réussit pas l'exercice. Plateau 1 (exemple) : le robot finit en ligne 1, "
        "colonne 3 ; il devait finir en ligne 1, colonne 4.");
    QCOMPARE(p.dialogs.messages, QStringList(refusal));
    QCOMPARE(window->status(), refusal);
    // The refusal must come before the save dialog: the path queued above stays unused and the
    // folder stays empty.
    QVERIFY(!p.dialogs.fileDialogs.contains(QStringLiteral("document: Enregistrer l'exercice | "
                                                           "Programmes Quimbol (*.quimbol) | "
                                                           "trois-pas.quimbol")));
    QVERIFY(QDir(dir.path()).isEmpty());

    // No board, no title: said before anything is run.
    p.menuItem("mnuNouvelExercice")->trigger();
    // Messages pile up over the test and the next check compares the whole list, so the earlier
    // refusal has to go.
    p.dialogs.messages.clear();
    click(window, "CmdEnregistrerExercice");
    QCOMPARE(p.dialogs.messages, QStringList("Donnez d'abord un titre à l'exercice."));
}

void TestTeacher::startThatAlreadyPassesIsAskedAbout_data()
{
    // The answer travels as an int and is cast back to the enum when the test queues it.
    QTest::addColumn<int>("answer"); // Dialogs::Answer
    QTest::addColumn<bool>("written");
    QTest::newRow("oui") << int(Dialogs::Answer::Oui) << true;
    QTest::newRow("non") << int(Dialogs::Answer::Non) << false;
}

void TestTeacher::startThatAlreadyPassesIsAskedAbout()
{
    QFETCH(int, answer);
    QFETCH(bool, written);
    QTemporaryDir dir;
    ScriptedProgram p;
    ExerciseWindow* window = writeTroisPas(p);
    // The editor still holds the three "Avancer" just taken as the solution, so the start program
    // passes as well.
    click(window, "CmdDepart"); // the solution as the start
    p.dialogs.replies.enqueue(Dialogs::Answer(answer));
    // Queued for both rows, so that in the row "non" only the answer can keep the file from being
    // written.
    p.dialogs.paths.enqueue(dir.filePath("trois-pas.quimbol"));
    click(window, "CmdEnregistrerExercice");
    QCOMPARE(p.dialogs.questions,
             QStringList("Le programme de départ réussit déjà l'exercice. L'enregistrer quand "
                         "même ?"));
    QCOMPARE(QFile::exists(dir.filePath("trois-pas.quimbol")), written);
}

// Every control of every tab is a Tab stop and has a name a screen reader says: its caption,
// or its accessible name.
void TestTeacher::everyFieldIsReachedByTabAndNamed()
{
    ScriptedProgram p;
    p.menuItem("mnuNouvelExercice")->trigger();
    ExerciseWindow* window = p.quimbol.authoring().window();
    auto* tabs = child<QTabWidget>(window, "OngletExercice");
    // Names are gathered over all the tabs and compared at the end, so one bad control does not
    // stop the search.
    QStringList unnamed;
    QStringList unreachable;
    for (int t = 0; t < tabs->count(); ++t) {
        tabs->setCurrentIndex(t);
        for (QWidget* control : window->findChildren<QWidget*>()) {
            const bool field =
                qobject_cast<QLineEdit*>(control) || qobject_cast<QPlainTextEdit*>(control) ||
                qobject_cast<QSpinBox*>(control) || qobject_cast<QComboBox*>(control) ||
                qobject_cast<QListWidget*>(control);
            const auto* button = qobject_cast<QAbstractButton*>(control);
            // The parts Qt makes of its own controls are its affair: the tab bar's scroll
            // buttons, a spin box's line.
            if ((!field && !button) || control->objectName().isEmpty() ||
                control->objectName().startsWith("qt_") ||
                qobject_cast<QTabBar*>(control->parentWidget()))
                continue;
            // The policy is a set of bits. StrongFocus (11) contains the TabFocus bit (1) and
            // passes; ClickFocus (2) does not.
            if (!(control->focusPolicy() & Qt::TabFocus))
                unreachable << control->objectName();
            const QString name = button ? button->text() : control->accessibleName();
            if (name.isEmpty())
                unnamed << control->objectName();
        }
    }
    QCOMPARE(unnamed, QStringList());
    QCOMPARE(unreachable, QStringList());
}

// An exercise written by hand may hold two rules of a kind; the window shows the first and
// writes both back.
void TestTeacher::rulesTheWindowCannotShowAreKept()
{
    ScriptedProgram p;
    p.menuItem("mnuNouvelExercice")->trigger();
    ExerciseWindow* window = p.quimbol.authoring().window();
    Exercise exercise;
    exercise.id = "deux";
    exercise.title = "Deux capteurs";
    ExerciseBoard board;
    board.board = row(5);
    exercise.boards << board;
    GoalRule mur;
    mur.kind = GoalRule::Kind::Sensor;
    mur.sensor = "Devant Mur";
    // Copied to get the same kind, Sensor; the sensor and the expected value are then changed, so
    // the two rules cannot be mistaken for each other.
    GoalRule marque = mur;
    marque.sensor = "Sur Marque";
    marque.value = false;
    exercise.goal << mur << marque;
    window->setExercise(exercise);
    QCOMPARE(child<QComboBox>(window, "CmbCapteur")->currentText(), QStringLiteral("Devant Mur"));
    // Lists compare in order, so the second rule must come back unchanged and still in second
    // place.
    QCOMPARE(window->exercise().goal, exercise.goal);
}

// Each rule kind and each tool of the tables has its controls in the window: ticked and set
// there with the keyboard's own controls, saved, read back and shown again, nothing lost.
void TestTeacher::everyRuleKindAndToolGoesThroughTheWindow()
{
    QTemporaryDir dir;
    ScriptedProgram p;
    p.menuItem("mnuNouvelExercice")->trigger();
    ExerciseWindow* window = p.quimbol.authoring().window();
    child<QLineEdit>(window, "TxtTitre")->setText("Tout");
    child<QLineEdit>(window, "TxtIdentifiant")->setText("tout");
    child<QPlainTextEdit>(window, "TxtConsigne")->setPlainText("Tout à la fois.");
    // The board serves as example, arrival and marks, so rules that need these have them. No
    // solution is given, and the save below must go through all the same.
    p.ws().boards().useBoard(row(5));
    click(window, "CmdAjouterExemple");
    click(window, "CmdArrivee");
    click(window, "CmdMarques");
    QList<GoalRule> expected;
    for (const RuleKind& kind : RuleKinds::all()) {
        // One rule is appended at the end of each turn, so the size of the list is also the index
        // of the current kind. Leaving a turn early would shift the numbers of the boxes that
        // follow.
        auto* box =
            window->findChild<QCheckBox*>(QStringLiteral("ChkRegle(%1)").arg(expected.size()));
        QVERIFY2(box, kind.fileName.data());
        QVERIFY(!box->isChecked());
        // The click lands near the left edge, on the box or its caption. The default point, the
        // middle of the widget, can fall beyond a short caption, where a QCheckBox does not react.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
        QVERIFY(box->isChecked());
        GoalRule rule;
        rule.kind = kind.kind;
        // The table says which controls carry the parameter. A sensor rule uses two: the sensor's
        // name, and a second list whose index 1 stands for false.
        switch (kind.parameter) {
        case RuleParameter::None:
            break;
        case RuleParameter::Sensor:
            child<QComboBox>(window, kind.control)->setCurrentText("Sur Marque");
            child<QComboBox>(window, kind.secondControl)->setCurrentIndex(1);
            rule.sensor = "Sur Marque";
            rule.value = false;
            break;
        case RuleParameter::Heading:
            child<QComboBox>(window, kind.control)->setCurrentIndex(3);
            rule.direction = 3;
            break;
        case RuleParameter::Limit:
            // QSpinBox clamps to its range, so the comparison below also shows that the range
            // reaches 4242.
            child<QSpinBox>(window, kind.control)->setValue(4242);
            rule.limit = 4242;
            break;
        }
        expected << rule;
    }
    // Every other tool forbidden.
    AllowedTools allowed;
    for (qsizetype i = 0; i < Tools::all().size(); ++i) {
        const Tool& tool = Tools::all()[i];
        auto* box = window->findChild<QCheckBox*>(tool.objectName);
        QVERIFY2(box, qPrintable(tool.objectName));
        QCOMPARE(box->text(), tool.caption);
        QVERIFY(box->isChecked());
        // Tools 0, 2, 4 and so on are forbidden and the rest left allowed, so both states go
        // through the file. The expected value is built alongside, starting from the defaults.
        if (i % 2 == 0) {
            box->click();
            tool.setIn(allowed, false);
        }
    }

    const QString path = dir.filePath("tout.quimbol");
    p.dialogs.paths.enqueue(path);
    click(window, "CmdEnregistrerExercice");
    // Joined into one string so that a failure prints the text of the messages.
    QCOMPARE(p.dialogs.messages.join("|"), QString());
    const ExerciseReader::Result read = ExerciseReader::readFile(path);
    QVERIFY2(read.exercise, qPrintable(read.error));
    QCOMPARE(read.exercise->goal, expected);
    QCOMPARE(read.exercise->allowed, allowed);

    // Shown again from the file, the window gives the same back.
    window->setExercise(Exercise());
    // The window must be empty first, or the next comparisons could pass on rules left over from
    // before.
    QCOMPARE(window->exercise().goal, QList<GoalRule>());
    window->setExercise(*read.exercise);
    QCOMPARE(window->exercise().goal, expected);
    QCOMPARE(window->exercise().allowed, allowed);
}

void TestTeacher::classIsCheckedAgainstTheChosenExercise()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("classe"));
    ScriptedProgram p;
    ExerciseWindow* window = writeTroisPas(p);
    // Saved beside the folder "classe", not in it, so that the exercise is not counted as a
    // pupil's file.
    const QString exercisePath = dir.filePath("trois-pas.quimbol");
    p.dialogs.paths.enqueue(exercisePath);
    click(window, "CmdEnregistrerExercice");
    const Exercise exercise = window->exercise();
    WorkspaceData good = startUpWorkspace();
    // Lea hands in the solution as her program; Tom's file keeps the start-up program, which
    // passes no board. ExerciseWriter::save returns an error text, empty on success.
    good.procedures = *exercise.solution;
    QVERIFY(ExerciseWriter::save(dir.filePath("classe/lea.quimbol"), good, &exercise).isEmpty());
    QVERIFY(ExerciseWriter::save(dir.filePath("classe/tom.quimbol"), startUpWorkspace(), &exercise)
                .isEmpty());

    // Paths are used in the order queued: the exercise, then the folder.
    p.dialogs.paths.enqueue(exercisePath);
    p.dialogs.paths.enqueue(dir.filePath("classe"));
    p.menuItem("mnuVerifierClasse")->trigger();
    // Just the last two entries, as saving the exercise has already recorded a dialog.
    QCOMPARE(p.dialogs.fileDialogs.mid(p.dialogs.fileDialogs.size() - 2),
             (QStringList{"open document: Choisir l'exercice de la classe | Programmes Quimbol "
                          "(*.quimbol)",
                          "folder: Choisir le dossier des élèves"}));
    // The check runs in the background, its progress shown, and the table comes at its end.
    QProgressDialog* progress = p.quimbol.classChecking().progress();
    QVERIFY(progress);
    // Sized for "Fichier 1 sur 2" alone, its title bar read "Vérifie… imbol": it is as wide as
    // its title in the title bar's bold letters, beside the bar's icon, three buttons and margins.
    QFont bold = progress->font();
    bold.setBold(true);
    const QString title = progress->windowTitle() + QStringLiteral(" — Le Quimbol");
    // Eight line heights stand for everything beside the title: with a 16-pixel line, 128 pixels
    // more than the text.
    QVERIFY2(progress->width() >=
                 QFontMetrics(bold).horizontalAdvance(title) + 8 * progress->fontMetrics().height(),
             qPrintable(QStringLiteral("%1 for %2").arg(progress->width()).arg(title)));
    // QTRY_VERIFY keeps the event loop running while it waits, which lets the background check
    // report its end. The results must not be read earlier.
    QTRY_VERIFY(!p.quimbol.classChecking().checking());
    ClassWindow* classe = p.quimbol.classChecking().window();
    QVERIFY(classe);
    QCOMPARE(p.area()->activeSubWindow()->widget(), classe);
    QCOMPARE(classe->results().size(), 2);
    QVERIFY(classe->results()[0].passed());
    QVERIFY(!classe->results()[1].passed());
    QCOMPARE(classe->results()[1].passedBoards, 0);

    // "Vérifier à nouveau" sees a file handed in since.
    QVERIFY(ExerciseWriter::save(dir.filePath("classe/zoe.quimbol"), good, &exercise).isEmpty());
    // No path is queued this time: the window has to remember its exercise and folder. The new
    // result arrives later, hence the waiting comparison.
    click(classe, "CmdVerifierClasse");
    QTRY_COMPARE(classe->results().size(), 3);
}

// "Bilan de la classe…": the class folder, the term's exercises (the shipped ones offered),
// the check in the background, and the window "Bilan" in front, printed as it is.
void TestTeacher::bilanChecksTheFolderAgainstTheTermsExercises()
{
    QTemporaryDir dir;
    ScriptedProgram p;
    const QStringList shipped = ShippedExercises::paths();
    QStringList offered;
    // Takes the place of the window where the teacher picks exercises, so it must be set before
    // the menu item. It notes what was offered and keeps the first two.
    p.quimbol.classChecking().chooseExercises = [&](const QStringList& paths) {
        offered = paths;
        return paths.mid(0, 2);
    };
    const ExerciseReader::Result first = ExerciseReader::readFile(shipped[0]);
    WorkspaceData solved = startUpWorkspace();
    solved.procedures = *first.exercise->solution;
    // One subfolder for each pupil. Tom's stays empty, and he must still get a line in the table.
    QVERIFY(QDir().mkpath(dir.filePath("5eA/Léa")));
    QVERIFY(QDir().mkpath(dir.filePath("5eA/Tom")));
    QVERIFY(ExerciseWriter::save(dir.filePath("5eA/Léa/un.quimbol"), solved, &*first.exercise)
                .isEmpty());

    p.dialogs.paths.enqueue(dir.filePath("5eA"));
    p.menuItem("mnuBilanClasse")->trigger();
    QCOMPARE(p.dialogs.fileDialogs.last(), "folder: Choisir le dossier de la classe");
    QCOMPARE(offered, shipped);
    QVERIFY(p.quimbol.classChecking().progress());
    QTRY_VERIFY(!p.quimbol.classChecking().checking());
    BilanWindow* bilan = p.quimbol.classChecking().bilanWindow();
    QVERIFY(bilan);
    QCOMPARE(p.area()->activeSubWindow()->widget(), bilan);
    // The pupil, the two chosen exercises and the total make four columns. Léa solved only the
    // first, so her total is "1".
    QCOMPARE(bilan->bilan().header().size(), 4);
    QCOMPARE(bilan->bilan().texts(0), (QStringList{"Léa", "réussi", "", "1"}));
    QCOMPARE(bilan->bilan().texts(1), (QStringList{"Tom", "", "", "0"}));

    // With "Bilan" in front, the PDF is the table's, offered beside the class folder.
    p.dialogs.paths.enqueue(dir.filePath("bilan.pdf"));
    p.menuItem("mnuExporterPdf")->trigger();
    // The suggested name is built from the folder, "5eA" giving bilan-5eA.pdf, while the file is
    // written to the path queued above.
    QCOMPARE(p.dialogs.fileDialogs.last(), "document: Exporter en PDF | Documents PDF (*.pdf) | " +
                                               dir.filePath("bilan-5eA.pdf"));
    QVERIFY(QFileInfo(dir.filePath("bilan.pdf")).size() > 0);
    // Neither the check nor the export may leave anything in the class folder.
    QCOMPARE(QDir(dir.filePath("5eA")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             (QStringList{"Léa", "Tom"}));
}

// Supplies main() with a QApplication, which the widgets need. The .moc include follows because
// the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestTeacher)
#include "tst_teacher.moc"
