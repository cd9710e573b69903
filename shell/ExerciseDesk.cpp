#include "ExerciseDesk.h"

#include "RuleKinds.h"

#include "BoardShrink.h"
#include "Coverage.h"

#include "Dialogs.h"
#include "Exercise.h"
#include "ExerciseCheck.h"
#include "ExerciseReader.h"
#include "FrmConsigne.h"
#include "FrmSaisie.h"
#include "FrmVerification.h"
#include "GoalCheck.h"
#include "LoadedProgram.h"
#include "MDIQuimbol.h"
#include "PassedExercises.h"
#include "Procedures.h"
#include "RuleKinds.h"
#include "RunEnd.h"
#include "RunSession.h"
#include "SchoolExercises.h"
#include "SchoolSettings.h"
#include "ShippedExercises.h"
#include "ToolCheck.h"
#include "Trials.h"
#include "Twips.h"
#include "Workspace.h"
#include "WorkspaceFiles.h"
#include "WorkspaceSnapshot.h"
#include "World.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

namespace {

// Beside the editor and the execution window, where neither hides it.
constexpr QRect consignePlace{8700, 120, 7200, 5700};
constexpr QRect verificationPlace{8700, 6000, 7200, 3300};
// Narrower than this, the statement's lines would be too short to read.
constexpr int narrowestConsigne = 4800;

QMdiSubWindow* host(QMdiArea* area, QWidget* widget, QRect place)
{
    QMdiSubWindow* window = area->addSubWindow(widget, Qt::SubWindow);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setGeometry(twipsRect(place.x(), place.y(), place.width(), place.height()));
    window->show();
    return window;
}

} // namespace

ExerciseDesk::ExerciseDesk(Workspace& workspace, WorkspaceFiles& files, Procedures& procedures,
                           Dialogs& dialogs, Random& random, MDIQuimbol& frame)
    : QObject(&workspace), m_workspace(workspace), m_files(files), m_procedures(procedures),
      m_dialogs(dialogs), m_random(random), m_frame(frame)
{
    buildMenu();
    connect(&files, &WorkspaceFiles::exerciseChanged, this, &ExerciseDesk::exerciseChanged);
    // A run's start and end grey or free the items; the ticks cannot change with them.
    connect(&workspace, &Workspace::runStateChanged, this, &ExerciseDesk::updateEnabled);
    // The last check's lines hold for the program and board it was run on, not after.
    connect(&workspace.snapshot(), &WorkspaceSnapshot::changed, this, &ExerciseDesk::followChanges);
    connect(&workspace.snapshot(), &WorkspaceSnapshot::replaced, this,
            &ExerciseDesk::followChanges);
    updateEnabled();
}

QStringList ExerciseDesk::procedureNames() const
{
    QStringList names;
    for (int n = 0; n < m_procedures.count(); ++n)
        names << (m_workspace.editor(n) ? m_workspace.editor(n)->Caption() : QString());
    return names;
}

std::optional<QString> ExerciseDesk::endAgainstGoal(const World& world, int steps) const
{
    if (!exercise() || !m_full)
        return std::nullopt;
    // The board's own copy: the last check's, whose random boards its lines draw, or the
    // teacher's.
    const Exercise* own = nullptr;
    int board = -1;
    for (const Exercise* copy : {checkedExercise(), &*m_full}) {
        for (int i = 0; copy && !own && i < copy->boardCount(); ++i)
            if (ExerciseCheck::boardAt(*copy, i) == world.setUpBoard()) {
                own = copy;
                board = i;
            }
    }
    if (!own)
        return std::nullopt;
    const Exercise& full = *own;
    if (const QString refusal =
            ToolCheck::firstForbidden(m_procedures, procedureNames(), full.allowed);
        !refusal.isEmpty())
        return refusal.left(1).toLower() + refusal.mid(1); // it goes on "pas encore : "
    const QString failure = GoalCheck::firstFailure(full, board, ExerciseCheck::endOn(world, steps),
                                                    ExerciseCheck::instructionCount(m_procedures));
    // Where the robot stands, the pupil sees: what it should have done is the news.
    const qsizetype cut = failure.indexOf(QStringLiteral(" ; "));
    return cut < 0 ? failure : failure.mid(cut + 3);
}

