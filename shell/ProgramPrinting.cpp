/*
 * Answers the frame's print, PDF export and copy commands. Printing and exporting first look for a
 * table in the active window; one found there goes to TablePages, otherwise work() gathers the
 * program, board and exercise afresh for ProgramPages. Nothing gathered is kept between commands.
 * The exercise comes through the addExercise callback, and the printer dialog and the date can be
 * replaced in the same way.
 */
#include "ProgramPrinting.h"

#include "BoardChoice.h"
#include "BoardSketch.h"
#include "ClassFolder.h"
#include "ClassFolder.h"
#include "Dialogs.h"
#include "FrmExec.h"
#include "GrdTerrain.h"
#include "MDIQuimbol.h"
#include "PdfFile.h"
#include "PrintedTable.h"
#include "PrintedWork.h"
#include "ProgramListing.h"
#include "ProgramPages.h"
#include "TablePages.h"
#include "Workspace.h"
#include "WorkspaceFiles.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace {

const char* const noFileName = QT_TRANSLATE_NOOP("ProgramPrinting", "Programme sans nom");
// The board drawn at three times its size on the screen, so the page shows it sharp.
constexpr int boardScale = 3;
// A fixed board's cell, in logical pixels, when no window draws it.
constexpr int fixedCell = 28;

// The cells and the grid lines round them, without the white the window leaves beside.
QImage boardPicture(GrdTerrain& grid)
{
    // QRect::right() is the last pixel inside, so adding 2 takes in the cell's edge and one pixel
    // more for the closing grid line: a last cell ending at pixel 279 gives a board 281 wide, and
    // a picture of 843 pixels.
    const QRect last = grid.cellRect(grid.cols() - 1, grid.rows() - 1);
    const QRect board(0, 0, last.right() + 2, last.bottom() + 2);
    QImage picture(board.size() * boardScale, QImage::Format_RGB32);
    // Set before the painter opens, so that the grid draws in its own logical pixels and each
    // covers three by three in the picture.
    picture.setDevicePixelRatio(boardScale);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    // DrawChildren alone leaves the widget's background out, so the white fill is what shows where
    // the grid paints nothing.
    grid.render(&painter, QPoint(), QRegion(board), QWidget::DrawChildren);
    return picture;
}

// "1 ligne", "9 lignes".
QString count(int n, const QString& word)
{
    // French keeps the singular for zero as for one: 0 gives "0 ligne", 2 gives "2 lignes".
    return QString::number(n) + u' ' + word + (n > 1 ? QStringLiteral("s") : QString());
}

} // namespace

// The workspace becomes the QObject parent and so deletes this object; the frame, files and
// dialogs are only referred to.
ProgramPrinting::ProgramPrinting(Workspace& workspace, WorkspaceFiles& files, Dialogs& dialogs,
                                 MDIQuimbol& frame)
    : QObject(&workspace), m_frame(frame), m_workspace(workspace), m_files(files),
      m_dialogs(dialogs)
{
    choosePrinter = [&frame](QPrinter& printer) {
        QPrintDialog dialog(&printer, &frame);
        return dialog.exec() == QDialog::Accepted;
    };
    connect(&frame, &MDIQuimbol::printRequested, this, &ProgramPrinting::print);
    connect(&frame, &MDIQuimbol::exportPdfRequested, this, &ProgramPrinting::exportPdf);
    connect(&frame, &MDIQuimbol::copyProgramRequested, this, &ProgramPrinting::copyProgram);
}

