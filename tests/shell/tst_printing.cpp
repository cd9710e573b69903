/*
 * Drives the program through its menus and buttons and checks what it prints, exports as PDF and
 * copies. A test builds a ScriptedProgram, queues the paths that file dialogs will be answered
 * with, or puts lambdas in place of the print dialog and of today's date, and only then triggers
 * the menu item. A PDF that comes out is read back with poppler's pdftotext and pdfimages, and its
 * text is compared as trimmed lines, so that spacing on the page does not count. Checks of an
 * exercise or of a class run on after the call that starts them, so the tests wait for checking()
 * to turn false before they read results.
 */
#include "ScriptedProgram.h"

#include "ClassChecking.h"
#include "ClassWindow.h"
#include "Exercise.h"
#include "ExerciseDesk.h"
#include "ExerciseWriter.h"
#include "FrmExec.h"
#include "FrmSaisie.h"
#include "FrmVerification.h"
#include "GrdTerrain.h"
#include "PrintedWork.h"
#include "ProgramListing.h"
#include "ProgramPrinting.h"
#include "ProgramWriter.h"
#include "Workspace.h"
#include "WorkspaceData.h"
#include "WorkspaceFiles.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

namespace {

// A main program with a loop holding a choice and two calls, and a procedure of its own.
void buildProgram(ScriptedProgram& p)
{
    // Made first: cmdProc(1), clicked below in the main program, is this procedure's button, and
    // editor(1) its editor.
    p.creer("Carré");
    FrmSaisie* main = p.ws().editor(0);
    const auto click = [](FrmSaisie* editor, const char* name) {
        editor->findChild<QPushButton*>(QLatin1String(name))->click();
    };
    click(main, "cmdAction(0)");
    // Chosen before the loop and the choice are added, so that both take it: the listing reads "TQ
    // Devant Mur", then "SI Devant Mur".
    main->findChild<QComboBox*>("ComboTests(0)")->setCurrentText("Devant Mur");
    click(main, "CmdControle(1)"); // a loop, selected
    click(main, "CmdControle(0)"); // a choice inside it
    // The choice just added is where the call goes: the listing has "Carré" between "ALORS" and
    // "SINON".
    click(main, "cmdProc(1)");
    FrmSaisie* carre = p.ws().editor(1);
    // Eight steps, "Avancer" and "A Droite" four times over.
    for (int i = 0; i < 4; ++i) {
        click(carre, "cmdAction(0)");
        click(carre, "cmdAction(1)");
    }
}

// The PDF's text, by poppler's pdftotext, in reading order.
QString pdfText(const QString& path)
{
    QProcess tool;
    // The last "-" sends the text to standard output, and UTF-8 is what fromUtf8 expects below,
    // for the accents.
    tool.start(QStringLiteral("pdftotext"),
               {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    // A tool that does not start, takes over 30 seconds or fails gives a warning only. The caller
    // then gets what was read, possibly nothing, and its own checks must notice.
    if (!tool.waitForFinished(30000) || tool.exitCode() != 0)
        qWarning("pdftotext (poppler-utils) could not read %s", qPrintable(path));
    return QString::fromUtf8(tool.readAllStandardOutput());
}

// Counts the pictures by the rows pdfimages lists: three lines give 1, the two of heading alone
// give 0. Trimming takes off the last line break, which would count as a row more. With no output
// at all the split still gives one empty piece, hence -1, which no test expects.
int pdfImages(const QString& path)
{
    QProcess tool;
    tool.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path});
    tool.waitForFinished(30000);
    // Two lines of heading, then one a picture.
    return int(QString::fromUtf8(tool.readAllStandardOutput()).trimmed().split(u'\n').size()) - 2;
}

// Every line of the text, trimmed, in order, leaving out the empty ones.
QStringList nonEmptyLines(const QString& text)
{
    QStringList lines;
    for (const QString& line : text.split(u'\n')) {
        // Trimming drops a listing's indentation and the form feed pdftotext puts at a page's end,
        // so that a program's listing and its printed text can be matched line for line.
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    }
    return lines;
}

// Whether `inside` holds the lines of `part` in the same order, others allowed between.
bool holdsInOrder(const QStringList& inside, const QStringList& part)
{
    qsizetype at = 0;
    for (const QString& line : part) {
        // Whole lines are matched, not parts of them, and the search starts after the last one
        // found. An earlier line of `inside` is never used again.
        at = inside.indexOf(line, at);
        if (at < 0)
            return false;
        // Steps past the match, so that a line given twice in `part` must be there twice: without
        // it, one "Avancer" would answer for two.
        ++at;
    }
    // Also reached at once for an empty `part`, so a caller should know that its list has lines.
    return true;
}

} // namespace

