/*
 * Checks a folder of pupils' files against one exercise or several, and shows the outcome in a
 * child window of the frame. Both menus of questions end in start(), which hands the work to the
 * one runner and opens a progress box. The runner's finished signal leads to checkFinished(),
 * which drops the box and picks the window to fill from m_forBilan. The exercises and that flag
 * are recorded only once start() has accepted, so a refused start changes neither.
 */
#include "ClassChecking.h"

#include "MDIQuimbol.h"

#include "BilanExercises.h"
#include "BilanWindow.h"
#include "ClassBilan.h"
#include "ExerciseReader.h"
#include "ShippedExercises.h"

#include "ClassCheck.h"
#include "ClassCheckRunner.h"
#include "ClassWindow.h"
#include "Dialogs.h"
#include "QtDialogs.h"
#include "TeachersCopy.h"
#include "Twips.h"

#include <QFileInfo>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressDialog>

// The runner is a child of this object and goes with it. The results windows are built later, when
// a check first has something to show.
ClassChecking::ClassChecking(Dialogs& dialogs, QMdiArea& area,
                             std::function<std::optional<Exercise>()> openExercise, QObject* parent)
    : QObject(parent), m_dialogs(dialogs), m_area(area), m_openExercise(std::move(openExercise)),
      m_runner(new ClassCheckRunner(this))
{
    connect(m_runner, &ClassCheckRunner::progressChanged, this, [this](int done, int total) {
        if (!m_progress)
            return;
        const QLocale french(QLocale::French);
        // The box opens with the range 0 to 0, a busy bar without a measure. The maximum comes
        // before the value, so that the value falls within the new range.
        m_progress->setMaximum(total);
        m_progress->setValue(done);
        m_progress->setLabelText(
            tr("Fichier %1 sur %2").arg(french.toString(done), french.toString(total)));
    });
    connect(m_runner, &ClassCheckRunner::finished, this, &ClassChecking::checkFinished);
    // Held in a member, so the question can be replaced without touching checkBilan(). Cancelling
    // the dialog gives an empty list, which checkBilan() takes as no check at all.
    chooseExercises = [this](const QStringList& offered) {
        QStringList titles;
        for (const QString& path : offered) {
            const ExerciseReader::Result read = ExerciseReader::readFile(path);
            // An unreadable file still adds an empty title: titles and paths must keep the same
            // indexes.
            titles << (read.exercise ? read.exercise->title : QString());
        }
        BilanExercises dialog(offered, titles, m_area.window());
        return dialog.exec() == QDialog::Accepted ? dialog.chosen() : QStringList();
    };
}

ClassChecking::~ClassChecking()
{
    // The box's parent is the area's window, not this object, so it would otherwise outlive a
    // check cut short here.
    delete m_progress;
}

ClassWindow* ClassChecking::window() const
{
    return m_window;
}

BilanWindow* ClassChecking::bilanWindow() const
{
    return m_bilan;
}

QProgressDialog* ClassChecking::progress() const
{
    return m_progress;
}

bool ClassChecking::checking() const
{
    return m_runner->isRunning();
}

void ClassChecking::cancel()
{
    m_runner->cancel();
}

std::optional<Exercise> ClassChecking::teachersCopy()
{
    // An exercise already open wins, and a file is asked for only when there is none. Cancelling
    // that choice is silent, while a file that cannot be read is reported before the empty result
    // goes back.
    if (m_openExercise) {
        if (std::optional<Exercise> open = m_openExercise())
            return open;
    }
    const QString path = m_dialogs.openDocumentName(tr("Choisir l'exercice de la classe"),
                                                    tr("Programmes Quimbol (*.quimbol)"));
    if (path.isEmpty())
        return std::nullopt;
    const TeachersCopy::Read read = TeachersCopy::readFile(path);
    if (!read.exercise)
        m_dialogs.message(read.error);
    return read.exercise;
}

void ClassChecking::checkClass()
{
    // Tested before any question, so that nobody chooses a file and a folder for a check that
    // could not start.
    if (checking()) {
        m_progress->raise();
        return;
    }
    const std::optional<Exercise> exercise = teachersCopy();
    if (!exercise)
        return;
    const QString folder = m_dialogs.folderName(tr("Choisir le dossier des élèves"));
    if (folder.isEmpty())
        return;
    check(folder, *exercise);
}

bool ClassChecking::check(const QString& folder, const Exercise& exercise)
{
    if (!start(folder, {exercise}, tr("Vérifier une classe")))
        return false;
    m_exercise = exercise;
    m_forBilan = false;
    return true;
}

void ClassChecking::checkBilan()
{
    if (checking()) {
        m_progress->raise();
        return;
    }
    const QString folder = m_dialogs.folderName(tr("Choisir le dossier de la classe"));
    if (folder.isEmpty() || !chooseExercises)
        return;
    const QStringList paths = chooseExercises(ShippedExercises::paths());
    if (paths.isEmpty())
        return;
    // All the chosen files must read: the first failure is reported and gives up the whole bilan,
    // rather than showing one with an exercise left out.
    QList<Exercise> exercises;
    for (const QString& path : paths) {
        const TeachersCopy::Read read = TeachersCopy::readFile(path);
        if (!read.exercise) {
            m_dialogs.message(read.error);
            return;
        }
        exercises << *read.exercise;
    }
    checkBilan(folder, exercises);
}