PrintedWork ProgramPrinting::work() const
{
    PrintedWork work;
    const QString path = m_files.path();
    work.fileName = path.isEmpty() ? tr(noFileName) : QFileInfo(path).fileName();
    work.pupil = m_files.pupil();
    work.date = today();
    work.program = m_workspace.capture();
    if (FrmExec* exec = m_workspace.executionWindow()) {
        // A window without a grid of at least one row leaves the board null; the fixed board below
        // stands in only when there is no window at all.
        if (auto* grid = exec->findChild<GrdTerrain*>(QStringLiteral("GrdTerrain"));
            grid && grid->rows() > 0) {
            work.board = boardPicture(*grid);
            work.boardCaption =
                count(grid->rows(), tr("ligne")) + tr(" et ") + count(grid->cols(), tr("colonne"));
        }
    } else if (m_workspace.boards().fixedChosen()) {
        // No window draws it yet: the fixed board as it stands before a run.
        const FixedBoard& board = *m_workspace.boards().board();
        // A cell size of 84 pixels is asked for (28 times 3); the ratio set next brings it back to
        // 28 logical ones, the size the page layout reads.
        work.board = sketchBoard(board, fixedCell * boardScale);
        work.board.setDevicePixelRatio(boardScale);
        work.boardCaption = tr("Plateau fixe, ") + count(board.rows, tr("ligne")) + tr(" et ") +
                            count(board.cols, tr("colonne"));
    }
    if (addExercise)
        addExercise(work);
    return work;
}

const PrintsAsTable* ProgramPrinting::tableInFront() const
{
    const QMdiSubWindow* front = m_frame.mdiArea()->activeSubWindow();
    return front ? dynamic_cast<const PrintsAsTable*>(front->widget()) : nullptr;
}

void ProgramPrinting::print()
{
    if (const PrintsAsTable* front = tableInFront()) {
        // Built before the printer is set up, because the page layout depends on the table; the
        // layout in turn is set before the dialog opens.
        const PrintedTable table = front->printedTable(today());
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(QFileInfo(front->printedPath()).fileName());
        printer.setCreator(QStringLiteral("Le Quimbol"));
        printer.setPageLayout(TablePages::pageLayout(table));
        // The PDF's resolution: the table's columns share the page as they do there.
        printer.setResolution(PdfFile::resolution);
        if (choosePrinter && choosePrinter(printer))
            TablePages::print(table, printer);
        return;
    }
    const PrintedWork pages = work();
    QPrinter printer(QPrinter::HighResolution);
    // The name Qt's dialog gives a file it prints to: the program's, as the export's.
    const QString program = m_files.path();
    // completeBaseName() drops the last suffix only: "essai.v2.txt" gives "essai.v2".
    printer.setDocName(program.isEmpty() ? tr("programme") : QFileInfo(program).completeBaseName());
    printer.setCreator(QStringLiteral("Le Quimbol"));
    if (choosePrinter && choosePrinter(printer))
        ProgramPages::print(pages, printer);
}

void ProgramPrinting::exportPdf()
{
    if (const PrintsAsTable* front = tableInFront()) {
        QString path =
            m_dialogs.saveDocumentName(tr("Exporter en PDF"), tr("Documents PDF (*.pdf)"),
                                       front->printedPath() + QStringLiteral(".pdf"));
        if (path.isEmpty())
            return;
        if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
            path += QStringLiteral(".pdf");
        // Tested on the final path, suffix included, since that is the file that would be written.
        if (ClassFolder::holds(front->classFolder(), path)) {
            m_dialogs.message(ClassFolder::writeRefusal(path));
            return;
        }
        if (const QString error = TablePages::writePdf(front->printedTable(today()), path);
            !error.isEmpty())
            m_dialogs.message(error);
        return;
    }
    const QString program = m_files.path();
    const QString suggested = program.isEmpty() ? tr("programme.pdf")
                                                : QFileInfo(program).path() + u'/' +
                                                      QFileInfo(program).completeBaseName() +
                                                      QStringLiteral(".pdf");
    QString path =
        m_dialogs.saveDocumentName(tr("Exporter en PDF"), tr("Documents PDF (*.pdf)"), suggested);
    if (path.isEmpty())
        return;
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    // work() runs only once a path is chosen, so no board is drawn for a cancelled export.
    const QString error = ProgramPages::writePdf(work(), path);
    if (!error.isEmpty())
        m_dialogs.message(error);
}

void ProgramPrinting::copyProgram()
{
    // Takes the program alone, whatever window is in front: a table there does not change what is
    // copied.
    QGuiApplication::clipboard()->setText(ProgramListing::text(m_workspace.capture()));
}