// QTest runs the slots in the order declared, and takes the rows of a test from the slot with its
// name and "_data". There are no data members: each test has its own program, and its own
// temporary folder where it needs files.
class TestPrinting : public QObject {
    Q_OBJECT
private slots:
    void exportedPdfHoldsNameDateListingAndBoard();
    void printedPagesAreTheExportedOnes();
    void exportCancelledOrRefusedWritesNothing_data();
    void exportCancelledOrRefusedWritesNothing();
    void copiedProgramIsTheListing();
    void exerciseAndItsLastCheckArePrinted();
    void thePupilsNameIsPrintedUnderTheFile();
    void aChangedProgramIsPrintedWithItsOwnCheck();
    void theClassIsPrintedWhenItsTableIsInFront();
};

void TestPrinting::exportedPdfHoldsNameDateListingAndBoard()
{
    QTemporaryDir dir;
    ScriptedProgram p;
    buildProgram(p);
    // Saving gives the program a file name, which must head the PDF and from which the export
    // dialog makes the name it proposes.
    const QString program = dir.filePath("tresor.quimbol");
    p.dialogs.paths.enqueue(program);
    QVERIFY(p.quimbol.files().saveAs());
    // The execution window holds the board, which gives the PDF its one picture and its line of
    // rows and columns.
    p.openExec();
    // A fixed day, so that the date printed can be compared word for word.
    p.quimbol.printing().today = [] { return QDate(2026, 12, 21); };

    const QString pdf = dir.filePath("tresor.pdf");
    p.dialogs.paths.enqueue(dir.filePath("tresor")); // the extension left out
    p.menuItem("mnuExporterPdf")->trigger();
    // The path recorded here is the one the dialog proposes, made from the saved program's name,
    // not the answer queued above. That the file exists under this name shows that ".pdf" was
    // added to the answer.
    QCOMPARE(p.dialogs.fileDialogs.last(),
             "document: Exporter en PDF | Documents PDF (*.pdf) | " + pdf);
    QVERIFY(p.dialogs.messages.isEmpty());
    QVERIFY(QFile::exists(pdf));

    const QStringList text = nonEmptyLines(pdfText(pdf));
    QVERIFY2(text.size() > 2, "pdftotext gave no text");
    QCOMPARE(text.at(0), QStringLiteral("tresor.quimbol"));
    QCOMPARE(text.at(1), QStringLiteral("21 décembre 2026"));
    const WorkspaceData workspace = p.ws().capture();
    // Each procedure is looked for from the top of the text, so this loop does not check the order
    // of the procedures; the list below does.
    for (const ProcedureData& procedure : workspace.procedures) {
        const QStringList listing = nonEmptyLines(ProgramListing::lines(procedure).join(u'\n'));
        QVERIFY2(holdsInOrder(text, listing), qPrintable(procedure.name));
    }
    // Written out by hand, so that a mistake in ProgramListing, which gives the lines expected
    // above, would show here. The first "Carré" is the call inside the choice, the second the
    // heading of the procedure after the main program's "FIN".
    QVERIFY(holdsInOrder(text, {"Programme Principal", "DEBUT", "Avancer", "TQ Devant Mur",
                                "SI Devant Mur", "ALORS", "Carré", "SINON", "FIN SI", "FIN TQ",
                                "FIN", "Carré", "DEBUT", "Avancer", "A Droite", "FIN"}));
    // The size is read from the grid on show, so the test does not depend on the board a new
    // program starts with.
    const GrdTerrain* grid = p.ws().executionWindow()->findChild<GrdTerrain*>("GrdTerrain");
    QVERIFY(text.contains(
        QStringLiteral("%1 lignes et %2 colonnes").arg(grid->rows()).arg(grid->cols())));
    QCOMPARE(pdfImages(pdf), 1);
}

