/*
 * Holds one exercise under edit in a window and writes it to a program file on request. It comes
 * in blank, from the workspace, from a chosen file or from an imported world, and each way in sets
 * m_path before calling show(), which creates or reuses the window and wires its buttons to the
 * workspace. From then on the window holds the exercise: saveAs() reads it back from there, has
 * refusal() judge it, then writes it. Exporting for pupils goes past the window, from the open
 * exercise or a file straight to another file.
 */
#include "ExerciseAuthoring.h"

#include "BoardChoice.h"
#include "BoardEditor.h"
#include "Dialogs.h"
#include "ExerciseCheck.h"
#include "ExerciseReader.h"
#include "ExerciseWindow.h"
#include "ExerciseWriter.h"
#include "LoadedProgram.h"
#include "MDIQuimbol.h"
#include "Twips.h"
#include "Workspace.h"
#include "WorkspaceData.h"
#include "WorldImport.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

// Only marked for translation here; tr(filter) translates it at each use, so the context must stay
// the class's name.
const char* const filter = QT_TRANSLATE_NOOP("ExerciseAuthoring", "Programmes Quimbol (*.quimbol)");

// The file's workspace: the starting program as its procedures, and the first example as
// its board, so that the file opened as any other (a double-click) shows the exercise's
// board, not an open random one.
WorkspaceData fileWorkspace(const Exercise& exercise)
{
    WorkspaceData workspace = startUpWorkspace();
    if (!exercise.start.isEmpty())
        workspace.procedures = exercise.start;
    // Without an example board, the start-up workspace's own board settings stay as they are.
    if (const QList<int> examples = exercise.exampleBoards(); !examples.isEmpty()) {
        workspace.board = ExerciseCheck::boardAt(exercise, examples.first());
        workspace.boardChosen = true;
    }
    return workspace;
}

// The first board the program fails on, as "Vérifier" says it; empty when it passes all.
QString firstFailure(const CheckResult& result)
{
    for (const BoardCheck& board : result.boards)
        if (!board.passed())
            return board.line();
    return {};
}

} // namespace

// The workspace, dialogs and area are kept by reference and must outlive this object. openExercise
// is kept as a function, so that each request sees the exercise open at that moment.
ExerciseAuthoring::ExerciseAuthoring(Workspace& workspace, Dialogs& dialogs, QMdiArea& area,
                                     std::function<std::optional<Exercise>()> openExercise,
                                     QObject* parent)
    : QObject(parent), m_workspace(workspace), m_dialogs(dialogs), m_area(area),
      m_openExercise(std::move(openExercise))
{
}

ExerciseAuthoring::~ExerciseAuthoring() = default;

// Null until the first show() and again once the window is deleted, as the QPointer follows it; a
// closed window still awaiting deletion is returned.
ExerciseWindow* ExerciseAuthoring::window() const
{
    return m_window;
}

void ExerciseAuthoring::newExercise()
{
    Exercise exercise;
    exercise.start = startUpWorkspace().procedures;
    m_path.clear();
    show(exercise);
}

void ExerciseAuthoring::editExercise()
{
    QString path;
    if (const std::optional<Exercise> exercise = chosenExercise(tr("Modifier l'exercice"), path)) {
        m_path = path;
        show(*exercise);
    }
}

// An open exercise wins, without any file dialog, and leaves path empty. No value means a
// cancelled dialog, or a refusal already told in a message, so callers simply stop. path counts
// only when an exercise is returned: a file that was refused leaves its name there.
std::optional<Exercise> ExerciseAuthoring::chosenExercise(const QString& title, QString& path)
{
    // The open one's file is the pupil's workspace's, not an exercise file of the teacher's.
    path.clear();
    if (m_openExercise)
        if (std::optional<Exercise> open = m_openExercise())
            return open;
    path = m_dialogs.openDocumentName(title, tr(filter));
    if (path.isEmpty())
        return std::nullopt;
    ExerciseReader::Result read = ExerciseReader::readFile(path);
    // No workspace means the file could not be read, and the reader says why; a workspace without
    // an exercise is an ordinary program, which needs its own message.
    if (!read.workspace) {
        m_dialogs.message(read.error);
        return std::nullopt;
    }
    if (!read.exercise) {
        m_dialogs.message(
            tr("« %1 » est un programme sans exercice.").arg(QFileInfo(path).fileName()));
        return std::nullopt;
    }
    return std::move(read.exercise);
}