std::optional<RunSession::TrialGoal> ExerciseDesk::trialGoal() const
{
    if (!exercise() || !m_full)
        return std::nullopt;
    RunSession::TrialGoal goal;
    if (m_full->random) {
        goal.family = ExerciseCheck::trialFamily(*m_full->random);
        goal.heading = tr("Plateaux au hasard de l'exercice « %1 » :").arg(m_full->title);
    } else {
        goal.heading = tr("Plateaux au hasard, hors de l'exercice : seul « Vérifier » dit si "
                          "l'exercice est réussi.");
    }
    // Judged now, on this thread, against the program as it stands after the trial.
    const QString refusal =
        ToolCheck::firstForbidden(m_procedures, procedureNames(), m_full->allowed);
    const int instructions = ExerciseCheck::instructionCount(m_procedures);
    // Boards the exercise did not draw cannot tell a rule on its own boards' cells or marks:
    // counting such a board as a success would be a false "but atteint".
    if (!m_full->random && !RuleKinds::allToldOnAnyBoard(m_full->goal)) {
        if (refusal.isEmpty() && !RuleKinds::someToldOnAnyBoard(m_full->goal))
            return goal;
        goal.partial = true;
    }
    goal.judge = [full = *m_full, refusal, instructions](const BoardRun& run) {
        if (!refusal.isEmpty())
            return refusal;
        // Drawn at random, the board has no cell or marks of its own to end on.
        return GoalCheck::firstFailure(full, -1, ExerciseCheck::endOf(run), instructions);
    };
    return goal;
}

WorkspaceData ExerciseDesk::checkedState() const
{
    WorkspaceData state = m_workspace.capture();
    // The exercise draws its own boards: the lists of random placements play no part.
    state.initialisations = Initialisations();
    // Keys to come are no part of the program: an undone step leaves it as it was.
    for (ProcedureData& procedure : state.procedures)
        procedure.nbActions = procedure.nbControles = procedure.nbAppels = 0;
    // One of the exercise's boards, drawn to run a line of the results on, changes nothing
    // of what they say; a board of the pupil's own does.
    bool exercises = state.board && state.board == m_drawn;
    const std::optional<Exercise> own = m_checked;
    for (int i = 0; state.board && own && !exercises && i < own->boardCount(); ++i)
        exercises = ExerciseCheck::boardAt(*own, i) == *state.board;
    if (exercises) {
        state.board.reset();
        state.boardChosen = false;
    }
    return state;
}

bool ExerciseDesk::resultIsStale() const
{
    return m_checkedState && !(checkedState() == *m_checkedState);
}

void ExerciseDesk::followChanges()
{
    if (m_verification && m_checkedState && !m_checking)
        m_verification->setStale(resultIsStale());
}

std::optional<CheckResult> ExerciseDesk::checkAsItIs()
{
    if (!m_lastResult)
        return std::nullopt;
    if (!m_checking && !m_lastResult->cancelled && !resultIsStale())
        return m_lastResult;
    const std::optional<Exercise> copy = copyToCheck();
    if (!copy)
        return std::nullopt;
    // Shown too, unless a check of the window's own is still running.
    if (!m_checking)
        m_checked = copy;
    const WorkspaceData state = checkedState();
    const LoadedProgram program(state.procedures);
    CheckResult result = ExerciseCheck::check(program, *copy);
    if (!m_checking) {
        m_checkedState = state;
        m_lastResult = result;
        m_checkedAt = QDateTime::currentDateTime();
        if (m_verification)
            m_verification->showResult(result, copy->successMessage);
    }
    return result;
}

ExerciseDesk::~ExerciseDesk() = default;

const Exercise* ExerciseDesk::exercise() const
{
    return m_files.exercise();
}

FrmConsigne* ExerciseDesk::consigne() const
{
    return m_consigne;
}

FrmVerification* ExerciseDesk::verification() const
{
    return m_verification;
}

QMdiSubWindow* ExerciseDesk::consigneWindow() const
{
    return m_consigneWindow;
}

QMdiSubWindow* ExerciseDesk::verificationWindow() const
{
    return m_verificationWindow;
}