// Ctrl+P's pages, printed to a file, read as the exported ones do.
void TestPrinting::printedPagesAreTheExportedOnes()
{
    QTemporaryDir dir;
    ScriptedProgram p;
    buildProgram(p);
    p.quimbol.printing().today = [] { return QDate(2027, 3, 1); };
    QCOMPARE(p.menuItem("mnuImprimer")->shortcut(), QKeySequence(QKeySequence::Print));

    const QString printed = dir.filePath("imprime.pdf");
    int asked = 0;
    QString docName; // what the dialog would name a file printed to
    // Stands in for the print dialog: true goes on to print, false is a cancel. Sending the output
    // to a PDF file keeps the test away from a real printer and lets it read the pages.
    p.quimbol.printing().choosePrinter = [&](QPrinter& printer) {
        ++asked;
        // Taken before the output is changed, so it is the name the program itself gave. This
        // program was never saved, hence "programme".
        docName = printer.docName();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed);
        return true;
    };
    p.menuItem("mnuImprimer")->trigger();
    QCOMPARE(asked, 1);
    QCOMPARE(docName, QStringLiteral("programme"));
    const QString exported = dir.filePath("exporte.pdf");
    p.dialogs.paths.enqueue(exported);
    p.menuItem("mnuExporterPdf")->trigger();

    const QString text = pdfText(printed);
    QVERIFY(text.contains(QStringLiteral("Programme sans nom")));
    QVERIFY(text.contains(QStringLiteral("1 mars 2027")));
    // Both texts come from the same program with the same fixed day, so they must be equal in
    // full, the date included.
    QCOMPARE(nonEmptyLines(text), nonEmptyLines(pdfText(exported)));
    // No execution window, no board to show.
    QCOMPARE(pdfImages(printed), 0);

    // Cancelled in the dialog: nothing printed.
    QFile::remove(printed);
    // The output is set as before but the answer is false. The file has just been removed, so if
    // it is there again something was printed.
    p.quimbol.printing().choosePrinter = [&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed);
        return false;
    };
    p.menuItem("mnuImprimer")->trigger();
    QVERIFY(!QFile::exists(printed));
}

void TestPrinting::exportCancelledOrRefusedWritesNothing_data()
{
    QTest::addColumn<QString>("chosen"); // in the temporary folder; empty when cancelled
    QTest::addColumn<QString>("why");    // the message's end; empty for none

    QTest::newRow("cancelled") << QString() << QString();
    // The test makes a folder of this name before it exports, so the path is taken by something
    // that cannot be written as a file.
    QTest::newRow("a folder's name") << "dossier.pdf"
                                     << " : c'est le nom d'un dossier.";
    QTest::newRow("no such folder") << "pas/la/programme.pdf"
                                    << " : ce dossier n'existe pas.";
}

void TestPrinting::exportCancelledOrRefusedWritesNothing()
{
    QFETCH(QString, chosen);
    QFETCH(QString, why);

    QTemporaryDir dir;
    // Made for every row, so that the folder's expected content at the end is the same in each
    // case.
    QVERIFY(QDir(dir.path()).mkdir("dossier.pdf"));
    ScriptedProgram p;
    buildProgram(p);
    // With nothing queued, the file dialog is answered as cancelled.
    if (!chosen.isEmpty())
        p.dialogs.paths.enqueue(dir.filePath(chosen));
    p.menuItem("mnuExporterPdf")->trigger();
    if (why.isEmpty()) {
        QVERIFY(p.dialogs.messages.isEmpty());
    } else {
        QCOMPARE(p.dialogs.messages, QStringList("Le document PDF n'a pas été écrit dans « " +
                                                 dir.filePath(chosen) + " »" + why));
    }
    // Nothing but the folder made above: no PDF, and no "pas" folder created on the way to the
    // missing one.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList("dossier.pdf"));
    QVERIFY(QDir(dir.filePath("dossier.pdf")).isEmpty());
}

void TestPrinting::copiedProgramIsTheListing()
{
    ScriptedProgram p;
    buildProgram(p);
    // Text left on the clipboard from before must not pass for the copy.
    QGuiApplication::clipboard()->clear();
    p.menuItem("mnuCopierProgramme")->trigger();
    const QString copied = QGuiApplication::clipboard()->text();
    QCOMPARE(copied, ProgramListing::text(p.ws().capture()));
    // The start is written out as well, to fix the layout itself: four spaces more for each level.
    QVERIFY(copied.startsWith(QStringLiteral("Programme Principal\n    DEBUT\n        Avancer\n"
                                             "        TQ Devant Mur\n"
                                             "            SI Devant Mur\n")));
}

