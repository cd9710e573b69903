#include "Quimbol.h"

#include "QuitSignals.h"
#include "RecoveryFile.h"

#include "ClassChecking.h"
#include "ClockRandom.h"
#include "ExerciseAuthoring.h"
#include "ExerciseDesk.h"
#include "FocusFrameStyle.h"
#include "FrmSaisie.h"
#include "FrmVerification.h"
#include "HintLine.h"
#include "MDIQuimbol.h"
#include "NomsActions.h"
#include "PrintedWork.h"
#include "ProgramPrinting.h"
#include "ProgramWords.h"
#include "PupilMode.h"
#include "QtDialogs.h"
#include "SchoolSettings.h"
#include "Workspace.h"
#include "WorkspaceFiles.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSessionManager>
#include <QStatusBar>

Quimbol::Quimbol()
    : m_ownRandom(std::make_unique<ClockRandom>()), m_ownDialogs(std::make_unique<QtDialogs>()),
      m_random(*m_ownRandom), m_dialogs(*m_ownDialogs)
{
    start();
    m_ownDialogs->setParentWidget(m_frame.get());
    guard(RecoveryFile::stateFolder(), RecoveryFile::formerFolder());
    // The desktop session ending asks about unsaved work as "Quitter" does.
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, m_frame.get(),
                     [this](QSessionManager& manager) {
                         if (!m_workspace->modified())
                             return;
                         if (!manager.allowsInteraction()) {
                             m_recovery->keep();
                             return;
                         }
                         const bool goOn = m_files->mayQuit();
                         manager.release();
                         if (!goOn)
                             manager.cancel();
                     });
}

// The caller keeps ownership of both objects, which must outlive this one. m_recovery is not
// created here.
Quimbol::Quimbol(Dialogs& dialogs, Random& random) : m_random(random), m_dialogs(dialogs)
{
    start();
}

Quimbol::Quimbol(Dialogs& dialogs, Random& random, const QString& recoveryFolder)
    : Quimbol(dialogs, random)
{
    guard(recoveryFolder, QString());
}

void Quimbol::guard(const QString& folder, const QString& formerFolder)
{
    m_recovery = std::make_unique<RecoveryFile>(*m_files, m_dialogs, folder, formerFolder);
    // Said where the pupil looks, once: the work is not safe until saved.
    QObject::connect(m_recovery.get(), &RecoveryFile::cannotKeep, m_frame.get(),
                     [this](const QString& message) {
                         m_frame->statusBar()->showMessage(message);
                         FrmSaisie* editor = m_workspace->activeEditor();
                         if (!editor)
                             editor = m_workspace->editor(0);
                         if (editor)
                             editor->hintLine()->setHint(message);
                     });
    // Told to end by the system: the work is kept for the next start, the program ends as
    // by "Quitter", with exit status 0. A question of the start that is up meanwhile
    // closes, and the start goes no further.
    // Another pupil at a login the class shares: the work a crash left under that name is
    // offered, when nothing unsaved would be replaced.
    QObject::connect(m_files, &WorkspaceFiles::pupilChanged, m_frame.get(), [this] {
        if (!m_workspace->modified() && !m_workspace->frozen())
            m_recovery->offer();
    });
    m_quitSignals = std::make_unique<QuitSignals>();
    QObject::connect(m_quitSignals.get(), &QuitSignals::received, m_frame.get(), [this] {
        m_recovery->keep();
        m_frame->quitNow();
    });
}

bool Quimbol::startUp(const QString& file)
{
    if (m_recovery) {
        m_recovery->offer();
        if (m_recovery->ending())
            return false;
    }
    if (!file.isEmpty())
        m_files->open(file);
    return !m_recovery || !m_recovery->ending();
}

Quimbol::~Quimbol() = default;

void Quimbol::start()
{
    if (!qobject_cast<FocusFrameStyle*>(QApplication::style()))
        QApplication::setStyle(new FocusFrameStyle);
    NomsActions();
    m_frame = std::make_unique<MDIQuimbol>();
    m_workspace = std::make_unique<Workspace>(m_procedures, m_random, m_dialogs, *m_frame);
    m_workspace->addEditor(Words::MainProgramCaption);
    m_workspace->setEditorWidth(0, Workspace::mainProgramWidth);
    m_files = new WorkspaceFiles(*m_workspace, m_dialogs, *m_frame);
    // Quitting asks about unsaved changes, as "Nouveau" does.
    m_frame->setQuitCheck([this] { return m_files->mayQuit(); });
    m_printing = new ProgramPrinting(*m_workspace, *m_files, m_dialogs, *m_frame);
    m_exercises =
        new ExerciseDesk(*m_workspace, *m_files, m_procedures, m_dialogs, m_random, *m_frame);
    // The teacher's side, after the pupil's in the menu; its exercise is the workspace's.
    const auto openExercise = [this] { return m_exercises->teachersCopy(); };
    m_classChecking =
        new ClassChecking(m_dialogs, *m_frame->mdiArea(), openExercise, m_workspace.get());
    m_authoring = new ExerciseAuthoring(*m_workspace, m_dialogs, *m_frame->mdiArea(), openExercise,
                                        m_workspace.get());
    m_frame->addTeacherItems();
    // Read once: nothing in the program switches it.
    m_pupilMode = new PupilMode(
        *m_frame, SchoolSettings::pupilMode(),
        [this] { return m_exercises->exercise() != nullptr; }, m_workspace.get());
    // A window that comes (the board editor) and an exercise opened or closed may bring
    // entries to hide.
    QObject::connect(m_frame->mdiArea(), &QMdiArea::subWindowActivated, m_pupilMode,
                     &PupilMode::apply);
    QObject::connect(m_files, &WorkspaceFiles::exerciseChanged, m_pupilMode, &PupilMode::apply);
    m_pupilMode->apply();
    m_printing->addExercise = [this](PrintedWork& work) {
        const Exercise* open = m_exercises->exercise();
        if (!open)
            return;
        work.exerciseTitle = open->title;
        work.statement = open->statement;
        // Never the lines of another program: the check of this one, run again if need be.
        if (const std::optional<CheckResult> check = m_exercises->checkAsItIs()) {
            work.checkLines = check->lines();
            work.checkedAt = m_exercises->checkedAt();
        }
    };
    QObject::connect(m_frame.get(), &MDIQuimbol::checkClassRequested, m_classChecking,
                     &ClassChecking::checkClass);
    QObject::connect(m_frame.get(), &MDIQuimbol::bilanRequested, m_classChecking,
                     [this] { m_classChecking->checkBilan(); });
    QObject::connect(m_frame.get(), &MDIQuimbol::newExerciseRequested, m_authoring,
                     &ExerciseAuthoring::newExercise);
    QObject::connect(m_frame.get(), &MDIQuimbol::editExerciseRequested, m_authoring,
                     &ExerciseAuthoring::editExercise);
    QObject::connect(m_frame.get(), &MDIQuimbol::exportForPupilsRequested, m_authoring,
                     &ExerciseAuthoring::exportForPupils);
    QObject::connect(m_frame.get(), &MDIQuimbol::importWorldRequested, m_authoring,
                     &ExerciseAuthoring::importWorld);
}

int Main(const QString& file)
{
    Quimbol quimbol;
    // Ended during a question of the start: as cleanly as by "Quitter".
    if (!quimbol.startUp(file))
        return 0;
    return QApplication::exec();
}