void ExerciseDesk::buildMenu()
{
    QMenu* menu = m_frame.mnuExercices();
    // The items are there from the start; what they say comes from the files, read the
    // first time the menu opens or an item's state is asked for.
    connect(menu, &QMenu::aboutToShow, this, [this] {
        // Read once, then the ticks as they are now: another window may have passed one.
        if (m_shippedRead)
            updateTicks();
        else
            readShipped();
    });
    m_paths = ShippedExercises::paths();
    for (int i = 0; i < m_paths.size(); ++i) {
        QAction* item = menu->addAction(QString());
        item->setObjectName(QStringLiteral("mnuExercice(%1)").arg(i));
        item->setCheckable(true);
        // The tick says "passed"; a click opens the exercise and never changes it.
        connect(item, &QAction::triggered, this, [this, i] {
            updateMenu();
            openShipped(i);
        });
        m_shipped << item;
    }
    m_tiret = menu->addSeparator();
    m_tiret->setObjectName(QStringLiteral("mnuExercicesTiret"));
    // A damaged school exercise says why in its tooltip.
    menu->setToolTipsVisible(true);
    m_ouvrir = menu->addAction(tr("&Ouvrir un exercice…"));
    m_ouvrir->setObjectName(QStringLiteral("mnuOuvrirExercice"));
    connect(m_ouvrir, &QAction::triggered, this, &ExerciseDesk::openFromFile);
    m_verifier = menu->addAction(tr("&Vérifier"));
    m_verifier->setObjectName(QStringLiteral("mnuVerifier"));
    m_verifier->setShortcut(QKeySequence(Qt::Key_F8));
    connect(m_verifier, &QAction::triggered, this, &ExerciseDesk::verify);
    m_consigneItem = menu->addAction(tr("&Consigne"));
    m_consigneItem->setObjectName(QStringLiteral("mnuConsigne"));
    connect(m_consigneItem, &QAction::triggered, this, &ExerciseDesk::showConsigne);
    m_indice = menu->addAction(tr("&Indice"));
    m_indice->setObjectName(QStringLiteral("mnuIndice"));
    connect(m_indice, &QAction::triggered, this, &ExerciseDesk::nextHint);
}

void ExerciseDesk::readShipped() const
{
    if (m_shippedRead)
        return;
    m_shippedRead = true;
    for (int i = 0; i < m_paths.size(); ++i) {
        const ExerciseReader::Result read = ExerciseReader::readFile(m_paths[i]);
        const QString title =
            read.exercise ? read.exercise->title : QFileInfo(m_paths[i]).baseName();
        m_ids << (read.exercise ? read.exercise->id : QString());
        // The first nine get their number as their key.
        const QString number = i < 9 ? QStringLiteral("&%1").arg(i + 1) : QString::number(i + 1);
        m_shipped[i]->setText(QStringLiteral("%1. %2").arg(number, title));
    }
    readSchool();
    updateTicks();
}

void ExerciseDesk::readSchool() const
{
    const QList<SchoolExercise> found = SchoolExercises::read(SchoolSettings::exerciseFolders());
    if (found.isEmpty())
        return;
    QMenu* menu = m_frame.mnuExercices();
    auto* separator = new QAction(menu);
    separator->setSeparator(true);
    separator->setObjectName(QStringLiteral("mnuEtablissementTiret"));
    menu->insertAction(m_tiret, separator);
    auto* heading = new QAction(tr("Exercices de l'établissement"), menu);
    heading->setObjectName(QStringLiteral("mnuEtablissement"));
    heading->setEnabled(false);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    menu->insertAction(m_tiret, heading);
    for (const SchoolExercise& exercise : found) {
        auto* item = new QAction(QString(exercise.title).replace(u'&', QStringLiteral("&&")), menu);
        item->setObjectName(QStringLiteral("mnuExerciceEtablissement(%1)").arg(m_school.size()));
        item->setCheckable(exercise.readable());
        item->setEnabled(exercise.readable() && !m_workspace.frozen());
        item->setToolTip(exercise.readable() ? QDir::toNativeSeparators(exercise.path)
                                             : exercise.error);
        const QString path = exercise.path;
        // Read already: the menu's next opening sets its tick.
        connect(item, &QAction::triggered, this, [this, path] {
            if (!m_workspace.frozen())
                m_files.openExercise(path);
        });
        menu->insertAction(m_tiret, item);
        m_school << item;
        m_schoolIds << exercise.id;
    }
}

QStringList ExerciseDesk::shippedIds() const
{
    readShipped();
    return m_ids;
}

void ExerciseDesk::updateMenu()
{
    readShipped();
    updateEnabled();
    updateTicks();
}

void ExerciseDesk::updateEnabled()
{
    const bool running = m_workspace.frozen();
    const Exercise* current = exercise();
    for (QAction* item : m_shipped)
        item->setEnabled(!running);
    for (qsizetype i = 0; i < m_school.size(); ++i)
        m_school[i]->setEnabled(!running && !m_schoolIds[i].isEmpty());
    m_ouvrir->setEnabled(!running);
    m_verifier->setEnabled(current && !running);
    m_consigneItem->setEnabled(current);
    m_indice->setEnabled(current && m_hintsShown < current->hints.size());
}