// The pupil's printout of an exercise: its title, its statement, the last check's lines, and
// the fixed board it is done on when no window draws one.
void TestPrinting::exerciseAndItsLastCheckArePrinted()
{
    // Sends Qt's standard paths to test folders, away from the user's own. It holds for the whole
    // process, so for the tests that run after this one too.
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir dir;
    ScriptedProgram p;
    QVERIFY(p.quimbol.exercises().openShipped(0));
    const Exercise exercise = *p.quimbol.exercises().exercise();
    if (QMdiSubWindow* exec = p.ws().executionSubWindow())
        exec->close();
    // The window may outlive close() for a moment. Exporting before it is gone could draw its
    // board, not the exercise's fixed one.
    QTRY_VERIFY(!p.ws().executionWindow());
    const QString before = dir.filePath("avant.pdf");
    p.dialogs.paths.enqueue(before);
    p.menuItem("mnuExporterPdf")->trigger();
    const QStringList unchecked = nonEmptyLines(pdfText(before));
    QVERIFY(unchecked.contains("Exercice : " + exercise.title));
    QVERIFY(unchecked.contains(QStringLiteral("Pas encore vérifié.")));
    // The statement's words, however the page wraps them.
    QVERIFY(unchecked.join(u' ').contains(exercise.statement.simplified().left(60)));
    // The fixed board is described once, and is the one picture counted next.
    QVERIFY(unchecked.filter(QStringLiteral("Plateau fixe, ")).size() == 1);
    QCOMPARE(pdfImages(before), 1);

    // Three "Avancer" solve the first shipped exercise, as passed() confirms below.
    for (int i = 0; i < 3; ++i)
        p.ws().editor(0)->findChild<QPushButton*>("cmdAction(0)")->click();
    p.quimbol.exercises().verify();
    QTRY_VERIFY(!p.quimbol.exercises().checking());
    const QString after = dir.filePath("apres.pdf");
    p.dialogs.paths.enqueue(after);
    p.menuItem("mnuExporterPdf")->trigger();
    const QStringList checked = nonEmptyLines(pdfText(after));
    const CheckResult result = p.quimbol.exercises().verification()->result();
    QVERIFY(result.passed());
    QVERIFY(holdsInOrder(checked, nonEmptyLines(result.lines().join(u'\n'))));
    QVERIFY(checked.contains(result.summary()));
    QVERIFY(!checked.contains(QStringLiteral("Pas encore vérifié.")));
}

// A passing program checked, then its last step taken away: the sheet holds the check of
// the program printed, run again, with its date and time, never the "Bravo" of the one before.
void TestPrinting::aChangedProgramIsPrintedWithItsOwnCheck()
{
    QTemporaryDir dir;
    ScriptedProgram p;
    QVERIFY(p.quimbol.exercises().openShipped(0));
    for (int i = 0; i < 3; ++i)
        p.ws().editor(0)->findChild<QPushButton*>("cmdAction(0)")->click();
    p.quimbol.exercises().verify();
    QTRY_VERIFY(!p.quimbol.exercises().checking());
    QVERIFY(p.quimbol.exercises().verification()->result().passed());
    // Takes back the last of the three steps. The result on show is now that of another program,
    // which stale() tells.
    p.ws().editor(0)->undoStack().undo();
    QVERIFY(p.quimbol.exercises().verification()->stale());

    const QString path = dir.filePath("apres.pdf");
    p.dialogs.paths.enqueue(path);
    // verify() is not called again here: the export itself must run the check anew before it
    // writes the sheet.
    p.menuItem("mnuExporterPdf")->trigger();
    const QString text = pdfText(path);
    QVERIFY2(!text.contains("Bravo"), qPrintable(text));
    const QStringList lines = nonEmptyLines(text);
    QVERIFY(lines.contains("Réussi sur 0 plateau sur 1"));
    QVERIFY(lines.filter(QRegularExpression("^Vérifié le \\d+ \\w+ \\d{4} à \\d+ h \\d\\d :$"))
                .size() == 1);
    // The window shows the same check now: it holds again.
    QVERIFY(!p.quimbol.exercises().verification()->stale());
    QCOMPARE(p.quimbol.exercises().verification()->result().summary(),
             "Réussi sur 0 plateau sur 1");
}