// A cancelled dialog stays an empty path, never a bare extension. "carre" becomes "carre.quimbol",
// while "carre.QUIMBOL" is kept as typed.
QString ExerciseAuthoring::chosenPath(const QString& title, const QString& suggested)
{
    QString path = m_dialogs.saveDocumentName(title, tr(filter), suggested);
    if (!path.isEmpty() && !path.endsWith(QStringLiteral(".quimbol"), Qt::CaseInsensitive))
        path += QStringLiteral(".quimbol");
    return path;
}

bool ExerciseAuthoring::exportForPupils()
{
    QString from;
    const std::optional<Exercise> exercise = chosenExercise(tr("Exporter pour les élèves"), from);
    if (!exercise)
        return false;
    const QString path = chosenPath(tr("Exporter pour les élèves"),
                                    exercise->id + QStringLiteral("-eleves.quimbol"));
    if (path.isEmpty())
        return false;
    // Both the workspace part and the exercise part are made from this reduced copy; building the
    // first from the full exercise could bring back what the copy leaves out.
    const Exercise handed = exercise->pupilCopy();
    const QString error = ExerciseWriter::save(path, fileWorkspace(handed), &handed);
    if (!error.isEmpty()) {
        m_dialogs.message(error);
        return false;
    }
    return true;
}

void ExerciseAuthoring::importWorld()
{
    const QString path = m_dialogs.openDocumentName(tr("Importer un monde"),
                                                    tr("Mondes d'autres logiciels (*.json *.w)"));
    if (path.isEmpty())
        return;
    const WorldImport::Result imported = WorldImport::importFile(path);
    if (!imported.exercise) {
        m_dialogs.message(imported.error);
        return;
    }
    // A new exercise: its file is still to be written.
    m_path.clear();
    show(*imported.exercise);
}

void ExerciseAuthoring::show(const Exercise& exercise)
{
    // A window the teacher closed is gone from the frame, whether deleted yet or not: during
    // a run its deletion waits for the run's end.
    if (m_subWindow && m_subWindow->isHidden()) {
        m_window.clear();
        m_subWindow.clear();
    }
    // The connections are made once, with the window; a window still open is reused with them and
    // only gets the new exercise.
    if (!m_window) {
        m_window = new ExerciseWindow;
        connect(m_window, &ExerciseWindow::addBoardRequested, this,
                [this](ExerciseBoard::Role role) {
                    if (const std::optional<FixedBoard> board = shownBoard())
                        m_window->addBoard(*board, role);
                    else
                        m_window->setStatus(QStringLiteral(
                            "Pas de plateau à prendre : dessinez-en un avec « Plateau › "
                            "Modifier le plateau… »."));
                });
        connect(m_window, &ExerciseWindow::takeArrivalRequested, this, [this] {
            if (const std::optional<FixedBoard> board = shownBoard())
                m_window->setArrival(board->robot);
        });
        connect(m_window, &ExerciseWindow::takeFinalMarksRequested, this, [this] {
            const std::optional<FixedBoard> board = shownBoard();
            if (!board)
                return;
            // Row by row, x being the column: on 2 rows of 3, marks at the end of the first row
            // and the start of the second give (2,0), then (0,1). A board without marks gives an
            // empty list.
            QList<QPoint> marks;
            for (int y = 0; y < board->rows; ++y)
                for (int x = 0; x < board->cols; ++x)
                    if (board->marque(x, y))
                        marks << QPoint(x, y);
            m_window->setFinalMarks(marks);
        });
        // Captured at the click: later changes in the editors reach the exercise only by another
        // click.
        connect(m_window, &ExerciseWindow::takeSolutionRequested, this,
                [this] { m_window->setSolution(m_workspace.capture().procedures); });
        connect(m_window, &ExerciseWindow::takeStartRequested, this,
                [this] { m_window->setStart(m_workspace.capture().procedures); });
        connect(m_window, &ExerciseWindow::saveAsRequested, this, &ExerciseAuthoring::saveAs);
        m_subWindow = m_area.addSubWindow(m_window);
        // Closing deletes the frame and the exercise window inside it, which empties both
        // QPointers.
        m_subWindow->setAttribute(Qt::WA_DeleteOnClose);
        m_subWindow->resize(twips(9300), twips(8400));
        // Over the editors' corner, whole on a small screen.
        m_subWindow->move(twips(600), twips(300));
        if (auto* frame = qobject_cast<MDIQuimbol*>(m_area.window()))
            frame->fitInView(m_subWindow);
    }
    m_window->setExercise(exercise);
    m_subWindow->showNormal();
    m_area.setActiveSubWindow(m_subWindow);
}