void ExerciseDesk::updateTicks() const
{
    // Unread, the items have no ids yet: their ticks are set when they are read.
    if (!m_shippedRead)
        return;
    const QList<bool> passed = PassedExercises::arePassed(m_ids);
    for (int i = 0; i < m_shipped.size() && i < passed.size(); ++i)
        m_shipped[i]->setChecked(passed[i]);
    const QList<bool> schoolPassed = PassedExercises::arePassed(m_schoolIds);
    for (qsizetype i = 0; i < m_school.size(); ++i)
        m_school[i]->setChecked(!m_schoolIds[i].isEmpty() && schoolPassed[i]);
}

bool ExerciseDesk::openShipped(int index)
{
    if (index < 0 || index >= m_paths.size())
        return false;
    return m_files.openExercise(m_paths[index]);
}

void ExerciseDesk::openFromFile()
{
    if (m_workspace.frozen())
        return;
    const QString path = m_dialogs.openFileName();
    if (!path.isEmpty())
        m_files.openExercise(path);
}

void ExerciseDesk::exerciseChanged(bool fresh)
{
    // The windows of the exercise before belong to it alone.
    if (m_consigneWindow)
        m_consigneWindow->close();
    if (m_verificationWindow)
        m_verificationWindow->close();
    const Exercise* current = exercise();
    m_workspace.setAllowedTools(current ? current->allowed : AllowedTools());
    m_hintsShown = 0;
    m_full = teachersCopy();
    // A run's end on one of the exercise's boards is told against its goal.
    if (current && !m_judging) {
        m_judging = true;
        m_workspace.session().setGoalJudge(
            [this](const World& world, int steps) { return endAgainstGoal(world, steps); });
        m_workspace.session().setTrialGoal([this] { return trialGoal(); });
    }
    m_checked.reset();
    m_drawn.reset();
    m_checkedState.reset();
    m_pendingState.reset();
    m_lastResult.reset();
    if (current) {
        showConsigne();
        // A pupil's file keeps the board it was saved with.
        if (fresh) {
            const QList<int> examples = current->exampleBoards();
            chooseBoard(examples.isEmpty() ? 0 : examples.first());
            m_workspace.setModified(false);
            // A new exercise starts with its statement, read out as it takes the keyboard.
            showConsigne();
            m_consigne->focusStatement();
        } else
            m_workspace.focusMainTree();
        // Opened one by one as the exercise came (its procedures first), the windows take
        // their places in the order the pupil needs them: the statement, the run, the
        // procedures.
        QList<QMdiSubWindow*> opened{m_consigneWindow, m_workspace.executionSubWindow()};
        for (int numero = 1; numero < m_procedures.count(); ++numero)
            opened << m_workspace.editorWindow(numero);
        m_frame.placeInFreeSpace(opened);
    }
    updateEnabled();
}

std::optional<Exercise> ExerciseDesk::copyToCheck() const
{
    std::optional<Exercise> copy = teachersCopy();
    // Random boards are no secret: each check draws its own, so that no program is made
    // to fit them.
    if (copy && copy->random)
        copy->random->seed = Trials::drawBaseSeed(m_random);
    return copy;
}

std::optional<Exercise> ExerciseDesk::teachersCopy() const
{
    const Exercise* current = exercise();
    if (!current)
        return std::nullopt;
    if (!current->holdsAnswers()) {
        readShipped();
        const qsizetype i = current->id.isEmpty() ? -1 : m_ids.indexOf(current->id);
        if (i >= 0)
            if (ExerciseReader::Result read = ExerciseReader::readFile(m_paths[i]); read.exercise)
                return std::move(*read.exercise);
    }
    return *current;
}

void ExerciseDesk::chooseBoard(int board)
{
    const Exercise* current = exercise();
    if (!current || board < 0 || board >= current->boardCount() || m_workspace.frozen())
        return;
    drawBoard(ExerciseCheck::boardAt(*current, board));
}

void ExerciseDesk::chooseCheckedBoard(int board)
{
    if (!m_checked || board < 0 || board >= m_checked->boardCount() || m_workspace.frozen())
        return;
    drawBoard(ExerciseCheck::boardAt(*m_checked, board));
}