bool ClassChecking::checkBilan(const QString& folder, const QList<Exercise>& exercises)
{
    if (!start(folder, exercises, tr("Bilan de la classe")))
        return false;
    m_bilanExercises = exercises;
    m_forBilan = true;
    return true;
}

bool ClassChecking::start(const QString& folder, const QList<Exercise>& exercises,
                          const QString& title)
{
    // The runner is asked first: when it refuses, the folder and the progress box stay as they
    // were.
    if (!m_runner->start(folder, exercises))
        return false;
    m_folder = folder;
    // Not modal: the frame stays live while the files are read, and "Annuler" stops them.
    m_progress =
        new QProgressDialog(tr("Lecture du dossier…"), tr("Annuler"), 0, 0, m_area.window());
    m_progress->setObjectName(QStringLiteral("ProgressClasse"));
    m_progress->setWindowTitle(title);
    // Sized for "Fichier 1 sur 30" alone, the title bar cut its title to "Vérifie… imbol".
    m_progress->setMinimumWidth(QtDialogs::titleWidth(*m_progress));
    m_progress->setWindowModality(Qt::NonModal);
    // Left to itself the box would reset and hide on reaching its maximum; here it stays until
    // checkFinished() removes it. The zero duration below drops Qt's usual wait before showing.
    m_progress->setAutoClose(false);
    m_progress->setAutoReset(false);
    m_progress->setMinimumDuration(0);
    connect(m_progress, &QProgressDialog::canceled, m_runner, &ClassCheckRunner::cancel);
    m_progress->show();
    return true;
}

void ClassChecking::checkFinished()
{
    // Deferred, so that the box survives the call if this runs from inside its own canceled
    // signal.
    if (m_progress)
        m_progress->deleteLater();
    m_progress = nullptr;
    // A cancelled check shows no results, but finished() is emitted either way.
    if (!m_runner->cancelled())
        m_forBilan ? showBilan() : showClass();
    emit finished();
}

void ClassChecking::showClass()
{
    if (!m_exercise)
        return;
    // A window the teacher closed is gone from the frame, whether deleted yet or not: during
    // a run its deletion waits for the run's end.
    if (m_subWindow && m_subWindow->isHidden()) {
        // With both pointers cleared, the block below builds a new window instead of filling one
        // that is about to go.
        m_window.clear();
        m_subWindow.clear();
    }
    if (!m_window) {
        m_window = new ClassWindow(m_dialogs);
        // The window supplies the folder, and the exercise is the last one checked singly: a bilan
        // made in between leaves m_exercise alone.
        connect(m_window, &ClassWindow::checkAgainRequested, this, [this](const QString& again) {
            // One check at a time: the one running is shown again.
            if (checking())
                m_progress->raise();
            else if (m_exercise)
                check(again, *m_exercise);
        });
        m_subWindow = m_area.addSubWindow(m_window);
        // Closing deletes the child window and the ClassWindow inside it. While it stays open,
        // later checks refill it where the teacher left it, since size and place are set only
        // here.
        m_subWindow->setAttribute(Qt::WA_DeleteOnClose);
        m_subWindow->resize(twips(11400), twips(6600));
        // In free space, or where it hides least of the pupil's windows; whole on a small
        // screen.
        if (auto* frame = qobject_cast<MDIQuimbol*>(m_area.window()))
            frame->placeInFreeSpace(m_subWindow);
        else
            m_subWindow->move(twips(600), twips(300));
    }
    m_subWindow->showNormal();
    m_area.setActiveSubWindow(m_subWindow);
    m_window->showResults(m_folder, m_exercise->title,
                          ClassCheck::forExercise(m_runner->results(), m_exercise->id));
}

void ClassChecking::showBilan()
{
    // The same rule as in showClass(): a hidden window counts as closed and is not reused.
    if (m_bilanSubWindow && m_bilanSubWindow->isHidden()) {
        m_bilan.clear();
        m_bilanSubWindow.clear();
    }
    if (!m_bilan) {
        m_bilan = new BilanWindow(m_dialogs);
        m_bilanSubWindow = m_area.addSubWindow(m_bilan);
        m_bilanSubWindow->setAttribute(Qt::WA_DeleteOnClose);
        m_bilanSubWindow->resize(twips(13500), twips(7200));
        m_bilanSubWindow->move(twips(450), twips(225));
    }
    m_bilan->showBilan(m_folder, ClassBilan(m_runner->results(), m_bilanExercises));
    // Every exercise's column at once when the frame has the room.
    const int frame = m_bilanSubWindow->width() - m_bilan->width();
    const int width = std::min(m_bilan->tableWidth() + frame + 4, m_area.viewport()->width());
    // The window only grows, so a wider one keeps its size. With a table of 1000, a frame of 8 and
    // a viewport of 1020, the width is min(1012, 1020) = 1012, and a window at x = 30 moves to
    // min(30, 8) = 8 to keep its right edge in view. The cap at the viewport's width keeps that x
    // from going negative through the subtraction.
    if (width > m_bilanSubWindow->width()) {
        m_bilanSubWindow->resize(width, m_bilanSubWindow->height());
        m_bilanSubWindow->move(std::min(m_bilanSubWindow->x(), m_area.viewport()->width() - width),
                               m_bilanSubWindow->y());
    }
    m_bilanSubWindow->showNormal();
    m_area.setActiveSubWindow(m_bilanSubWindow);
}