void TestPrinting::thePupilsNameIsPrintedUnderTheFile()
{
    QTemporaryDir dir;
    WorkspaceData work = startUpWorkspace();
    work.eleve = "Léa Martin";
    // save() returns the error's text, so empty means written. The name goes through the file,
    // which shows that it is read back when the program is opened.
    QVERIFY(ProgramWriter::save(dir.filePath("lea.quimbol"), work).isEmpty());
    ScriptedProgram p;
    QVERIFY(p.quimbol.files().open(dir.filePath("lea.quimbol")));
    p.quimbol.printing().today = [] { return QDate(2026, 12, 21); };
    p.dialogs.paths.enqueue(dir.filePath("lea.pdf"));
    p.menuItem("mnuExporterPdf")->trigger();
    const QStringList text = nonEmptyLines(pdfText(dir.filePath("lea.pdf")));
    // The name comes between the file and the date; in the export test above, which sets no name,
    // the date is the second line.
    QCOMPARE(text.mid(0, 3),
             (QStringList{"lea.quimbol", "Élève : Léa Martin", "21 décembre 2026"}));
}

// Ctrl+P with "Classe" in front prints the class, not the program: the exercise, the
// folder and the date at the top, every pupil, the first failure read whole, on a landscape
// page; "Exporter en PDF…" gives the same.
void TestPrinting::theClassIsPrintedWhenItsTableIsInFront()
{
    QTemporaryDir dir;
    ScriptedProgram p;
    QVERIFY(p.quimbol.exercises().openShipped(0));
    const Exercise exercise = *p.quimbol.exercises().exercise();
    // Checked first because the solution is optional and is dereferenced below for the first
    // pupil's program.
    QVERIFY(exercise.solution);
    const QString folder = dir.filePath("5eA");
    // One folder a pupil: the first gets the exercise's own solution, the second the start-up
    // program, which fails.
    QVERIFY(QDir().mkpath(folder + "/Léa Martin"));
    QVERIFY(QDir().mkpath(folder + "/Tom Petit"));
    WorkspaceData good = startUpWorkspace();
    good.procedures = *exercise.solution;
    QVERIFY(
        ExerciseWriter::save(folder + "/Léa Martin/programme.quimbol", good, &exercise).isEmpty());
    QVERIFY(
        ExerciseWriter::save(folder + "/Tom Petit/programme.quimbol", startUpWorkspace(), &exercise)
            .isEmpty());
    QVERIFY(p.quimbol.classChecking().check(folder, exercise));
    QTRY_VERIFY(!p.quimbol.classChecking().checking());
    // The window in front decides what is printed, so the class's table must be the active one
    // before the menu item is triggered.
    QCOMPARE(p.area()->activeSubWindow()->widget(), p.quimbol.classChecking().window());
    const PupilResult tom = p.quimbol.classChecking().window()->results().at(1);
    // Long enough that its wrapping over several lines is really put to the test below.
    QVERIFY(tom.firstFailure.size() > 60);

    p.quimbol.printing().today = [] { return QDate(2027, 3, 1); };
    const QString printed = dir.filePath("classe.pdf");
    // Starts as the opposite of what is expected, so that landscape can only come from the printer
    // handed to the lambda.
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QString docName;
    p.quimbol.printing().choosePrinter = [&](QPrinter& printer) {
        orientation = printer.pageLayout().orientation();
        docName = printer.docName();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed);
        return true;
    };
    p.menuItem("mnuImprimer")->trigger();
    QCOMPARE(orientation, QPageLayout::Landscape);
    QCOMPARE(docName, "5eA");
    const QStringList text = nonEmptyLines(pdfText(printed));
    QVERIFY2(holdsInOrder(text, {"Classe — " + exercise.title, "Exercice : " + exercise.title,
                                 "Dossier de la classe : 5eA", "1 mars 2027"}),
             qPrintable(text.join(u'\n')));
    QVERIFY(text.contains("Léa Martin"));
    QVERIFY(text.contains("Tom Petit"));
    QVERIFY(!text.contains("Programme Principal"));
    // Wrapped over its lines, never cut.
    QVERIFY(text.join(u' ').contains(tom.firstFailure));
    QVERIFY(!text.join(u' ').contains(u'…'));

    p.dialogs.paths.enqueue(dir.filePath("exporte"));
    p.menuItem("mnuExporterPdf")->trigger();
    // The name proposed is the class folder's, beside that folder; the answer "exporte" gets its
    // ".pdf" as a program's export does.
    QCOMPARE(p.dialogs.fileDialogs.last(),
             "document: Exporter en PDF | Documents PDF (*.pdf) | " + dir.filePath("5eA.pdf"));
    QCOMPARE(nonEmptyLines(pdfText(dir.filePath("exporte.pdf"))), text);
}

QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
