#include "ClassChecking.h"

#include "ClassCheck.h"
#include "ClassWindow.h"
#include "Dialogs.h"
#include "TeachersCopy.h"
#include "Twips.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

ClassChecking::ClassChecking(Dialogs& dialogs, QMdiArea& area,
                             std::function<std::optional<Exercise>()> openExercise, QObject* parent)
    : QObject(parent), m_dialogs(dialogs), m_area(area), m_openExercise(std::move(openExercise))
{
}

ClassChecking::~ClassChecking() = default;

ClassWindow* ClassChecking::window() const
{
    return m_window;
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
    const std::optional<Exercise> exercise = teachersCopy();
    if (!exercise)
        return;
    const QString folder = m_dialogs.folderName(tr("Choisir le dossier des élèves"));
    if (folder.isEmpty())
        return;
    check(folder, *exercise);
}

void ClassChecking::check(const QString& folder, const Exercise& exercise)
{
    m_exercise = exercise;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const QList<PupilResult> results = ClassCheck::checkFolder(folder, exercise);
    QGuiApplication::restoreOverrideCursor();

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
    m_window->showResults(folder, exercise.title, results);
}