void ExerciseDesk::drawBoard(const FixedBoard& chosen)
{
    m_drawn = chosen;
    m_workspace.boards().useBoard(chosen);
    m_workspace.showExecutionWindow();
    // A board a run has finished on is drawn anew only by "Recommencer"; so is the fixed
    // board when the window shows another one (a trial's line), since choosing the board
    // already fixed changes nothing in the choice.
    RunSession& session = m_workspace.session();
    if (session.state() != RunState::Ready || session.world().setUpBoard() != chosen)
        session.recommencer();
}

void ExerciseDesk::verify()
{
    if (!exercise() || m_workspace.frozen())
        return;
    const std::optional<Exercise> copy = copyToCheck();
    if (!copy)
        return;
    // The workspace's session runs the boards: no window needs to show them.
    RunSession& session = m_workspace.session();
    // The job outlives this call: it keeps its own copy of the exercise.
    const Exercise checked = *copy;
    m_checked = checked;
    m_pendingState = checkedState();
    // What the program is built with is told before any board is run.
    CheckResult said = ExerciseCheck::screen(m_procedures, procedureNames(), checked);
    if (!said.refusal.isEmpty()) {
        m_checked = checked;
        showVerification();
        checkFinished(checked, said);
        return;
    }
    const int instructions = ExerciseCheck::instructionCount(m_procedures);
    const QPointer<ExerciseDesk> self(this);
    const bool started = session.runOnBoards(
        ExerciseCheck::job(checked),
        [self, checked, instructions, notes = said.notes](const BoardsResult& result) {
            if (!self)
                return;
            CheckResult judged = ExerciseCheck::judge(checked, result, instructions);
            judged.notes = notes;
            self->checkFinished(checked, judged);
        });
    if (!started)
        return;
    m_checking = true;
    m_checked = checked;
    showVerification();
    m_verification->showRunning(checked.boardCount());
    // One listener at a time.
    disconnect(m_progress);
    m_progress =
        connect(&session, &RunSession::boardsProgress, m_verification, [this](int done, int total) {
            if (m_checking && m_verification)
                m_verification->showProgress(done, total);
        });
    m_frame.mdiArea()->setActiveSubWindow(m_verificationWindow);
    m_verification->list()->setFocus();
}

void ExerciseDesk::checkFinished(const Exercise& checked, const CheckResult& result)
{
    m_checking = false;
    if (result.passed() && !checked.id.isEmpty())
        PassedExercises::markPassed(checked.id);
    updateMenu();
    if (!result.cancelled) {
        m_lastResult = result;
        m_checkedState = m_pendingState;
        m_checkedAt = QDateTime::currentDateTime();
    }
    if (!m_verification)
        return;
    // What the boards of this check never ran, when it ran them.
    QString neverRun;
    if (!result.cancelled && result.refusal.isEmpty())
        neverRun = m_workspace.session().coverage().neverRunLine(m_procedures, [this](int n) {
            return m_workspace.editor(n) ? m_workspace.editor(n)->Caption() : QString();
        });
    m_verification->setHeading(neverRun);
    m_verification->setFirstRandomBoard(int(checked.boards.size()));
    m_verification->showResult(result, checked.successMessage);
    m_verification->setStale(resultIsStale());
    m_frame.mdiArea()->setActiveSubWindow(m_verificationWindow);
    // A screen reader speaks the count as the list takes the focus.
    m_verification->list()->setFocus();
}

bool ExerciseDesk::checking() const
{
    return m_checking;
}

void ExerciseDesk::cancelCheck()
{
    if (!m_checking)
        return;
    m_workspace.session().cancelBoards();
}

void ExerciseDesk::showVerification()
{
    if (!m_verification) {
        m_verification = new FrmVerification;
        m_verificationWindow = host(m_frame.mdiArea(), m_verification, verificationPlace);
        m_frame.placeInFreeSpace(m_verificationWindow);
        connect(m_verification, &FrmVerification::boardChosen, this,
                &ExerciseDesk::chooseCheckedBoard);
        connect(m_verification, &FrmVerification::shrinkRequested, this,
                &ExerciseDesk::shrinkCheckedBoard);
        connect(m_verification, &FrmVerification::shrinkCancelled, &m_workspace.session(),
                &RunSession::cancelShrink);
        connect(&m_workspace.session(), &RunSession::shrunk, m_verification,
                [this](const FixedBoard& board, bool cancelled) { showShrunk(board, cancelled); });
        // Closing the results gives up a check still running.
        connect(m_verification, &FrmVerification::closed, this, [this] {
            // Its search goes too.
            if (m_verification->shrinking())
                m_workspace.session().cancelShrink();
            // Gone from the frame now, deleted later: nothing more is shown in it.
            m_verification.clear();
            m_verificationWindow.clear();
            cancelCheck();
        });
    }
    if (m_verificationWindow->isMinimized())
        m_verificationWindow->showNormal();
    m_verificationWindow->show();
}

