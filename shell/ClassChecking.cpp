#include "ClassChecking.h"

#include "ClassCheck.h"
#include "ClassCheckRunner.h"
#include "ClassWindow.h"
#include "Dialogs.h"
#include "TeachersCopy.h"
#include "Twips.h"

#include <QFileInfo>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressDialog>

ClassChecking::ClassChecking(Dialogs& dialogs, QMdiArea& area,
                             std::function<std::optional<Exercise>()> openExercise, QObject* parent)
    : QObject(parent), m_dialogs(dialogs), m_area(area), m_openExercise(std::move(openExercise)),
      m_runner(new ClassCheckRunner(this))
{
    connect(m_runner, &ClassCheckRunner::progressChanged, this, [this](int done, int total) {
        if (!m_progress)
            return;
        const QLocale french(QLocale::French);
        m_progress->setMaximum(total);
        m_progress->setValue(done);
        m_progress->setLabelText(
            tr("Fichier %1 sur %2").arg(french.toString(done), french.toString(total)));
    });
    connect(m_runner, &ClassCheckRunner::finished, this, &ClassChecking::checkFinished);
}

ClassChecking::~ClassChecking()
{
    delete m_progress;
}

ClassWindow* ClassChecking::window() const
{
    return m_window;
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
    if (!m_runner->start(folder, {exercise}))
        return false;
    m_exercise = exercise;
    m_folder = folder;
    // Not modal: the frame stays live while the files are read, and "Annuler" stops them.
    m_progress =
        new QProgressDialog(tr("Lecture du dossier…"), tr("Annuler"), 0, 0, m_area.window());
    m_progress->setObjectName(QStringLiteral("ProgressClasse"));
    m_progress->setWindowTitle(tr("Vérifier une classe"));
    m_progress->setWindowModality(Qt::NonModal);
    m_progress->setAutoClose(false);
    m_progress->setAutoReset(false);
    m_progress->setMinimumDuration(0);
    connect(m_progress, &QProgressDialog::canceled, m_runner, &ClassCheckRunner::cancel);
    m_progress->show();
    return true;
}

void ClassChecking::checkFinished()
{
    if (m_progress)
        m_progress->deleteLater();
    m_progress = nullptr;
    if (m_runner->cancelled() || !m_exercise) {
        emit finished();
        return;
    }
    if (!m_window) {
        m_window = new ClassWindow(m_dialogs);
        connect(m_window, &ClassWindow::checkAgainRequested, this, [this](const QString& again) {
            if (m_exercise)
                check(again, *m_exercise);
        });
        m_subWindow = m_area.addSubWindow(m_window);
        m_subWindow->setAttribute(Qt::WA_DeleteOnClose);
        m_subWindow->resize(twips(11400), twips(6600));
        // Over the editors' corner, whole on a small screen.
        m_subWindow->move(twips(600), twips(300));
    }
    m_subWindow->showNormal();
    m_area.setActiveSubWindow(m_subWindow);
    m_window->showResults(m_folder, m_exercise->title,
                          ClassCheck::forExercise(m_runner->results(), m_exercise->id));
    emit finished();
}