std::optional<FixedBoard> ExerciseAuthoring::shownBoard() const
{
    if (BoardEditor* editor = m_workspace.boardEditor())
        return editor->board();
    return m_workspace.boards().board();
}

// Gives the first reason found, the quick tests first. An exercise without a solution is not
// refused for that.
QString ExerciseAuthoring::refusal(const Exercise& exercise)
{
    if (exercise.title.isEmpty())
        return tr("Donnez d'abord un titre à l'exercice.");
    if (exercise.id.isEmpty())
        return tr("Donnez d'abord un identifiant à l'exercice.");
    if (exercise.boardCount() == 0)
        return tr("Ajoutez d'abord au moins un plateau.");
    // The file must read back as it was written: the reader checks it all.
    const ExerciseReader::Result read =
        ExerciseReader::read(ExerciseWriter::write(fileWorkspace(exercise), &exercise));
    if (!read.exercise)
        return read.error;
    if (exercise.solution) {
        const LoadedProgram solution(*exercise.solution);
        // Checked against the exercise as read back, so the verdict holds for what the file will
        // contain.
        const QString failure = firstFailure(ExerciseCheck::check(solution, *read.exercise));
        if (!failure.isEmpty())
            return tr("La solution ne réussit pas l'exercice. ") + failure;
    }
    return {};
}

bool ExerciseAuthoring::saveAs()
{
    if (!m_window)
        return false;
    const Exercise exercise = m_window->exercise();
    // Override cursors stack: no return may come between this and the restore, which is done
    // before any dialog opens.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const QString refused = refusal(exercise);
    bool startPasses = false;
    if (refused.isEmpty()) {
        // Taken from the file's workspace: an empty start is judged as the start-up procedures
        // that would be written in its place.
        const LoadedProgram start(fileWorkspace(exercise).procedures);
        startPasses = ExerciseCheck::check(start, exercise).passed();
    }
    QGuiApplication::restoreOverrideCursor();
    if (!refused.isEmpty()) {
        m_window->setStatus(refused);
        m_dialogs.message(refused);
        return false;
    }
    if (startPasses && m_dialogs.question(tr("Le programme de départ réussit déjà l'exercice. "
                                             "L'enregistrer quand même ?")) != Dialogs::Answer::Oui)
        return false;

    const QString suggested = m_path.isEmpty() ? exercise.id + QStringLiteral(".quimbol") : m_path;
    const QString path = chosenPath(tr("Enregistrer l'exercice"), suggested);
    if (path.isEmpty())
        return false;
    const QString error = ExerciseWriter::save(path, fileWorkspace(exercise), &exercise);
    if (!error.isEmpty()) {
        m_dialogs.message(error);
        return false;
    }
    // Changed only after a successful write, so a failed or cancelled save leaves the earlier file
    // as the next suggestion.
    m_path = path;
    m_window->setStatus(tr("Exercice enregistré dans « %1 ».").arg(QDir::toNativeSeparators(path)));
    return true;
}