void ExerciseDesk::shrinkCheckedBoard(int board)
{
    if (!m_checked || !m_checked->random || !m_verification || m_workspace.frozen() ||
        board < int(m_checked->boards.size()) || board >= m_checked->boardCount())
        return;
    const Exercise& checked = *m_checked;
    const FixedBoard start = ExerciseCheck::boardAt(checked, board);
    const int instructions = ExerciseCheck::instructionCount(m_procedures);
    // The failure as the check itself tells it on that board, from this very program.
    const BoardRun run = BoardShrink::run(m_procedures, start, ExerciseCheck::stepCap(checked));
    const int broken =
        GoalCheck::firstBroken(checked, board, ExerciseCheck::endOf(run), instructions);
    if (broken == GoalCheck::Holds)
        return;
    const auto same = [checked, board, instructions, broken](const BoardRun& r) {
        return GoalCheck::firstBroken(checked, board, ExerciseCheck::endOf(r), instructions) ==
               broken;
    };
    const auto valid = [family = *checked.random](const FixedBoard& b) {
        return ExerciseCheck::fitsFamily(family, b);
    };
    m_shrinkFrom = {board, start.rows, start.cols};
    if (m_workspace.session().shrinkBoard(start, same, ExerciseCheck::stepCap(checked), valid))
        m_verification->setShrinking(true);
}

void ExerciseDesk::showShrunk(const FixedBoard& board, bool cancelled)
{
    // The session's search may be the trials' own.
    if (!m_verification || !m_verification->shrinking())
        return;
    m_verification->setShrinking(false);
    if (cancelled || !m_checked) {
        m_verification->showShrunk(tr("Recherche annulée."));
        return;
    }
    const Exercise& checked = *m_checked;
    const BoardRun run = BoardShrink::run(m_procedures, board, ExerciseCheck::stepCap(checked));
    const QString failure =
        GoalCheck::firstFailure(checked, m_shrinkFrom.board, ExerciseCheck::endOf(run),
                                ExerciseCheck::instructionCount(m_procedures));
    // Drawn as the fixed board, for the pupil to step through; the sentence then heard
    // where the pupil asked for it.
    drawBoard(board);
    m_frame.mdiArea()->setActiveSubWindow(m_verificationWindow);
    m_verification->showShrunk(tr("Plateau %1 réduit de %2 × %3 à %4 × %5 : %6")
                                   .arg(m_shrinkFrom.board + 1)
                                   .arg(m_shrinkFrom.rows)
                                   .arg(m_shrinkFrom.cols)
                                   .arg(board.rows)
                                   .arg(board.cols)
                                   .arg(failure));
}

void ExerciseDesk::showConsigne()
{
    const Exercise* current = exercise();
    if (!current)
        return;
    // A window the pupil closed is gone from the frame, whether deleted yet or not.
    if (!m_consigne || !m_consigneWindow || m_consigneWindow->isHidden()) {
        m_consigne = new FrmConsigne(*current);
        m_consigneWindow = host(m_frame.mdiArea(), m_consigne, consignePlace);
        // The statement beside the main program, both whole, when the screen is wide enough:
        // narrower if need be, its text wraps.
        QMdiSubWindow* main = m_workspace.editorWindow(0);
        m_frame.makeRoomBeside(main, m_consigneWindow->size());
        const int beside = m_frame.mdiArea()->viewport()->width() - main->geometry().right() - 1;
        if (beside < m_consigneWindow->width() && beside >= twips(narrowestConsigne))
            m_consigneWindow->resize(beside, m_consigneWindow->height());
        m_frame.placeInFreeSpace(m_consigneWindow);
    }
    m_consigne->showHints(m_hintsShown);
    m_consigneWindow->showNormal();
    m_frame.mdiArea()->setActiveSubWindow(m_consigneWindow);
    m_frame.scrollIntoSight(m_consigneWindow);
}

void ExerciseDesk::nextHint()
{
    const Exercise* current = exercise();
    if (!current)
        return;
    m_hintsShown = std::min(m_hintsShown + 1, int(current->hints.size()));
    showConsigne();
    m_consigne->focusHints();
    updateEnabled();
}
