#include "Monkey.h"

#include "ProgramWords.h"
#include "Sensors.h"

#include "ProgramReader.h"
#include "PupilSettings.h"
#include "RecoveryCopy.h"
#include "RecoveryFile.h"

#include "BilanWindow.h"
#include "BoardEditor.h"
#include "ClassChecking.h"
#include "ClassWindow.h"
#include "ExerciseAuthoring.h"
#include "ExerciseCheck.h"
#include "ExerciseDesk.h"
#include "ExerciseReader.h"
#include "ExerciseWindow.h"
#include "ExerciseWriter.h"
#include "FrmAide.h"
#include "FrmApropos.h"
#include "FrmConsigne.h"
#include "FrmExec.h"
#include "FrmSaisie.h"
#include "FrmVerification.h"
#include "GrdTerrain.h"
#include "MDIQuimbol.h"
#include "Procedures.h"
#include "ProgramTree.h"
#include "ProgramTreeView.h"
#include "Quimbol.h"
#include "RunSession.h"
#include "RunStatus.h"
#include "ShippedExercises.h"
#include "ToolCheck.h"
#include "TrialResult.h"
#include "TrialsWindow.h"
#include "VisitWatch.h"
#include "Workspace.h"
#include "WorkspaceFiles.h"
#include "World.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSlider>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QUndoStack>
#include <QWindow>

#include <algorithm>
#include <array>
#include <csignal>
#include <utility>

#include <unistd.h>

namespace {

// How many descriptions of past actions step() keeps for report(); the oldest goes first.
constexpr size_t recentKept = 20;
// Counted in ticks of the one-second watchdog during which no action was completed.
constexpr int stuckLimitSeconds = 30;

// Appends whole pieces until there are at least 5000 characters, then cuts, so the length is
// exactly 5000 whatever the length of the piece. The piece holds "&" and "[*]", so these turn up
// all along the name.
QString longName()
{
    QString name;
    while (name.size() < 5000)
        name += QStringLiteral("Très long nom & [*] ");
    return name.left(5000);
}

// Names nobody should have to type, and a few that clash with the program's own words
// and windows.
const QStringList& awkwardNames()
{
    // Several of these mean something to Qt: "&" marks a shortcut letter in menus and buttons,
    // "[*]" is the place of the changed mark in window titles, tags may switch a label to rich
    // text, and "%1" is a placeholder for arg(). The structure words would be mistaken for nodes
    // by code that goes by text alone.
    static const QStringList names{
        QString(),
        QStringLiteral("   "),
        QStringLiteral("&"),
        QStringLiteral("a&&b"),
        QStringLiteral("[*]"),
        QStringLiteral("<b>x</b>"),
        longName(),
        QStringLiteral("Élève à côté ÿ"),
        QStringLiteral("🤖 robot 🙂"),
        QStringLiteral("FIN"),
        QStringLiteral("DEBUT"),
        QStringLiteral("ALORS"),
        QStringLiteral("SINON"),
        QStringLiteral("FIN SI"),
        QStringLiteral("FIN TQ"),
        QStringLiteral("SI x"),
        QStringLiteral("TQ x"),
        QStringLiteral("Avancer"),
        QStringLiteral("A Droite"),
        QStringLiteral("Programme Principal"),
        QStringLiteral("Le Quimbol"),
        QStringLiteral("Le Quimbol -- Execution"),
        QStringLiteral("A Propos du Quimbol"),
        QStringLiteral("Le Quimbol -- Aide"),
        QStringLiteral("%1 %n"),
    };
    return names;
}

const QStringList ordinaryNames{"Carre", "Tour", "Spirale", "Zigzag", "Boucle", "Demi tour"};

const QStringList testNames(Sensors::words.begin(), Sensors::words.end());
// Positions and headings mixed: a learner may choose either in any list.
const QStringList placeNames =
    QStringList(Words::positions.begin(), Words::positions.end()) +
    QStringList(Words::orientations.begin() + 1, Words::orientations.end());

// What a learner may type into a list instead of choosing.
const QStringList& junkTexts()
{
    // Beside names from the lists with one flaw, such as a wrong case or a trailing space, there
    // are whole conditions with NON, OU and ET typed as if they were one name, and operators with
    // nothing around them.
    static const QStringList texts{
        QString(),
        QStringLiteral(" "),
        QStringLiteral("devant mur"),
        QStringLiteral("Devant Mur "),
        QStringLiteral("NON Devant Mur"),
        QStringLiteral("NON NON Sur Marque"),
        QStringLiteral("Sur Marque OU Devant Mur"),
        QStringLiteral("Sur Marque ET NON Devant Tresor"),
        QStringLiteral(" ET "),
        QStringLiteral("OU"),
        QStringLiteral("SI x"),
        QStringLiteral("TQ x"),
        QStringLiteral("FIN"),
        QStringLiteral("&"),
        QStringLiteral("<b>x</b>"),
        QStringLiteral("🤖"),
        QStringLiteral("Élève"),
        longName(),
    };
    return texts;
}

// QTest::keyClicks() sends a press and a release for each character, which is slow for 5000 of
// them and unsuited to emoji or accents. Such texts are set in one go by typeInList(). The empty
// text passes, and the field is then simply cleared.
bool typable(const QString& text)
{
    return text.size() <= 40 &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

const char* const sensorBoxNames[] = {"ChkdevantMur", "chkdevantMarque", "chksurmarque",
                                      "chkdevanttresor"};
// The order matters: typeInList() takes the first two as the lists of sensor tests and the other
// three as lists of positions and headings when it draws a text.
const char* const listNames[] = {"ComboTests(0)", "ComboTests(1)", "CmbPosition(0)",
                                 "CmbOrientation", "CmbPosition(1)"};

// A message as the trail shows it: the learner's folders are new each run, so the files in
// them go by their names alone.
QString withoutFolders(const QString& text)
{
    static const QRegularExpression folders(QRegularExpression::escape(QDir::tempPath()) +
                                            QStringLiteral("/[^/]+/"));
    return QString(text).remove(folders);
}

// The sensor's row in the sensors' table.
int sensorOfBox(const char* name)
{
    for (int i = 0; i < Sensors::count; ++i)
        if (qstrcmp(Sensors::table[size_t(i)].boxName, name) == 0)
            return i;
    return 0;
}

const QString continuerCaption = QStringLiteral("Continuer");
// What a tool the exercise greys says.
const QString refusedTip = QStringLiteral("Pas dans cet exercice");

// Whether text is what shape gives for some number.
bool withSomeNumber(const QString& text, const std::function<QString(int)>& shape)
{
    constexpr int marker = 987654321;
    // The number as a count is written, its thousands apart, or bare.
    const QString shaped =
        shape(marker).replace(RunStatus::number(marker), QString::number(marker));
    const QStringList parts = shaped.split(QString::number(marker));
    QString pattern = QStringLiteral("^");
    for (qsizetype i = 0; i < parts.size(); ++i)
        pattern += (i > 0 ? QStringLiteral("[0-9\u00a0]+") : QString()) +
                   QRegularExpression::escape(parts[i]);
    return QRegularExpression(pattern + QLatin1Char('$')).match(text).hasMatch();
}

QString answerName(Dialogs::Answer answer)
{
    // Annuler leaves the switch for the return at the end, so the function has a value on each
    // path. Without a default, a compiler can warn about an answer added to the enumeration and
    // not handled here.
    switch (answer) {
    case Dialogs::Answer::Oui:
        return QStringLiteral("Oui");
    case Dialogs::Answer::Non:
        return QStringLiteral("Non");
    case Dialogs::Answer::Annuler:
        break;
    }
    return QStringLiteral("Annuler");
}

// Captured under an empty name, since only the nodes are compared: two states of one editor differ
// here when a key, text or place differs.
QList<NodeData> nodesOf(FrmSaisie* editor)
{
    return capture(editor->tree(), QString()).nodes;
}

// Lets the action being taken draw from another stream, then gives the first one back.
class StreamSwap {
public:
    // std::exchange() stores the new pointer and hands back the old one in a single step. The
    // pointer is taken by reference, so it is the monkey's own m_stream that changes, and pick()
    // follows without being told.
    StreamSwap(std::mt19937*& stream, std::mt19937& other)
        : m_stream(stream), m_kept(std::exchange(stream, &other))
    {
    }
    // Restoring in the destructor covers the many early returns of the actions. A copy would put
    // the pointer back a second time, perhaps over a newer swap, so copying is ruled out.
    ~StreamSwap() { m_stream = m_kept; }
    StreamSwap(const StreamSwap&) = delete;
    StreamSwap& operator=(const StreamSwap&) = delete;

private:
    std::mt19937*& m_stream;
    std::mt19937* m_kept;
};

} // namespace

Monkey::Monkey(const Options& options)
    : m_options(options), m_rng(options.seed), m_learnt(options.seed ^ 0x6c65a27bu),
      m_exercises(options.seed ^ 0x65786572u), m_windows(options.seed ^ 0x77696e64u),
      m_signals(options.seed ^ 0x7369676eu), m_stream(&m_rng), m_random(options.seed)
{
    qInfo().noquote() << QStringLiteral("monkey: QUIMBOL_MONKEY_SEED=%1 QUIMBOL_MONKEY_ACTIONS=%2")
                             .arg(options.seed)
                             .arg(options.actions);
    m_dialogs.answer = [this] { return drawName(); };
    // A box shown from inside one of the monkey's own actions could never be answered.
    m_dialogs.canWait = [this] { return !m_busy && !m_done; };
    m_dialogs.folder = m_teacher.filePath(QStringLiteral("classe"));
    m_dialogs.documentPath = m_teacher.filePath(QStringLiteral("travail.pdf"));
    // Every learner starts as on a machine never used: no exercise ticked, no pupil's name
    // asked yet. Else the second of two learners of one seed would skip the name's question,
    // and its draws.
    QSettings().clear();
    startProgram();
    if (const QString error = m_files.error(); !error.isEmpty())
        m_failure = QStringLiteral("no folder for the program files: ") + error;
    if (!m_state.isValid())
        m_failure = QStringLiteral("no folder for the recovery copy");

    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &Monkey::step);
    m_watchdog.setInterval(1000);
    connect(&m_watchdog, &QTimer::timeout, this, [this] {
        m_stuckSeconds = m_index == m_lastSeenIndex ? m_stuckSeconds + 1 : 0;
        m_lastSeenIndex = m_index;
        if (m_stuckSeconds >= stuckLimitSeconds)
            qFatal("%s", qPrintable(QStringLiteral("monkey stuck for %1 s\n").arg(m_stuckSeconds) +
                                    report()));
    });
}

Monkey::~Monkey()
{
    // Set first, because clicks still queued and boxes asking whether they may wait look at it
    // while the application is taken down.
    m_done = true;
    // Destroyed here by hand, while the dialogs and the random source it was given are still
    // alive, and not at whatever point the order of the members would give.
    m_quimbol.reset();
}

void Monkey::run()
{
    if (m_options.actions <= 0 || failed())
        return;
    m_timer.start();
    m_watchdog.start();
    int status = m_loop.exec();
    // Ended by a signal: the program is started again, and the learner goes on.
    while (m_signalled && !m_done && restart(status))
        status = m_loop.exec();
    // Ended by a signal and not started again (a fault): the tests after this one need
    // event loops that run.
    if (m_quitting)
        clearQuit();
    // A closed execution window goes now, not in whatever test comes next.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    qInfo().noquote() << QStringLiteral("monkey: seed %1: %2 actions, %3 during runs, %4 inside "
                                        "called procedures, %5 runs, %6 messages answered, "
                                        "largest tree %7 nodes")
                             .arg(m_options.seed)
                             .arg(m_stats.actions)
                             .arg(m_stats.inRun)
                             .arg(m_stats.inProcedure)
                             .arg(m_stats.runs)
                             .arg(m_stats.messagesAnswered)
                             .arg(m_stats.largestTree);
    qInfo().noquote() << QStringLiteral("monkey: seed %1: %2 undo or redo presses, %3 undo "
                                        "sequences, %4 saves, %5 opens (%6 of damaged copies, "
                                        "%7 taken), %8 Nouveau, %9 pause or step presses, %10 "
                                        "trials")
                             .arg(m_options.seed)
                             .arg(m_stats.undos)
                             .arg(m_stats.sequences)
                             .arg(m_stats.saves)
                             .arg(m_stats.opens)
                             .arg(m_stats.damagedOpens)
                             .arg(m_stats.opened)
                             .arg(m_stats.nouveaux)
                             .arg(m_stats.pauses)
                             .arg(m_stats.trials);
    qInfo().noquote() << QStringLiteral(
                             "monkey: seed %1: %2 exercises opened, %3 checks, %4 other windows' "
                             "actions, %5 signals taken (sent %6 between actions, %7 in runs, "
                             "%8 in pauses, %9 under message boxes, %10 during questions, %11 "
                             "during the start's question), %12 starts with the work recovered")
                             .arg(m_options.seed)
                             .arg(m_stats.exercises)
                             .arg(m_stats.checks)
                             .arg(m_stats.windows)
                             .arg(m_stats.signalsTaken)
                             .arg(m_stats.signalsAt[0])
                             .arg(m_stats.signalsAt[1])
                             .arg(m_stats.signalsAt[2])
                             .arg(m_stats.signalsAt[3])
                             .arg(m_stats.signalsAt[4])
                             .arg(m_stats.signalsAt[5])
                             .arg(m_stats.recovered);
}

// The order matters. With m_done set, step() and queued clicks do nothing more and no new box may
// wait. An open box holds the walk still, so it is dismissed before the session is told to stop,
// and the outer loop is asked to quit last.
void Monkey::finish()
{
    m_done = true;
    m_timer.stop();
    m_watchdog.stop();
    m_dialogs.dismiss();
    if (FrmExec* e = exec())
        e->session().stop();
    m_loop.quit();
}

QString Monkey::report() const
{
    QString text = QStringLiteral("monkey seed %1 failed at action %2: %3\nlast actions:\n")
                       .arg(m_options.seed)
                       .arg(m_index - 1)
                       .arg(m_failure.isEmpty() ? QStringLiteral("(none)") : m_failure);
    for (const QString& line : m_recent)
        text += QStringLiteral("  ") + line + QLatin1Char('\n');
    text +=
        QStringLiteral("replay: %3QUIMBOL_MONKEY_SEED=%1 QUIMBOL_MONKEY_ACTIONS=%2")
            .arg(m_options.seed)
            .arg(m_index)
            .arg(m_options.takesSignals ? QString() : QStringLiteral("QUIMBOL_MONKEY_SIGNALS=0 "));
    return text;
}

QString Monkey::programText() const
{
    QString text;
    const Workspace& ws = m_quimbol->workspace();
    // The bound is included, since the main program is number 0 and is not counted by
    // NbProcedures(). The trail appended at the end is filled only for replayable walks, so that
    // otherwise this is the trees alone.
    for (int p = 0; p <= ws.NbProcedures(); ++p) {
        const ProgramTree& tree = ws.editor(p)->tree();
        text += ws.editor(p)->Caption().left(30) + QLatin1Char(':');
        for (int i = 1; i <= tree.Count(); ++i)
            text += QLatin1Char(' ') + tree.Item(i)->Key() + QLatin1Char('=') +
                    tree.Item(i)->Text().left(30);
        text += QLatin1Char('\n');
    }
    return text + m_trail.join(QLatin1Char('\n'));
}

// Hooks each execution window once and remembers it, because a second hook on the same session
// would draw a quota twice for one visit. step() calls it before and after the action, since the
// action itself may have opened the window whose run comes next.
void Monkey::listenToVisits()
{
    FrmExec* e = exec();
    if (!e || e == m_heard)
        return;
    m_heard = e;
    // Called from within the walk, once for a node visited; a null node is no visit and gives
    // nothing. A visit also ends the wait that letGo() began.
    watchVisits(e->session(), [this](qint16, ProgramNode* node) {
        if (!node)
            return;
        m_released = false;
        static const int quotas[] = {0, 0, 0, 1, 1, 1, 1, 2, 2, 3};
        // Three entries in ten give no action, four give one, two give two and one gives three: 11
        // in 10 visits, a little over one each. The quota is set, not added to, so what was left
        // from the visit before lapses.
        m_quota = quotas[pick(int(std::size(quotas)))];
    });
}

void Monkey::step()
{
    // After a signal, nothing until the program has ended and started again.
    if (m_done || m_signalled)
        return;
    listenToVisits();
    FrmExec* e = exec();
    const bool running = e && e->session().runInProgress();
    const bool paused = running && e->session().state() == RunState::Paused;
    if (!running)
        m_released = false;
    // A box the walk shows, or a pause, holds the walk still: the monkey acts until it
    // answers or lets the run go on. Let go, the walk may still wait a moment before its
    // next visit, for as long as the clock says: the monkey waits for that visit.
    if (running && !m_dialogs.messageOpen() && (!paused || m_released)) {
        if (m_quota <= 0)
            return;
        --m_quota;
        // A walk at full speed serves the events once a visit, but Qt fires this timer
        // twice in one pass when a timer that had come due is stopped meanwhile (a frame's,
        // as the clock decides): a replayable learner takes one action a visit at most.
        if (m_options.replayable)
            m_quota = 0;
    }
    m_busy = true;
    if (running) {
        ++m_stats.inRun;
        if (inCalledProcedure())
            ++m_stats.inProcedure;
        if (!m_wasRunning)
            ++m_stats.runs;
    }
    m_wasRunning = running;
    if (m_options.replayable && e)
        e->findChild<QSlider*>(QStringLiteral("SliVitesse"))->setValue(0);
    m_allowance = TreeInvariants::Allowance::Edit;
    m_actionFault.clear();
    const int visit = running ? e->session().steps() : 0;

    const QString what = QStringLiteral("#%1 %2%3")
                             .arg(m_index)
                             .arg(running ? QStringLiteral("(in run) ") : QString())
                             .arg(act());
    if (paused && !(exec() && exec()->session().state() == RunState::Paused))
        letGo();
    listenToVisits();
    if (m_options.trace)
        qInfo().noquote() << QStringLiteral("monkey ") + what.left(200);
    // With the visit it was taken at: two walks that went apart show where they did.
    if (m_options.replayable) {
        // A message may name a file: its folder is new each run.
        QString kept = running ? what + QStringLiteral(" @%1").arg(visit) : what;
        for (const QString& folder : {m_files.folder(), m_state.path(), m_teacher.path()})
            kept.replace(folder, QStringLiteral("…"));
        m_trail.append(kept);
    }
    m_recent.push_back(what.left(200));
    if (m_recent.size() > recentKept)
        m_recent.pop_front();

    Procedures& procedures = m_quimbol->procedures();
    QString fault = m_actionFault;
    if (fault.isEmpty())
        fault = m_invariants.check(procedures, m_quimbol->workspace(), m_allowance);
    if (fault.isEmpty())
        fault = runStateFault();
    if (fault.isEmpty())
        fault = workspaceFault();

    for (int p = 0; p < procedures.count(); ++p)
        m_stats.largestTree = std::max(m_stats.largestTree, procedures.tree(p)->Count());
    m_busy = false;
    m_stats.actions = ++m_index;
    if (!fault.isEmpty()) {
        m_failure = fault;
        finish();
    } else if (m_index >= m_options.actions) {
        finish();
    }
}

QString Monkey::act()
{
    Workspace& ws = m_quimbol->workspace();
    FrmExec* e = exec();
    // The actions learnt later: their own draws decide when, so that the others keep theirs.
    // A pause lasts until one of them lets the run go on.
    const bool paused = e && e->session().state() == RunState::Paused;
    // The system's signals: rare, and drawn from their own stream (none on the last action,
    // whose end the learner would not see).
    if (m_options.takesSignals && m_index + 1 < m_options.actions) {
        const bool running = e && e->session().runInProgress();
        const int perMille = m_dialogs.messageOpen() ? 20 : paused ? 10 : running ? 3 : 1;
        if (std::uniform_int_distribution<int>(0, 999)(m_signals) < perMille)
            return sendSignal();
    }
    if (std::uniform_int_distribution<int>(0, 99)(m_learnt) < (paused ? 40 : 12))
        return learntAct();
    if (std::uniform_int_distribution<int>(0, 99)(m_exercises) < 3)
        return exerciseAct();
    if (std::uniform_int_distribution<int>(0, 99)(m_windows) < 2)
        return windowsAct();
    QMdiSubWindow* execWindow = ws.executionSubWindow();
    // Minimized, it is still there to be brought back.
    const bool execShown = e && execWindow && execWindow->isVisible();
    const bool dialogShown =
        (ws.apropos() && ws.apropos()->isVisible()) || (ws.aide() && ws.aide()->isVisible());
    const bool procedures = ws.NbProcedures() > 0;
    const bool message = m_dialogs.messageOpen();
    // A learner soon tires of a slow run.
    const bool slow = execShown && e->session().runInProgress() &&
                      e->findChild<QSlider*>(QStringLiteral("SliVitesse"))->value() > 0;

    struct Choice {
        int weight;
        const char* label;
        std::function<QString()> act;
    };
    // Weighted so that programs grow, runs happen and procedures get called.
    const Choice choices[] = {
        {16, "action button", [this] { return actionButton(); }},
        {5, "Si/TQ", [this] { return controlButton(); }},
        {3, "Supprimer", [this] { return supprimer(); }},
        {4, "condition box", [this] { return conditionBox(); }},
        {3, "placement mode", [this] { return placementMode(); }},
        {8, "select", [this] { return selectNode(); }},
        {2, "tab", [this] { return switchTab(); }},
        {4, "type", [this] { return typeInList(); }},
        {procedures ? 7 : 0, "call button", [this] { return callButton(); }},
        {3, "Fenêtre d'execution", [this] { return openExecution(); }},
        {execShown ? 7 : 0, "Executer", [this] { return executer(); }},
        {execShown ? 1 : 0, "Stop", [this] { return execButton("CmdStop"); }},
        {execShown ? 4 : 0, "Recommencer", [this] { return execButton("CmdRecommencer"); }},
        {execShown ? 1 : 0, "Fenêtre de Saisie", [this] { return execButton("CmdSaisie"); }},
        {execShown ? 2 : 0, "sensor box", [this] { return sensorBox(); }},
        {execShown ? 1 : 0, "board", [this] { return clickBoard(); }},
        {execShown ? (slow ? 20 : 3) : 0, "slider", [this] { return slider(); }},
        {execShown ? 1 : 0, "close execution", [this] { return closeExecution(); }},
        {1, "minimize window", [this] { return minimizeWindow(); }},
        {1, "close editor", [this] { return closeEditor(); }},
        {2, "Créer", [this] { return menuItem("mnuPProc"); }},
        {1, "Renommer", [this] { return menuItem("mnuRenomme"); }},
        {2, "window list", [this] { return windowListEntry(); }},
        {1, "Cascade", [this] { return menuItem("mnuArranger(0)"); }},
        {1, "A propos", [this] { return menuItem("mnuApropos"); }},
        {1, "Aide", [this] { return menuItem("mnuAide"); }},
        {dialogShown ? 4 : 0, "Ok", [this] { return okOfDialog(); }},
        {message ? 40 : 0, "answer message", [this] { return answerMessage(); }},
    };
    std::array<int, std::size(choices)> weights{};
    std::transform(std::begin(choices), std::end(choices), weights.begin(),
                   [](const Choice& c) { return c.weight; });
    std::discrete_distribution<int> draw(weights.begin(), weights.end());
    const Choice& choice = choices[size_t(draw(m_rng))];
    if (m_options.trace)
        qInfo().noquote() << QStringLiteral("monkey #%1 %2").arg(m_index).arg(choice.label);
    return choice.act();
}

QString Monkey::runStateFault() const
{
    FrmExec* e = exec();
    const bool registry = m_quimbol->procedures().frozen();
    if (!e)
        return registry ? QStringLiteral("a run is in progress with no execution window")
                        : QString();
    if (e->session().frozen() != registry)
        return QStringLiteral("the run's owner and the registry disagree on the frozen trees");
    auto on = [e](const char* name) {
        return e->findChild<QPushButton*>(QLatin1String(name))->isEnabled();
    };
    const bool exec = on("CmdExec"), stop = on("CmdStop"), again = on("CmdRecommencer");
    // Boards run in the background (a trial, a check): nothing else may run or draw.
    const bool boards = e->session().boardsInProgress();
    const bool sound = e->session().runInProgress() ? !exec && stop && !again
                       : boards                     ? !exec && !stop && !again
                                                    : !stop && again;
    if (!sound)
        return QStringLiteral("run %1 with Executer %2, Stop %3, Recommencer %4")
            .arg(e->session().runInProgress() ? "in progress" : "over")
            .arg(exec)
            .arg(stop)
            .arg(again);

    // Pause and step while a run is in progress, step from ready, try boards when no run
    // is; and the status line in the state's words.
    const RunState state = e->session().state();
    const bool pause = on("CmdPause"), pas = on("CmdPas"), essayer = on("CmdEssayer");
    const QString caption = e->findChild<QPushButton*>(QStringLiteral("CmdPause"))->text();
    QString status = e->status();
    // What a held or ended run's line may end with: its oldest steps forgotten, its recording
    // gone with an edit.
    const RunSession& session = e->session();
    for (const QString& end :
         {RunStatus::recordingDropped(), RunStatus::forgotten(session.firstRecorded() - 1)})
        if (status.endsWith(QStringLiteral(" — ") + end))
            status.chop(end.size() + 3);
    const bool past = session.showsPast();
    bool buttons = true;
    bool words = true;
    if (past) {
        // A past visit shown: held there, whether the run is held or ended.
        const QString at = RunStatus::pausedAt(session.shownStep(), session.lastRecorded());
        const QString why = session.heldCondition();
        buttons =
            pause && pas && !on("CmdExec") && essayer == (state == RunState::Finished && !boards);
        words = status == (why.isEmpty() ? at : RunStatus::withCondition(at, why));
    } else
        switch (state) {
        case RunState::Ready:
            buttons = !pause && pas == !boards && essayer == !boards;
            words = status == RunStatus::ready();
            break;
        case RunState::Running:
            buttons = pause && pas && !essayer;
            // The bump's box is up while the run is still in progress, held or not.
            words = status == RunStatus::running() ||
                    status == RunStatus::ended(RunEnding::Bumped, e->session().steps());
            break;
        case RunState::Paused:
            buttons = pause && pas && !essayer;
            // Held on a condition, the line goes on with why it goes the way it does.
            words = withSomeNumber(status,
                                   [why = e->session().heldCondition()](int step) {
                                       return why.isEmpty() ? RunStatus::paused(step)
                                                            : RunStatus::withCondition(
                                                                  RunStatus::paused(step), why);
                                   }) ||
                    status == RunStatus::ended(RunEnding::Bumped, e->session().steps());
            break;
        case RunState::Finished: {
            buttons = !pause && !pas && essayer == !boards;
            // The count of steps is the window's; the distance is any the robot may have gone.
            const int steps = e->session().steps();
            const auto finished = [steps](int moved) {
                return RunStatus::ended(RunEnding::Finished, steps, moved);
            };
            words = status == RunStatus::ended(RunEnding::Stopped, steps) ||
                    status == RunStatus::ended(RunEnding::Bumped, steps) || status == finished(0) ||
                    status == finished(1) || withSomeNumber(status, finished);
            // On one of an exercise's boards, told against its goal.
            if (const std::optional<QString> verdict = e->session().goalVerdict())
                words = status == RunStatus::againstGoal(steps, *verdict);
            break;
        }
        }
    if (!buttons)
        return QStringLiteral("run state %1 with Pause %2, Pas à pas %3, Essayer %4")
            .arg(int(state))
            .arg(pause)
            .arg(pas)
            .arg(essayer);
    if ((caption == continuerCaption) != (state == RunState::Paused || past))
        return QStringLiteral("run state %1 with \"%2\" on the pause button")
            .arg(int(state))
            .arg(caption);
    if (!words)
        return QStringLiteral("run state %1 with the status line \"%2\"")
            .arg(int(state))
            .arg(status);
    return {};
}

// Undo, redo, a new and an opened workspace are greyed while a run is in progress; undo and
// redo otherwise follow the active editor's history. A workspace changed since it was last
// made, opened or saved is marked as changed, or Nouveau and Ouvrir would lose it unasked.
QString Monkey::workspaceFault()
{
    // Unlike the other checks this one changes the monkey: near its end it replaces m_lastData. It
    // must therefore run once after an action, and step() calls it last.
    const Workspace& ws = m_quimbol->workspace();
    const MDIQuimbol& frame = m_quimbol->frame();
    const bool running = m_quimbol->procedures().frozen();
    auto on = [&frame](const char* name) {
        return frame.findChild<QAction*>(QLatin1String(name))->isEnabled();
    };
    const FrmSaisie* active = ws.activeEditor();
    // The history the menu steps through is the one of the editor window in front, the
    // board editor's when it is in front.
    const QUndoStack* history = active ? &active->undoStack() : nullptr;
    // No window may be in front, and then the history of the active editor is used as it stands.
    // Otherwise the cast gives null for a window that is not a program editor, and activeEditor()
    // must be null too: an editor that stayed active behind another window would be undone unseen.
    if (const QMdiSubWindow* front = frame.mdiArea()->activeSubWindow()) {
        const auto* form = qobject_cast<const FrmSaisie*>(front->widget());
        if (active != form)
            return QStringLiteral("the menu steps through the history of %1 with %2 in front")
                .arg(active ? active->Caption().left(30) : QStringLiteral("no editor"))
                .arg(MDIQuimbol::captionOf(front).left(30));
        // The board editor has a history of its own. It counts only when its window is in front,
        // where no program editor is active.
        if (const auto* boards = qobject_cast<const BoardEditor*>(front->widget()))
            history = &boards->undoStack();
    }
    const bool canUndo = !running && history && history->canUndo();
    const bool canRedo = !running && history && history->canRedo();
    // The first two compare with "running" and so fail when equal: they must be available exactly
    // when no run holds the trees. Undo and redo must match the history in both directions, greyed
    // with nothing to step through as well as available with something.
    if (on("mnuNouveau") == running || on("mnuOuvrir") == running || on("mnuAnnuler") != canUndo ||
        on("mnuRetablir") != canRedo)
        return QStringLiteral("with a run %1 and %2 undo and %3 redo in the active editor, "
                              "Nouveau %4, Ouvrir %5, Annuler %6, Rétablir %7")
            .arg(running ? "in progress" : "over")
            .arg(history && history->canUndo() ? "an" : "no")
            .arg(history && history->canRedo() ? "a" : "no")
            .arg(on("mnuNouveau"))
            .arg(on("mnuOuvrir"))
            .arg(on("mnuAnnuler"))
            .arg(on("mnuRetablir"));

    // The editors' controls are greyed exactly while the trees are kept still.
    for (int p = 0; p <= ws.NbProcedures(); ++p) {
        // The first action button speaks for the editing controls of its window. Its state must be
        // the opposite of "running", in the main program and in all the procedures.
        auto* avancer = ws.editor(p)->findChild<QAbstractButton*>(QStringLiteral("cmdAction(0)"));
        if (avancer->isEnabled() == running)
            return QStringLiteral("with a run %1, the editing buttons of procedure %2 are %3")
                .arg(running ? "in progress" : "over")
                .arg(p)
                .arg(running ? "available" : "greyed");
    }

    if (const QString fault = boardFault(); !fault.isEmpty())
        return fault;

    WorkspaceData now = ws.capture();
    // The comparison is with the copy taken after the action before, so only what this action
    // changed counts. The copy is replaced before the test that may return a fault.
    const bool changed = !MonkeyFiles::sameProgram(now, m_lastData);
    const QString difference = changed ? MonkeyFiles::firstDifference(now, m_lastData) : QString();
    m_lastData = std::move(now);
    // A replaced workspace differs from the last one and is rightly unmarked, so actions that
    // allow a replacement are let off here and make their own check in replacedFault().
    if (changed && !ws.modified() && m_allowance != TreeInvariants::Allowance::Replacement)
        return QStringLiteral("the workspace changed (%1) but is not marked as changed")
            .arg(difference);
    return {};
}

// The choice of board, the menu, the Initialisations lists and the board editor agree.
QString Monkey::boardFault() const
{
    const Workspace& ws = m_quimbol->workspace();
    const MDIQuimbol& frame = m_quimbol->frame();
    const bool running = m_quimbol->procedures().frozen();
    // Everything below is measured against the workspace's own choice: fixed or random, and
    // whether a fixed board exists at all.
    const bool fixed = ws.boards().fixedChosen();
    const bool hasBoard = ws.boards().board().has_value();
    const auto* hasard = frame.findChild<QAction*>(QStringLiteral("mnuPlateauHasard"));
    const auto* fixe = frame.findChild<QAction*>(QStringLiteral("mnuPlateauFixe"));
    if (fixe->isChecked() != fixed || hasard->isChecked() == fixed)
        return QStringLiteral("the menu checks %1 with the %2 board chosen")
            .arg(fixe->isChecked() ? "Plateau fixe" : "Plateau au hasard")
            .arg(fixed ? "fixed" : "random");
    // The fixed board needs both a board and no run, the random one just the absence of a run.
    if (fixe->isEnabled() != (hasBoard && !running) || hasard->isEnabled() == running)
        return QStringLiteral("Plateau fixe is %1 with %2 board and a run %3")
            .arg(fixe->isEnabled() ? "available" : "greyed")
            .arg(hasBoard ? "a" : "no")
            .arg(running ? "in progress" : "over");
    // These lists set where things start on a random board, so they must be greyed exactly when
    // the fixed one is chosen. The main program's window is the one looked at.
    const auto* position = ws.editor(0)->findChild<QComboBox*>(QStringLiteral("CmbPosition(0)"));
    if (position->isEnabled() == fixed)
        return QStringLiteral("the Initialisations lists are %1 with the %2 board chosen")
            .arg(position->isEnabled() ? "available" : "greyed")
            .arg(fixed ? "fixed" : "random");
    if (const BoardEditor* editor = ws.boardEditor(); editor && editor->isEnabled() == running)
        return QStringLiteral("the board editor is %1 with a run %2")
            .arg(editor->isEnabled() ? "available" : "greyed")
            .arg(running ? "in progress" : "over");
    return {};
}

QString Monkey::boardEditorAct()
{
    Workspace& ws = m_quimbol->workspace();
    BoardEditor* editor = ws.boardEditor();
    // The editor is tested first, so its window is asked for only when there is one. Even when it
    // is shown, the menu item is used 5 times in 100, to ask for a window that is already there.
    if (!editor || !ws.boardEditorWindow()->isVisible() || chance(5))
        return menuItem("mnuModifierPlateau");
    GrdTerrain* grid = editor->grid();
    if (!reachable(grid))
        return QStringLiteral("GrdPlateau") + (bringIntoReach(grid)
                                                   ? QStringLiteral(" brought into reach")
                                                   : QStringLiteral(" (hidden)"));
    if (!editor->isEnabled())
        return QStringLiteral("board editor (greyed)");
    static const Qt::Key arrows[] = {Qt::Key_Up, Qt::Key_Right, Qt::Key_Down, Qt::Key_Left};
    // Shares out of 100: 15 for a tool, 30 for a click on the board, 30 for its keys, 10 for the
    // size, 8 for Utiliser, 4 for Prendre and 3 for Nouveau, which come last and least so that a
    // board gets drawn before it is used or replaced.
    const int roll = pick(100);
    if (roll < 15)
        return press(editor, QStringLiteral("OptOutil(%1)").arg(pick(5)));
    if (roll < 45) {
        const QPoint at(pick(grid->width()), pick(grid->height()));
        QTest::mouseClick(grid, Qt::LeftButton, {}, at);
        return QStringLiteral("GrdPlateau clicked at %1,%2").arg(at.x()).arg(at.y());
    }
    if (roll < 75) {
        // Six equal outcomes: 5 is the space bar, 4 an arrow with Shift, and 0 to 3 a plain arrow.
        // The direction is drawn separately, so an arrow without Shift is four times as likely as
        // one with it.
        const int key = pick(6);
        if (key == 5) {
            QTest::keyClick(grid, Qt::Key_Space);
            return QStringLiteral("GrdPlateau Space");
        }
        const bool shift = key == 4;
        const Qt::Key arrow = arrows[pick(4)];
        QTest::keyClick(grid, arrow, shift ? Qt::ShiftModifier : Qt::NoModifier);
        return QStringLiteral("GrdPlateau %1arrow %2").arg(shift ? "Shift+" : "").arg(int(arrow));
    }
    if (roll < 85) {
        auto* spin = editor->findChild<QSpinBox*>(chance(50) ? QStringLiteral("SpnLignes")
                                                             : QStringLiteral("SpnColonnes"));
        const bool up = chance(50);
        QTest::keyClick(spin, up ? Qt::Key_Up : Qt::Key_Down);
        return spin->objectName() + (up ? QStringLiteral(" up") : QStringLiteral(" down"));
    }
    if (roll < 93)
        return press(editor, QStringLiteral("CmdUtiliser"));
    if (roll < 97)
        return press(editor, QStringLiteral("CmdPrendre"));
    return press(editor, QStringLiteral("CmdNouveau"));
}

// Kept when nothing runs: the board drawn becomes the fixed board, chosen.
QString Monkey::keepTrialBoard()
{
    FrmExec* e = exec();
    // Both are read before the press. The board must be copied now because it is what the
    // workspace has to hold afterwards, and whether keeping is allowed depends on the state in
    // which the button was pressed.
    const bool free = !m_quimbol->procedures().frozen();
    const FixedBoard drawn = e->currentBoard();
    const QString what = press(e->trialsWindow(), QStringLiteral("CmdGarder"));
    const BoardChoice& boards = m_quimbol->workspace().boards();
    if (free && (!boards.fixedChosen() || *boards.board() != drawn))
        return failed(what, QStringLiteral("the board kept is not the fixed board chosen"));
    return what;
}

QString Monkey::boardChoice()
{
    return menuItem(chance(50) ? "mnuPlateauHasard" : "mnuPlateauFixe");
}

bool Monkey::blocked() const
{
    // True during a run and also while boards are tried or checked in the background, since both
    // keep the trees still. Actions use it to know that their request must be refused.
    return m_quimbol->procedures().frozen();
}

bool Monkey::inCalledProcedure() const
{
    const Workspace& ws = m_quimbol->workspace();
    // Starts at 1, leaving out the main program. A procedure is being walked when its view marks a
    // running node.
    for (int p = 1; p <= ws.NbProcedures(); ++p) {
        auto* view = ws.editor(p)->findChild<ProgramTreeView*>(QStringLiteral("Tprog"));
        if (view->runningNode())
            return true;
    }
    return false;
}

int Monkey::pick(int n)
{
    // Gives 0 to n - 1; the distribution includes both ends, hence n - 1. For n of 1 or less the
    // answer is 0 and nothing is drawn, so the stream does not advance. Callers may pass the size
    // of an empty list but must not then index it.
    return n <= 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(*m_stream);
}

bool Monkey::chance(int percent)
{
    // pick(100) gives 0 to 99, so 0 is never and 100 always, and one draw is made in each case.
    return pick(100) < percent;
}

QString Monkey::drawName()
{
    // 45 in 100 are awkward names, 15 repeat the caption of an existing editor to provoke a clash,
    // and 40 are an ordinary word with a number from 0 to 19, which makes 6 * 20 = 120 different
    // names.
    const int roll = pick(100);
    if (roll < 45)
        return awkwardNames()[pick(int(awkwardNames().size()))];
    if (roll < 60) {
        const Workspace& ws = m_quimbol->workspace();
        return ws.editor(pick(ws.NbProcedures() + 1))->Caption();
    }
    return ordinaryNames[pick(int(ordinaryNames.size()))] + QString::number(pick(20));
}

QString Monkey::drawTypedText(bool sensorList)
{
    // A little over half are real names from the lists, so that programs with working conditions
    // still arise; the rest is what a list should not have offered.
    if (chance(55)) {
        const QStringList& names = sensorList ? testNames : placeNames;
        return names[pick(int(names.size()))];
    }
    return junkTexts()[pick(int(junkTexts().size()))];
}

bool Monkey::reachable(const QWidget* widget)
{
    // Asks whether the widget would show if its top-level window did, so the frame itself need not
    // be on the screen. A page behind another tab or a minimized inner window makes the answer no.
    // Null gives false, which lets callers pass the result of findChild() directly.
    return widget && widget->isVisibleTo(widget->window());
}

template <class W> W* holderOf(QWidget* widget)
{
    // Starts at the widget itself, so a widget of the wanted type is its own holder. Gives null
    // when no ancestor is of that type.
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (auto* holder = qobject_cast<W*>(w))
            return holder;
    return nullptr;
}

// Does one thing a learner could do to get at the widget: restore its minimized window, or else
// click the tab it lies on. True means that this was done, and the caller then ends its action
// without pressing, so a later action finds the widget within reach.
bool Monkey::bringIntoReach(QWidget* widget)
{
    if (auto* window = holderOf<QMdiSubWindow>(widget); window && window->isMinimized()) {
        window->showNormal();
        return true;
    }
    auto* editor = holderOf<FrmSaisie>(widget);
    auto* tabs = editor ? editor->findChild<QTabWidget*>(QStringLiteral("Onglet")) : nullptr;
    if (!tabs)
        return false;
    for (int i = 0; i < tabs->count(); ++i) {
        if (!tabs->widget(i)->isAncestorOf(widget))
            continue;
        // The page that holds the widget is greyed or already in front. In either case a click on
        // the tab would not help, and the widget stays out of reach for another reason.
        if (!tabs->isTabEnabled(i) || tabs->currentIndex() == i)
            return false;
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(i).center());
        // The click may have been refused, so the answer is the tab that is now current and not
        // the fact of having clicked.
        return tabs->currentIndex() == i;
    }
    return false;
}

// Each way of not pressing has its own words in the description: no such button, hidden, brought
// into reach, greyed. None of them is a fault. Just the bare name means that the button was
// pressed, so the trail shows which actions had an effect.
QString Monkey::press(QWidget* root, const QString& name)
{
    auto* button = root ? root->findChild<QAbstractButton*>(name) : nullptr;
    if (!button)
        return name + QStringLiteral(" (none)");
    if (!reachable(button))
        return name + (bringIntoReach(button) ? QStringLiteral(" brought into reach")
                                              : QStringLiteral(" (hidden)"));
    if (!button->isEnabled())
        return name + QStringLiteral(" (disabled)");
    // Three in ten push buttons get a real mouse click, the rest the direct call. Other buttons,
    // such as check boxes and options, always get the direct call, and the draw is skipped for
    // them.
    if (qobject_cast<QPushButton*>(button) && chance(30))
        QTest::mouseClick(button, Qt::LeftButton);
    else
        button->click();
    return name;
}

// A run walks inside the click that starts it, so that click must come from its own event:
// the monkey's timer then keeps firing between the visits.
QString Monkey::pressLater(QAbstractButton* button, const QString& name)
{
    // The state of the button is tested now and the click comes later. If the button has been
    // greyed in between, click() does nothing, so the early test serves the description more than
    // the press.
    if (!reachable(button))
        return name + (bringIntoReach(button) ? QStringLiteral(" brought into reach")
                                              : QStringLiteral(" (hidden)"));
    if (!button->isEnabled())
        return name + QStringLiteral(" (disabled)");
    clickWhenFree(button);
    return name + QStringLiteral(" (queued)");
}

void Monkey::clickWhenFree(QAbstractButton* button)
{
    // The button is held by a QPointer, since its window may be closed and deleted before the
    // click is due. A click due while an action or its checks are still going on queues itself
    // again, until it has an event to itself.
    QTimer::singleShot(0, this, [this, target = QPointer<QAbstractButton>(button)] {
        if (m_done || !target)
            return;
        if (m_busy)
            clickWhenFree(target);
        else
            target->click();
    });
}

FrmSaisie* Monkey::pickEditor()
{
    // Set by undoSequence() for the length of its edits, so that the ordinary actions called in
    // between all land in one editor. No draw is made then.
    if (m_forcedEditor)
        return m_forcedEditor;
    const Workspace& ws = m_quimbol->workspace();
    const int n = ws.NbProcedures();
    // With procedures present the main program still gets 60 in 100, and the others share the rest
    // evenly, numbered from 1. With none the first test settles it, without a draw.
    return ws.editor(n == 0 || chance(60) ? 0 : 1 + pick(n));
}

FrmExec* Monkey::exec() const
{
    // Null until an execution window has been opened and again once it is gone. Actions whose
    // weight depends on the window rely on act() or learntAct() having tested it.
    return m_quimbol->workspace().executionWindow();
}

QString Monkey::editorName(FrmSaisie* editor) const
{
    return QStringLiteral("[%1 %2] ").arg(editor->Tag(), editor->Caption().left(20));
}

QString Monkey::actionButton()
{
    FrmSaisie* e = pickEditor();
    return editorName(e) + press(e, QStringLiteral("cmdAction(%1)").arg(pick(4)));
}

QString Monkey::controlButton()
{
    FrmSaisie* e = pickEditor();
    return editorName(e) + press(e, QStringLiteral("CmdControle(%1)").arg(pick(2)));
}

QString Monkey::supprimer()
{
    FrmSaisie* e = pickEditor();
    return editorName(e) + press(e, QStringLiteral("CmdSupprimer"));
}

QString Monkey::conditionBox()
{
    FrmSaisie* e = pickEditor();
    const QString name = chance(50) ? QStringLiteral("CheckNot(%1)").arg(pick(2))
                                    : QStringLiteral("CheckOpBool(%1)").arg(pick(2));
    return editorName(e) + press(e, name);
}

QString Monkey::placementMode()
{
    FrmSaisie* e = pickEditor();
    // Adding gets 5 in 10, inserting 3 and replacing 2, since replacing does not make a program
    // longer.
    const int roll = pick(10);
    const QString name = roll < 5   ? QStringLiteral("OptAjouter")
                         : roll < 8 ? QStringLiteral("OptInserer")
                                    : QStringLiteral("OptRemplacer");
    return editorName(e) + press(e, name);
}

QString Monkey::selectNode()
{
    FrmSaisie* e = pickEditor();
    auto* view = e->findChild<ProgramTreeView*>(QStringLiteral("Tprog"));
    if (!reachable(view))
        return editorName(e) + QStringLiteral("Tprog") +
               (bringIntoReach(view) ? QStringLiteral(" brought into reach")
                                     : QStringLiteral(" (hidden)"));
    ProgramTree& tree = e->tree();
    // Items are numbered from 1, and DEBUT and FIN are there from the start, so there is a node to
    // draw even in an empty program.
    ProgramNode* node = tree.Item(1 + pick(tree.Count()));
    // As a screen reader selects: through the node's own item.
    const auto selectThroughItem = [view, node] {
        view->accessibleItem(node)->actionInterface()->doAction(
            QAccessibleActionInterface::pressAction());
    };
    const QString what = editorName(e) + node->Key() + QLatin1Char(' ');
    // Six in ten go through the item, then one each for a double click, a plain click, a click
    // with Ctrl and a key. The item works whether or not the row can be seen, the clicks need a
    // place on the screen.
    const int roll = pick(10);
    if (roll < 6) {
        selectThroughItem();
        return what + QStringLiteral("selected");
    }
    if (roll < 9) {
        // Scrolled first, because a click is sent to a point of the viewport and a row outside it
        // has no such point. A rectangle still empty afterwards means that the row is not laid
        // out, for instance inside a folded block.
        view->scrollTo(node);
        const QRect rect = view->visualRect(node);
        if (rect.isEmpty())
            return what + QStringLiteral("not shown");
        if (roll == 6) {
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, rect.center());
            return what + QStringLiteral("double-clicked");
        }
        QTest::mouseClick(view->viewport(), Qt::LeftButton,
                          roll == 8 ? Qt::ControlModifier : Qt::NoModifier, rect.center());
        return what + (roll == 8 ? QStringLiteral("ctrl+clicked") : QStringLiteral("clicked"));
    }
    // Arrows go by the rows shown, and a run's mark unfolds blocks at moments the clock
    // decides.
    if (m_options.replayable) {
        // The roll has been drawn already, so only the drawing of a key is left out.
        selectThroughItem();
        return what + QStringLiteral("selected");
    }
    static const Qt::Key keys[] = {Qt::Key_Up,   Qt::Key_Down, Qt::Key_Left,    Qt::Key_Right,
                                   Qt::Key_Home, Qt::Key_End,  Qt::Key_PageDown};
    const Qt::Key key = keys[pick(int(std::size(keys)))];
    QTest::keyClick(view, key);
    return editorName(e) + QStringLiteral("key %1").arg(int(key), 0, 16);
}

QString Monkey::switchTab()
{
    FrmSaisie* e = pickEditor();
    auto* tabs = e->findChild<QTabWidget*>(QStringLiteral("Onglet"));
    if (!reachable(tabs))
        return editorName(e) + QStringLiteral("Onglet") +
               (bringIntoReach(tabs) ? QStringLiteral(" brought into reach")
                                     : QStringLiteral(" (hidden)"));
    const int i = pick(tabs->count());
    // A greyed tab is clicked too. The description gives the tab asked for and the one current
    // afterwards, so "tab 2 -> 0" tells that the click was not followed.
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(i).center());
    return editorName(e) + QStringLiteral("tab %1 -> %2").arg(i).arg(tabs->currentIndex());
}

QString Monkey::typeInList()
{
    FrmSaisie* e = pickEditor();
    const int which = pick(int(std::size(listNames)));
    const QString name = QLatin1String(listNames[which]);
    auto* combo = e->findChild<QComboBox*>(name);
    if (!reachable(combo))
        return editorName(e) + name +
               (bringIntoReach(combo) ? QStringLiteral(" brought into reach")
                                      : QStringLiteral(" (hidden)"));
    // Choosing an entry takes 40 in 100 and typing the rest. Which names are drawn for typing
    // depends on whether the list is one of the first two.
    if (chance(40)) {
        combo->setCurrentIndex(pick(combo->count()));
        return editorName(e) + name + QStringLiteral(" chose ") + combo->currentText();
    }
    const QString text = drawTypedText(which < 2);
    if (typable(text)) {
        // The field is emptied so that the new text does not follow the old one, then typed key by
        // key, which passes through each unfinished state as a learner's typing does. The other
        // branch puts the whole text in as one change.
        combo->lineEdit()->clear();
        QTest::keyClicks(combo->lineEdit(), text);
    } else {
        combo->setEditText(text);
    }
    return editorName(e) + name + QStringLiteral(" typed \"") + text.left(30) + QLatin1Char('"');
}

QString Monkey::callButton()
{
    FrmSaisie* main = m_quimbol->workspace().editor(0);
    // The call buttons are numbered from 1 like the procedures and are in the main program's
    // window, whichever editor is in front.
    const int n = 1 + pick(m_quimbol->workspace().NbProcedures());
    return editorName(main) + press(main, QStringLiteral("cmdProc(%1)").arg(n));
}

QString Monkey::openExecution()
{
    FrmSaisie* e = pickEditor();
    return editorName(e) + press(e, QStringLiteral("CmdExecuter"));
}

QString Monkey::executer()
{
    // Queued and not pressed, because the whole walk takes place inside this click. Pressed from
    // here, it would keep act() from returning until the run was over.
    return pressLater(exec()->findChild<QPushButton*>(QStringLiteral("CmdExec")),
                      QStringLiteral("CmdExec"));
}

QString Monkey::execButton(const char* name)
{
    return press(exec(), QLatin1String(name));
}

// The boxes hold what the conditions read, and show it at most once a screen frame while a
// run walks: a box clicked between two frames turns over what the last frame showed, which
// the clock decides. A replayable learner looks at the box once it shows what the robot
// senses, as the next frame would show it, and only then clicks.
QString Monkey::sensorBox()
{
    const char* name = sensorBoxNames[pick(4)];
    FrmExec* e = exec();
    auto* box = e->findChild<QCheckBox*>(QLatin1String(name));
    if (m_options.replayable && box)
        box->setChecked(e->session().world().sensors().value(sensorOfBox(name)) != 0);
    return press(e, QLatin1String(name));
}

// The board shows and does nothing else; clicks on it must not matter.
QString Monkey::clickBoard()
{
    QWidget* grid = exec()->findChild<QWidget*>(QStringLiteral("GrdTerrain"));
    if (!reachable(grid))
        return QStringLiteral("GrdTerrain") + (bringIntoReach(grid)
                                                   ? QStringLiteral(" brought into reach")
                                                   : QStringLiteral(" (hidden)"));
    const QPoint at(pick(grid->width()), pick(grid->height()));
    if (chance(20))
        QTest::mouseDClick(grid, Qt::LeftButton, {}, at);
    else
        QTest::mouseClick(grid, Qt::LeftButton, {}, at);
    return QStringLiteral("GrdTerrain clicked at %1,%2").arg(at.x()).arg(at.y());
}

QString Monkey::slider()
{
    auto* s = exec()->findChild<QSlider*>(QStringLiteral("SliVitesse"));
    if (!reachable(s))
        return QStringLiteral("SliVitesse") + (bringIntoReach(s)
                                                   ? QStringLiteral(" brought into reach")
                                                   : QStringLiteral(" (hidden)"));
    // 65 in 100 are the fastest setting, 30 the next, and 5 a value from 2 to 10. In a replayable
    // walk the first draw is still made but the value is 0.
    const int roll = pick(100);
    // Mostly fast, so runs end and new ones start; now and then slow.
    const int value = m_options.replayable ? 0 : roll < 65 ? 0 : roll < 95 ? 1 : 2 + pick(9);
    s->setValue(value);
    return QStringLiteral("SliVitesse %1").arg(value);
}

QString Monkey::closeExecution()
{
    QMdiSubWindow* window = m_quimbol->workspace().executionSubWindow();
    if (!window || !window->isVisible())
        return QStringLiteral("close execution (none)");
    window->close();
    // Asked for again before the closed window is gone: it must show, not vanish. Every
    // third close, so that the draws, and with them every seed's walk, stay as they were.
    if (++m_closes % 3 == 0) {
        // Emits the editor's request directly, so it arrives whether or not the button that
        // normally sends it is within reach.
        emit m_quimbol->workspace().editor(0)->executionWindowRequested();
        return QStringLiteral("close execution, ask for it again");
    }
    return QStringLiteral("close execution");
}

QString Monkey::minimizeWindow()
{
    // Takes any window in the area, the execution window and the board editor included. Most other
    // actions find their widgets hidden after this, until bringIntoReach() restores the window.
    const QList<QMdiSubWindow*> windows = m_quimbol->frame().mdiArea()->subWindowList();
    QMdiSubWindow* window = windows[pick(int(windows.size()))];
    window->showMinimized();
    return QStringLiteral("minimize ") + MDIQuimbol::captionOf(window).left(30);
}

// Editor windows refuse to close.
QString Monkey::closeEditor()
{
    FrmSaisie* e = pickEditor();
    // The editor's Tag is its procedure number written as text, and that number is how the
    // workspace finds the window around it.
    m_quimbol->workspace().editorWindow(e->Tag().toInt())->close();
    return editorName(e) + QStringLiteral("close");
}

QString Monkey::menuItem(const char* name)
{
    auto* item = m_quimbol->frame().findChild<QAction*>(QLatin1String(name));
    item->trigger();
    return QLatin1String(name);
}

QString Monkey::windowListEntry()
{
    QMenu* menu = m_quimbol->frame().mnuFenetre();
    // The list of windows is filled when the menu is about to be shown. Emitting the signal does
    // this without opening the menu, which would wait for a choice in an event loop of its own.
    emit menu->aboutToShow();
    const QList<QAction*> items = menu->actions();
    const auto arranger = std::find_if(items.begin(), items.end(), [](const QAction* a) {
        return a->objectName() == u"mnuArranger(1)";
    });
    // The windows are listed behind the last arranging item, hence + 1. If that item is missing,
    // the search ends at the end of the list, first becomes size + 1, and the test below takes it
    // as an empty list.
    const int first = int(arranger - items.begin()) + 1;
    if (first >= items.size())
        return QStringLiteral("window list (empty)");
    QAction* item = items[first + pick(int(items.size()) - first)];
    item->trigger();
    return QStringLiteral("window ") + item->text().left(30);
}

QString Monkey::okOfDialog()
{
    const Workspace& ws = m_quimbol->workspace();
    // With both dialogs shown the first one is taken. The second is used without a test, as the
    // action's weight is 0 unless one of the two is visible.
    QWidget* dialog =
        ws.apropos() && ws.apropos()->isVisible() ? static_cast<QWidget*>(ws.apropos()) : ws.aide();
    return dialog->objectName() + QLatin1Char(' ') + press(dialog, QStringLiteral("Command1"));
}

QString Monkey::answerMessage()
{
    m_dialogs.dismiss();
    ++m_stats.messagesAnswered;
    return QStringLiteral("OK on \"") + withoutFolders(m_dialogs.messages.last()) +
           QLatin1Char('"');
}

// ---- The actions learnt later.

QString Monkey::learntAct()
{
    const StreamSwap swap(m_stream, m_learnt);
    const Workspace& ws = m_quimbol->workspace();
    FrmExec* e = exec();
    QMdiSubWindow* execWindow = ws.executionSubWindow();
    const bool execShown = e && execWindow && execWindow->isVisible();
    const bool running = execShown && e->session().runInProgress();
    const bool paused = execShown && e->session().state() == RunState::Paused;
    const bool trialsWindowShown = execShown && e->trialsWindow() && e->trialsWindow()->isVisible();
    const bool boardEditorShown = ws.boardEditorWindow() && ws.boardEditorWindow()->isVisible();
    // A pause lasts a few actions.
    const double pauseWeight = !execShown ? 0.0 : paused ? 8.0 : running ? 3.0 : 0.5;

    struct Choice {
        double weight;
        const char* label;
        std::function<QString()> act;
    };
    const Choice choices[] = {
        {6, "Annuler", [this] { return undoOrRedo(true); }},
        {3, "Rétablir", [this] { return undoOrRedo(false); }},
        {blocked() ? 0.0 : 1.0, "undo sequence", [this] { return undoSequence(); }},
        {1, "Enregistrer", [this] { return enregistrer(false); }},
        {1, "Enregistrer sous", [this] { return enregistrer(true); }},
        // Refused during a run: tried then now and then only.
        {running ? 0.5 : 1.5, "Ouvrir", [this] { return ouvrirSaved(); }},
        {running ? 0.3 : 1.0, "Ouvrir a damaged copy", [this] { return ouvrirDamaged(); }},
        // A new workspace throws the program away: rare, so that programs still grow.
        {0.2, "Nouveau", [this] { return nouveau(); }},
        {1, "Mosaïque", [this] { return menuItem("mnuArranger(1)"); }},
        {pauseWeight, "Pause", [this] { return pauseButton(); }},
        {execShown ? (paused ? 6.0 : 1.5) : 0.0, "Pas à pas", [this] { return pressStep(); }},
        // Rare, and cheap: see tryOnBoards().
        {execShown && !running ? 0.3 : 0.0, "Essayer", [this] { return tryOnBoards(); }},
        {trialsWindowShown ? 3.0 : 0.0, "result line", [this] { return chooseTrialLine(); }},
        {trialsWindowShown ? 0.7 : 0.0, "Fermer", [this] { return closeTrialsWindow(); }},
        {trialsWindowShown ? 0.8 : 0.0, "Garder ce plateau", [this] { return keepTrialBoard(); }},
        {trialsWindowShown ? 0.3 : 0.0, "Essayer sur les mêmes plateaux",
         [this] { return trySameBoards(); }},
        {boardEditorShown ? 6.0 : 0.4, "board editor", [this] { return boardEditorAct(); }},
        {0.4, "board choice", [this] { return boardChoice(); }},
    };
    std::array<double, std::size(choices)> weights{};
    std::transform(std::begin(choices), std::end(choices), weights.begin(),
                   [](const Choice& c) { return c.weight; });
    std::discrete_distribution<int> draw(weights.begin(), weights.end());
    const Choice& choice = choices[size_t(draw(m_learnt))];
    if (m_options.trace)
        qInfo().noquote() << QStringLiteral("monkey #%1 %2").arg(m_index).arg(choice.label);
    return choice.act();
}

// The exercises' menu and windows, with draws of their own.
QString Monkey::exerciseAct()
{
    const StreamSwap swap(m_stream, m_exercises);
    ExerciseDesk& desk = m_quimbol->exercises();
    // The desk may have no results window at all, which is tested before the window is asked
    // whether it is visible.
    const bool verified = desk.verification() && desk.verificationWindow()->isVisible();
    struct Choice {
        double weight;
        const char* label;
        std::function<QString()> act;
    };
    // Without an exercise, opening one is the main choice. With one open and no results shown, the
    // weights are 1, 3 and 1, so a check is made three times in five.
    const Choice choices[] = {
        {desk.exercise() ? 1.0 : 4.0, "open an exercise", [this] { return openExercise(); }},
        {desk.exercise() ? 3.0 : 0.0, "Vérifier", [this] { return verify(); }},
        {verified ? 3.0 : 0.0, "verification line", [this] { return chooseVerificationLine(); }},
        {desk.exercise() ? 1.0 : 0.0, "Indice", [this] { return menuItem("mnuIndice"); }},
    };
    std::array<double, std::size(choices)> weights{};
    std::transform(std::begin(choices), std::end(choices), weights.begin(),
                   [](const Choice& c) { return c.weight; });
    std::discrete_distribution<int> draw(weights.begin(), weights.end());
    const Choice& choice = choices[size_t(draw(m_exercises))];
    if (m_options.trace)
        qInfo().noquote() << QStringLiteral("monkey #%1 %2").arg(m_index).arg(choice.label);
    return choice.act();
}

// A shipped exercise from the menu: after the question when the workspace changed, its
// starting program; refused during a run.
QString Monkey::openExercise()
{
    ExerciseDesk& desk = m_quimbol->exercises();
    const int index = pick(int(desk.shippedIds().size()));
    // Never saved here: the monkey's own files keep to its own saves.
    m_dialogs.reply = chance(70) ? Dialogs::Answer::Non : Dialogs::Answer::Annuler;
    // The snapshot is taken after the reply has been set and before the press. The lines that
    // follow predict from it whether the question is asked and whether the exercise opens.
    const Before b = before();
    const QString id = desk.exercise() ? desk.exercise()->id : QString();
    QString what = QStringLiteral("mnuExercice(%1)").arg(index);
    const bool asks = !b.blocked && b.modified;
    const bool opens = !b.blocked && (!asks || m_dialogs.reply == Dialogs::Answer::Non);
    if (asks)
        what += QStringLiteral(", answering ") + answerName(m_dialogs.reply);
    m_quimbol->frame().findChild<QAction*>(QStringLiteral("mnuExercice(%1)").arg(index))->trigger();
    if (b.blocked && chance(50)) {
        what += QStringLiteral(", asked for while greyed");
        // The request goes past the greyed menu item, because the desk must refuse it by itself
        // during a run.
        desk.openShipped(index);
    }
    m_allowance = TreeInvariants::Allowance::Replacement;
    // The count must rise by exactly one when the workspace had changed and stay where it was
    // otherwise, so a question too many is caught as well as one forgotten.
    if (m_dialogs.questions != b.questions + (asks ? 1 : 0))
        return failed(what,
                      QStringLiteral("the question was %1").arg(asks ? "not asked" : "asked"));
    const QString now = desk.exercise() ? desk.exercise()->id : QString();
    if (opens) {
        // The file is read here a second time, apart from the desk, to have an expectation that
        // does not come from the code being tested. The workspace in it is used without a test,
        // since a shipped exercise has to be readable.
        const ExerciseReader::Result start =
            ExerciseReader::readFile(ShippedExercises::paths().at(index));
        // Its first example is the fixed board, chosen.
        WorkspaceData expected = *start.workspace;
        expected.board =
            ExerciseCheck::boardAt(*start.exercise, start.exercise->exampleBoards().first());
        expected.boardChosen = true;
        if (QString fault = replacedFault(expected); !fault.isEmpty())
            return failed(what, fault);
        if (now != desk.shippedIds().at(index) || !desk.consigne() ||
            !desk.consigneWindow()->isVisible())
            return failed(what, QStringLiteral("the exercise %1 is not open").arg(index));
        if (!m_quimbol->workspace().boards().fixedChosen())
            return failed(what, QStringLiteral("the exercise's first board is not the fixed one"));
        ++m_stats.exercises;
        return what + QStringLiteral(" \"") + desk.exercise()->title + u'"';
    }
    // Refused or cancelled, the exercise open before must still be the one open, and the changed
    // mark must not have been cleared on the way.
    if (now != id || m_quimbol->workspace().modified() != b.modified)
        return failed(what, QStringLiteral("a refused exercise changed the workspace"));
    return what + QStringLiteral(", refused");
}

// "Vérifier": one line a board after the count, refused during a run; never a change to
// the program or the board.
QString Monkey::verify()
{
    ExerciseDesk& desk = m_quimbol->exercises();
    const Before b = before();
    const FrmExec* e = exec();
    const std::optional<FixedBoard> board =
        e ? std::optional<FixedBoard>(e->currentBoard()) : std::nullopt;
    const CheckResult earlier = desk.verification() ? desk.verification()->result() : CheckResult();
    m_quimbol->frame().findChild<QAction*>(QStringLiteral("mnuVerifier"))->trigger();
    QString what = QStringLiteral("mnuVerifier");
    if (b.blocked) {
        desk.verify();
        if (desk.checking() || (desk.verification() && !(desk.verification()->result() == earlier)))
            return failed(what, QStringLiteral("a check ran during a run"));
        return what + QStringLiteral(", refused");
    }
    // A tool the exercise does not allow is told at once, no board run.
    QStringList names;
    for (const ProcedureData& procedure : b.data.procedures)
        names << procedure.name;
    const QString refusal =
        ToolCheck::firstForbidden(m_quimbol->procedures(), names, desk.teachersCopy()->allowed);
    if (!refusal.isEmpty()) {
        if (desk.checking() || blocked() || desk.verification()->result().refusal != refusal)
            return failed(what, QStringLiteral("a forbidden tool is not told before the boards"));
        ++m_stats.checks;
        return what + QStringLiteral(": ") + refusal;
    }
    if (!desk.checking() || !blocked())
        return failed(what, QStringLiteral("no check runs, or the trees are free during it"));
    // Now and then the pupil closes the results before the end: the check is given up.
    const bool cancel = chance(15);
    if (cancel) {
        what += QStringLiteral(", closed before its end");
        desk.verificationWindow()->close();
    }
    if (desk.checking()) {
        m_timer.stop();
        QEventLoop wait;
        QTimer poll;
        connect(&poll, &QTimer::timeout, &wait, [&wait, &desk] {
            if (!desk.checking())
                wait.quit();
        });
        poll.start(5);
        wait.exec();
        m_timer.start();
    }
    if (blocked())
        return failed(what, QStringLiteral("the trees stay kept still after the check"));
    if (!(m_quimbol->workspace().capture() == b.data))
        return failed(what, QStringLiteral("the check changed the program"));
    if (board && exec() && !(exec()->currentBoard() == *board))
        return failed(what, QStringLiteral("the check changed the board"));
    if (cancel)
        return what;
    const CheckResult& result = desk.verification()->result();
    what += QStringLiteral(": ") + result.summary();
    if (result.boards.size() != desk.teachersCopy()->boardCount())
        return failed(what, QStringLiteral("not one line a board"));
    ++m_stats.checks;
    return what;
}

// A board's line draws that board in the execution window, ready to run; refused during a
// run.
QString Monkey::chooseVerificationLine()
{
    ExerciseDesk& desk = m_quimbol->exercises();
    QListWidget* list = desk.verification()->list();
    if (list->count() == 0)
        return QStringLiteral("verification line (none)");
    const int row = pick(list->count());
    const bool blocked = before().blocked;
    QListWidgetItem* item = list->item(row);
    QString what =
        QStringLiteral("verification line %1 \"%2\"").arg(row).arg(item->text().left(60));
    list->scrollToItem(item);
    const std::optional<FixedBoard> shown =
        exec() ? std::optional(exec()->currentBoard()) : std::nullopt;
    // Where the boards' lines start as the pupil clicks: drawing a board may grey or free
    // the lines, and so add or take away their heading.
    const CheckResult result = desk.verification()->result();
    const int first = list->count() - int(result.boards.size());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    // The copy the lines were judged against: its random boards are that check's own.
    const Exercise* checked = desk.checkedExercise();
    if (blocked || row < first || !checked)
        return what;
    const BoardCheck& board = result.boards[row - first];
    // A hidden board is never drawn.
    if (board.hidden) {
        if (shown && !(exec()->currentBoard() == *shown))
            return failed(what, QStringLiteral("a hidden board was drawn"));
        return what;
    }
    const FixedBoard expected = ExerciseCheck::boardAt(*checked, board.board);
    if (!exec() || !(exec()->currentBoard() == expected) ||
        exec()->session().state() != RunState::Ready)
        // What was found instead, for whoever replays it.
        return failed(what, QStringLiteral("the board of that line is not drawn, ready (%1)")
                                .arg(!exec() ? QStringLiteral("no execution window")
                                             : QStringLiteral("state %1, %2 board, frozen %3")
                                                   .arg(int(exec()->session().state()))
                                                   .arg(exec()->currentBoard() == expected
                                                            ? QStringLiteral("its")
                                                            : QStringLiteral("another"))
                                                   .arg(m_quimbol->workspace().frozen())));
    return what;
}

// The other windows, with draws of their own.
QString Monkey::windowsAct()
{
    const StreamSwap swap(m_stream, m_windows);
    const Workspace& ws = m_quimbol->workspace();
    const bool exercise = m_quimbol->exercises().exercise() != nullptr;
    const bool boardEditorShown = ws.boardEditorWindow() && ws.boardEditorWindow()->isVisible();
    struct Choice {
        double weight;
        const char* label;
        std::function<QString()> act;
    };
    const Choice choices[] = {
        {exercise ? 4.0 : 0.0, "greyed tool", [this] { return pressGreyed(); }},
        {boardEditorShown ? 2.0 : 0.0, "close the board editor",
         [this] { return closeBoardEditor(); }},
        {1.0, "exercise window", [this] { return exerciseWindow(); }},
        {exercise ? 1.0 : 0.0, "class check", [this] { return classWindow(false); }},
        {0.5, "term's table", [this] { return classWindow(true); }},
        {1.0, "PDF", [this] { return exportPdf(); }},
    };
    std::array<double, std::size(choices)> weights{};
    std::transform(std::begin(choices), std::end(choices), weights.begin(),
                   [](const Choice& c) { return c.weight; });
    std::discrete_distribution<int> draw(weights.begin(), weights.end());
    const Choice& choice = choices[size_t(draw(m_windows))];
    if (m_options.trace)
        qInfo().noquote() << QStringLiteral("monkey #%1 %2").arg(m_index).arg(choice.label);
    ++m_stats.windows;
    return choice.act();
}

QString Monkey::unchangedFault(const QString& what, const WorkspaceData& data, bool modified)
{
    if (!(m_quimbol->workspace().capture() == data))
        return failed(what, QStringLiteral("the program or the board changed"));
    if (m_quimbol->workspace().modified() != modified)
        return failed(what, QStringLiteral("the workspace's unsaved mark changed"));
    return what;
}

// A tool the exercise greys, pressed all the same: nothing happens.
QString Monkey::pressGreyed()
{
    const QString refused = refusedTip;
    QList<QAbstractButton*> greyed;
    for (int n = 0; n < m_quimbol->procedures().count(); ++n)
        if (FrmSaisie* editor = m_quimbol->workspace().editor(n))
            for (QAbstractButton* button : editor->findChildren<QAbstractButton*>())
                if (!button->isEnabled() && button->toolTip() == refused && reachable(button))
                    greyed << button;
    if (greyed.isEmpty())
        return QStringLiteral("greyed tool (none)");
    QAbstractButton* button = greyed.at(pick(int(greyed.size())));
    const QString what = QStringLiteral("greyed %1 pressed").arg(button->objectName());
    const Before b = before();
    QTest::mouseClick(button, Qt::LeftButton);
    return unchangedFault(what, b.data, b.modified);
}

QString Monkey::closeBoardEditor()
{
    QMdiSubWindow* window = m_quimbol->workspace().boardEditorWindow();
    if (!window)
        return QStringLiteral("board editor (none)");
    const Before b = before();
    window->close();
    const QString what = QStringLiteral("board editor closed");
    if (window->isVisible())
        return failed(what, QStringLiteral("the board editor stays"));
    return unchangedFault(what, b.data, b.modified);
}

// "Nouvel exercice…" opens the teacher's window; the next time it is closed.
QString Monkey::exerciseWindow()
{
    ExerciseWindow* window = m_quimbol->authoring().window();
    const Before b = before();
    if (window && window->isVisible()) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
            sub->close();
        return unchangedFault(QStringLiteral("exercise window closed"), b.data, b.modified);
    }
    QAction* item = m_quimbol->frame().findChild<QAction*>(QStringLiteral("mnuNouvelExercice"));
    item->trigger();
    const QString what = QStringLiteral("mnuNouvelExercice");
    window = m_quimbol->authoring().window();
    if (item->isEnabled() && !(window && window->isVisible()))
        return failed(what, QStringLiteral("no exercise window"));
    return unchangedFault(what, b.data, b.modified);
}

// A class of two pupils, checked against the open exercise or for the term's table; the
// table shows one row a file, the window is closed after.
QString Monkey::classWindow(bool bilan)
{
    ClassChecking& classes = m_quimbol->classChecking();
    const QString folder = m_dialogs.folder;
    if (!QFileInfo::exists(folder)) {
        QDir().mkpath(folder);
        const ExerciseReader::Result first =
            ExerciseReader::readFile(ShippedExercises::paths().at(0));
        WorkspaceData passes = *first.workspace;
        ProcedureData& main = passes.procedures.front();
        const QString avancer = Words::actions[size_t(Words::Action::Avancer)];
        for (int i = 3; i >= 1; --i)
            main.nodes.insert(1, NodeData{QStringLiteral("A%1").arg(i), avancer, 1});
        main.nbActions = 3;
        const Exercise handed = first.exercise->pupilCopy();
        ExerciseWriter::save(QDir(folder).filePath("alice.quimbol"), passes, &handed);
        ExerciseWriter::save(QDir(folder).filePath("bob.quimbol"), *first.workspace, &handed);
    }
    const Before b = before();
    classes.chooseExercises = [](const QStringList& offered) { return offered.mid(0, 2); };
    QString what = bilan ? QStringLiteral("mnuBilanClasse") : QStringLiteral("mnuVerifierClasse");
    m_quimbol->frame().findChild<QAction*>(what)->trigger();
    if (classes.checking()) {
        m_timer.stop();
        QEventLoop wait;
        QTimer poll;
        connect(&poll, &QTimer::timeout, &wait, [&wait, &classes] {
            if (!classes.checking())
                wait.quit();
        });
        poll.start(5);
        wait.exec();
        m_timer.start();
    }
    QWidget* shown = bilan ? static_cast<QWidget*>(classes.bilanWindow())
                           : static_cast<QWidget*>(classes.window());
    if (!bilan && shown && shown->isVisible()) {
        const auto* table = shown->findChild<QAbstractItemView*>();
        if (table && table->model() && table->model()->rowCount() < 2)
            return failed(what, QStringLiteral("a pupil's file has no row"));
    }
    if (shown)
        if (auto* sub = qobject_cast<QMdiSubWindow*>(shown->parentWidget()))
            sub->close();
    return unchangedFault(what, b.data, b.modified);
}

QString Monkey::exportPdf()
{
    const QString path = m_dialogs.documentPath;
    QFile::remove(path);
    const Before b = before();
    m_quimbol->frame().findChild<QAction*>(QStringLiteral("mnuExporterPdf"))->trigger();
    const QString what = QStringLiteral("mnuExporterPdf");
    if (m_dialogs.messages.size() == b.messages && QFileInfo(path).size() <= 0)
        return failed(what, QStringLiteral("no PDF and no message"));
    return unchangedFault(what, b.data, b.modified);
}

QString Monkey::failed(const QString& what, const QString& fault)
{
    // Keeps the first fault and returns the description unchanged, so an action can end with
    // "return failed(...)". An empty fault records nothing, which allows the result of a check to
    // be passed straight in: when the check found nothing, the action simply ends well.
    if (m_actionFault.isEmpty())
        m_actionFault = fault;
    return what;
}

bool Monkey::holdsLoop() const
{
    const Procedures& procedures = m_quimbol->procedures();
    // Looks through all the trees, also procedures that are not called. A loop that would not be
    // reached thus counts too, which costs a cancelled trial and not a long wait.
    for (int p = 0; p < procedures.count(); ++p) {
        const ProgramTree& tree = *procedures.tree(p);
        for (int i = 1; i <= tree.Count(); ++i)
            if (kindOf(*tree.Item(i)) == NodeKind::Tq)
                return true;
    }
    return false;
}

// Through the menu, on the active editor's history. During a run the items are greyed;
// now and then the request is made anyway, as a shortcut might, and must be refused.
QString Monkey::undoOrRedo(bool undo)
{
    ++m_stats.undos;
    // Tells the general checks that the trees may have changed by a step of history and not by a
    // new edit.
    m_allowance = TreeInvariants::Allowance::History;
    Workspace& ws = m_quimbol->workspace();
    MDIQuimbol& frame = m_quimbol->frame();
    QString what;
    if (chance(30)) {
        // The learner clicks an editor's window first.
        FrmSaisie* e = pickEditor();
        QMdiSubWindow* window = ws.editorWindow(e->Tag().toInt());
        if (window->isMinimized())
            window->showNormal();
        // Makes the chosen editor's history the one that the menu uses. In the other 70 cases
        // whatever is in front stays there, the board editor included.
        frame.mdiArea()->setActiveSubWindow(window);
        what = editorName(e) + QStringLiteral("brought to the front, ");
    }
    QAction* item = frame.findChild<QAction*>(undo ? QStringLiteral("mnuAnnuler")
                                                   : QStringLiteral("mnuRetablir"));
    what += item->text();
    FrmSaisie* active = ws.activeEditor();
    const bool running = blocked();
    const WorkspaceData before = ws.capture();
    const int index = active ? active->undoStack().index() : 0;
    // With the board editor in front, the menu steps through its history.
    const QMdiSubWindow* front = frame.mdiArea()->activeSubWindow();
    const BoardEditor* boards =
        !active && front ? qobject_cast<const BoardEditor*>(front->widget()) : nullptr;
    const QUndoStack* history = active   ? &active->undoStack()
                                : boards ? &boards->undoStack()
                                         : nullptr;
    // Worked out before the press, since afterwards the history already stands elsewhere. With
    // neither kind of editor in front there is no history, and the request must do nothing.
    const bool can = history && (undo ? history->canUndo() : history->canRedo());
    if (running && chance(50)) {
        what += QStringLiteral(" asked for while greyed");
        if (undo)
            emit frame.undoRequested();
        else
            emit frame.redoRequested();
    } else {
        item->trigger();
    }
    if (active)
        what += QStringLiteral(" in ") + editorName(active);
    const WorkspaceData after = ws.capture();
    // A refused request may leave no trace at all, and the data before and after are compared
    // whole.
    if (running || !can) {
        if (!(after == before))
            return failed(what, QStringLiteral("%1 with %2 changed the workspace: %3")
                                    .arg(undo ? "an undo" : "a redo")
                                    .arg(running ? "a run in progress" : "nothing to step through")
                                    .arg(MonkeyFiles::firstDifference(after, before)));
        return what;
    }
    // The two kinds of history must not mix: stepping through the board's leaves all the
    // procedures alone, and the workspace must follow the board that the editor now shows.
    if (boards) {
        if (!(after.procedures == before.procedures))
            return failed(what, QStringLiteral("the board's history changed the program"));
        if (after.board != boards->board())
            return failed(what, QStringLiteral("the workspace keeps another board than the "
                                               "board editor shows"));
        return what;
    }
    // One press is one step. From index 5 an undo must lead to 4 and a redo to 6; a press that
    // undid two steps could still give a plausible tree, but not this index.
    const int expected = index + (undo ? -1 : 1);
    if (active->undoStack().index() != expected)
        return failed(what, QStringLiteral("the history stands at %1 instead of %2")
                                .arg(active->undoStack().index())
                                .arg(expected));
    const int numero = active->Tag().toInt();
    // An editor's history belongs to its own procedure, so all the others must be equal to what
    // they were. The active one may differ and is left out.
    for (qsizetype p = 0; p < after.procedures.size(); ++p)
        if (p != numero && !(after.procedures[p] == before.procedures[p]))
            return failed(what, QStringLiteral("procedure %1 changed with the history of "
                                               "procedure %2")
                                    .arg(p)
                                    .arg(numero));
    if (!active->tree().SelectedItem())
        return failed(what, QStringLiteral("nothing is selected after it"));
    return what;
}

// N edits in one editor, N undos back to the tree before them, N redos to the tree after
// them, each step compared with the tree it must give.
QString Monkey::undoSequence()
{
    ++m_stats.sequences;
    Workspace& ws = m_quimbol->workspace();
    MDIQuimbol& frame = m_quimbol->frame();
    FrmSaisie* e = pickEditor();
    QMdiSubWindow* window = ws.editorWindow(e->Tag().toInt());
    QString what = editorName(e) + QStringLiteral("undo sequence:");
    // Brings the editor to the front and answers whether the menu now steps through its history.
    // It is used twice, because the edits in between could have moved the front elsewhere.
    const auto activate = [&] {
        if (window->isMinimized())
            window->showNormal();
        frame.mdiArea()->setActiveSubWindow(window);
        return ws.activeEditor() == e;
    };
    if (!activate())
        return failed(what, QStringLiteral("brought to the front, its history is not the one "
                                           "the menu steps through"));
    QUndoStack& stack = e->undoStack();
    const int edits = 1 + pick(8);
    // When a stack is at its limit, a push throws away the oldest step. The undos could then not
    // get back to the first state and the indexes would no longer fit, so the sequence is given up
    // before it starts.
    if (stack.count() + edits >= stack.undoLimit())
        return what + QStringLiteral(" (history full)");
    const int start = stack.index();
    // The first entry is the tree before all the edits, and one more is added after each edit that
    // changed it. Entry k is thus the tree after the k-th step of history, not after the k-th
    // press.
    std::vector<QList<NodeData>> states{nodesOf(e)};
    Procedures& procedures = m_quimbol->procedures();
    auto checkTrees = [&](TreeInvariants::Allowance allowance) {
        return m_invariants.check(procedures, ws, allowance);
    };

    // From here on the ordinary actions use this editor. It must be reset on each way out of the
    // loop, or the rest of the walk would stay in one editor.
    m_forcedEditor = e;
    for (int i = 0; i < edits; ++i) {
        const int index = stack.index();
        const QString edit = drawEdit();
        what += QStringLiteral(" [") + edit.left(60) + QLatin1Char(']');
        QList<NodeData> now = nodesOf(e);
        // A step is expected exactly when the nodes differ. A press without effect must not push
        // an empty step, and a press with an effect must not push two. After a push, index and
        // count are equal, since the steps that could have been redone are gone.
        const bool changed = now != states.back();
        // A step pushed drops the steps undone before it.
        if (stack.index() != index + (changed ? 1 : 0) ||
            (changed && stack.count() != stack.index())) {
            m_forcedEditor = nullptr;
            return failed(what, QStringLiteral("a press that %1 the tree left the history at "
                                               "%2 of %3 steps, from %4")
                                    .arg(changed ? "changed" : "left")
                                    .arg(stack.index())
                                    .arg(stack.count())
                                    .arg(index));
        }
        if (changed)
            states.push_back(std::move(now));
        if (QString fault = checkTrees(TreeInvariants::Allowance::Edit); !fault.isEmpty()) {
            m_forcedEditor = nullptr;
            return failed(what, fault);
        }
    }
    m_forcedEditor = nullptr;

    // Can be less than the number of edits, as selecting, changing the mode or pressing a greyed
    // button makes no step. With 0 the two loops below do nothing.
    const int steps = int(states.size()) - 1;
    what += QStringLiteral(", %1 undone and redone").arg(steps);
    if (steps > 0 && !activate())
        return failed(what, QStringLiteral("the edits took the menu's history elsewhere"));
    QAction* annuler = frame.findChild<QAction*>(QStringLiteral("mnuAnnuler"));
    QAction* retablir = frame.findChild<QAction*>(QStringLiteral("mnuRetablir"));
    for (int j = 1; j <= steps; ++j) {
        annuler->trigger();
        // With 3 steps, undo 1 must give entry 2, undo 2 entry 1 and undo 3 entry 0, the tree from
        // before the first edit.
        if (nodesOf(e) != states[size_t(steps - j)])
            return failed(what, QStringLiteral("undo %1 of %2 gave another tree than before "
                                               "the edit it undoes")
                                    .arg(j)
                                    .arg(steps));
        if (QString fault = checkTrees(TreeInvariants::Allowance::History); !fault.isEmpty())
            return failed(what, fault);
    }
    if (stack.index() != start)
        return failed(what, QStringLiteral("the history stands at %1 after the undos, not %2")
                                .arg(stack.index())
                                .arg(start));
    for (int j = 1; j <= steps; ++j) {
        retablir->trigger();
        // Forwards the numbers agree: redo j gives entry j, and the last one ends on the tree the
        // edits had produced.
        if (nodesOf(e) != states[size_t(j)])
            return failed(what, QStringLiteral("redo %1 of %2 gave another tree than the edit "
                                               "it redoes")
                                    .arg(j)
                                    .arg(steps));
        if (QString fault = checkTrees(TreeInvariants::Allowance::History); !fault.isEmpty())
            return failed(what, fault);
    }
    // Set at the end, since step() checks the trees once more with this allowance and the last
    // things done were steps of history.
    m_allowance = TreeInvariants::Allowance::History;
    return what;
}

// One press of those that edit, in the editor pickEditor() gives.
QString Monkey::drawEdit()
{
    const bool main = pickEditor() == m_quimbol->workspace().editor(0);
    const bool calls = main && m_quimbol->workspace().NbProcedures() > 0;
    // The shares are 6 for an action, 2 for a control, 2 for deleting, 3 for selecting, and 2 each
    // for mode, condition and list, 19 in all. A call adds 3 and is possible only from the main
    // program with a procedure to call, so without one the last return is not reached.
    const int roll = pick(calls ? 22 : 19);
    if (roll < 6)
        return actionButton();
    if (roll < 8)
        return controlButton();
    if (roll < 10)
        return supprimer();
    if (roll < 13)
        return selectNode();
    if (roll < 15)
        return placementMode();
    if (roll < 17)
        return conditionBox();
    if (roll < 19)
        return typeInList();
    return callButton();
}

Monkey::Before Monkey::before() const
{
    // The values must stand in the order of the structure's members, as they are matched by
    // position. The counters are kept as they are, because later checks look only at how much they
    // have grown.
    const Workspace& ws = m_quimbol->workspace();
    return {ws.capture(),
            ws.modified(),
            blocked(),
            m_quimbol->files().path(),
            m_dialogs.messages.size(),
            m_dialogs.questions,
            m_dialogs.saveDialogs};
}

QString Monkey::saveTarget(const Before& b, bool sous) const
{
    // A plain save goes to the file the workspace already has. Otherwise the dialog's name is
    // used, with the extension that the program adds, and an empty result stands for a cancelled
    // dialog.
    if (!sous && !b.path.isEmpty())
        return b.path;
    return m_dialogs.savePath.isEmpty() ? QString()
                                        : WorkspaceFiles::withExtension(m_dialogs.savePath);
}

// A save writes the workspace as it is and changes nothing in it; a failed one says so
// once and leaves the file's name as it was.
QString Monkey::savedFault(const Before& b, const QString& target, qsizetype extraMessages)
{
    const Workspace& ws = m_quimbol->workspace();
    const QString path = m_quimbol->files().path();
    const qsizetype messages = m_dialogs.messages.size() - b.messages - extraMessages;
    if (!(ws.capture() == b.data))
        return QStringLiteral("saving changed the workspace");
    if (target.isEmpty()) {
        if (messages != 0 || path != b.path || ws.modified() != b.modified)
            return QStringLiteral("a cancelled save did something");
        return {};
    }
    if (!MonkeyFiles::writable(target)) {
        if (messages != 1)
            return QStringLiteral("a failed save gave %1 messages").arg(messages);
        if (path != b.path || ws.modified() != b.modified)
            return QStringLiteral("a failed save changed the workspace's file or mark");
        return {};
    }
    if (messages != 0)
        return QStringLiteral("a save gave the message \"%1\"").arg(m_dialogs.messages.last());
    if (path != target || ws.modified())
        return QStringLiteral("after a save the workspace's file is %1 and it is %2 as changed")
            .arg(MonkeyFiles::shown(path))
            .arg(ws.modified() ? "marked" : "not marked");
    const ExerciseReader::Result read = ExerciseReader::readFile(target);
    if (!read.workspace)
        return QStringLiteral("the saved file does not open: ") + read.error;
    // The file carries the pupil's name besides the workspace.
    WorkspaceData expected = b.data;
    expected.eleve = m_quimbol->files().pupil();
    if (!(*read.workspace == expected))
        return QStringLiteral("the saved file holds another workspace: ") +
               MonkeyFiles::firstDifference(*read.workspace, expected);
    m_files.saved(target, b.data);
    ++m_stats.saves;
    return {};
}

QString Monkey::enregistrer(bool sous)
{
    // The name is drawn even when no dialog will ask for it. The number of draws then does not
    // depend on whether the workspace already has a file.
    m_dialogs.savePath = m_files.saveName([this](int n) { return pick(n); });
    const Before b = before();
    const QString target = saveTarget(b, sous);
    const bool asks = sous || b.path.isEmpty();
    QString what = QLatin1String(sous ? "mnuEnregistrerSous" : "mnuEnregistrer");
    if (asks)
        what += QStringLiteral(" as ") + MonkeyFiles::shown(m_dialogs.savePath);
    // The description may have grown to "mnuEnregistrer as ...", so the part before the first
    // space is taken back as the name of the item.
    m_quimbol->frame().findChild<QAction*>(what.section(u' ', 0, 0))->trigger();
    if (m_dialogs.saveDialogs != b.saveDialogs + (asks ? 1 : 0))
        return failed(what,
                      QStringLiteral("the save dialog was %1").arg(asks ? "not shown" : "shown"));
    return failed(what, savedFault(b, target, 0));
}

// What a replaced workspace must be: the data, every window as just built by hand (DEBUT
// selected, no history, a button per procedure), unchanged since, and a ready board.
QString Monkey::replacedFault(const WorkspaceData& expected)
{
    const Workspace& ws = m_quimbol->workspace();
    // Checks the data first and the windows after it. A workspace can hold the right data while a
    // window still shows something of the one before.
    const WorkspaceData now = ws.capture();
    if (!(now == expected))
        return QStringLiteral("the workspace is not the one expected: ") +
               MonkeyFiles::firstDifference(now, expected);
    if (ws.modified())
        return QStringLiteral("a workspace just made is marked as changed");
    FrmSaisie* main = ws.editor(0);
    for (int p = 0; p <= ws.NbProcedures(); ++p) {
        FrmSaisie* e = ws.editor(p);
        if (e->undoStack().count() != 0)
            return QStringLiteral("procedure %1 keeps a history").arg(p);
        // DEBUT is item 1, so the comparison is between pointers to the same node.
        if (e->tree().SelectedItem() != e->tree().Item(1))
            return QStringLiteral("procedure %1 has not DEBUT selected").arg(p);
        if (p > 0 && !main->findChild<QAbstractButton*>(QStringLiteral("cmdProc(%1)").arg(p)))
            return QStringLiteral("procedure %1 has no button").arg(p);
    }
    // The buttons are numbered without gaps, so one left over from a larger workspace would carry
    // the next number. With 2 procedures now and 4 before, it is number 3 that gives it away.
    if (main->findChild<QAbstractButton*>(QStringLiteral("cmdProc(%1)").arg(ws.NbProcedures() + 1)))
        return QStringLiteral("a button is left for a procedure that is gone");
    if (FrmExec* e = exec(); e && e->session().state() != RunState::Ready)
        return QStringLiteral("the execution window is not ready on a new board");
    return {};
}

// "Ouvrir…" with the open dialog giving `path`: first the question when the workspace
// changed, which may save it; then the file, which gives its workspace or one message.
QString Monkey::ouvrir(const QString& path, const QString& what)
{
    static const Dialogs::Answer replies[] = {Dialogs::Answer::Oui, Dialogs::Answer::Non,
                                              Dialogs::Answer::Non, Dialogs::Answer::Annuler};
    m_dialogs.reply = replies[pick(int(std::size(replies)))];
    m_dialogs.savePath = m_files.saveName([this](int n) { return pick(n); });
    m_dialogs.path = path;
    const Before b = before();
    QString shown = what + QStringLiteral(" ") + MonkeyFiles::shown(path);

    // Worked out before the press, from what the monkey knows of its files.
    bool proceeds = !b.blocked;
    const bool asks = proceeds && b.modified;
    QString saved;
    if (asks) {
        shown += QStringLiteral(", answering ") + answerName(m_dialogs.reply);
        if (m_dialogs.reply == Dialogs::Answer::Annuler)
            proceeds = false;
        if (m_dialogs.reply == Dialogs::Answer::Oui) {
            saved = saveTarget(b, false);
            shown += QStringLiteral(" and saving as ") + MonkeyFiles::shown(saved);
            proceeds = MonkeyFiles::writable(saved);
        }
    }
    if (!saved.isEmpty() && MonkeyFiles::writable(saved))
        m_files.saved(saved, b.data);
    const bool opens = proceeds && !path.isEmpty();
    const MonkeyFiles::Expectation expected = m_files.expectation(path);

    m_quimbol->frame().findChild<QAction*>(QStringLiteral("mnuOuvrir"))->trigger();
    if (b.blocked && chance(50)) {
        shown += QStringLiteral(", asked for while greyed");
        emit m_quimbol->frame().openRequested();
    }

    if (m_dialogs.questions != b.questions + (asks ? 1 : 0))
        return failed(shown,
                      QStringLiteral("the question was %1").arg(asks ? "not asked" : "asked"));
    const qsizetype saveMessages = !saved.isEmpty() && !MonkeyFiles::writable(saved) ? 1 : 0;
    if (MonkeyFiles::writable(saved)) {
        ++m_stats.saves;
        ExerciseReader::Result read = ExerciseReader::readFile(saved);
        // The pupil's name it carries is the file's own.
        if (read.workspace)
            read.workspace->eleve.clear();
        if (!read.workspace || !(*read.workspace == b.data))
            return failed(shown, QStringLiteral("the workspace saved before opening another "
                                                "is not in its file"));
    }
    const Workspace& ws = m_quimbol->workspace();
    const qsizetype messages = m_dialogs.messages.size() - b.messages - saveMessages;
    const WorkspaceData now = ws.capture();
    const bool unchanged = now == b.data;
    if (!opens) {
        if (!unchanged || messages != 0)
            return failed(shown, QStringLiteral("Ouvrir, refused or cancelled, changed the "
                                                "workspace or gave a message"));
        return shown;
    }
    ++m_stats.opens;
    if (expected.kind != MonkeyFiles::Expectation::Kind::Same || !m_files.isSaved(path))
        ++m_stats.damagedOpens;
    const QString message = messages > 0 ? withoutFolders(m_dialogs.messages.last()) : QString();
    if (messages == 1 && unchanged && expected.kind != MonkeyFiles::Expectation::Kind::Same)
        return shown + QStringLiteral(": \"") + message.left(80) + QLatin1Char('"');
    if (messages == 0 && expected.kind != MonkeyFiles::Expectation::Kind::Refused) {
        ++m_stats.opened;
        m_allowance = TreeInvariants::Allowance::Replacement;
        if (m_quimbol->files().path() != path)
            return failed(shown, QStringLiteral("the workspace's file is not the one opened"));
        if (expected.kind == MonkeyFiles::Expectation::Kind::Same)
            return failed(shown, replacedFault(expected.data));
        const int differences = MonkeyFiles::differences(now, expected.data);
        if (differences > 1)
            return failed(shown, QStringLiteral("a flipped byte changed %1 fields, first %2")
                                     .arg(differences)
                                     .arg(MonkeyFiles::firstDifference(now, expected.data)));
        return failed(shown + QStringLiteral(" (opened, %1 field changed)").arg(differences),
                      replacedFault(now));
    }
    return failed(shown, QStringLiteral("opening gave %1 messages (last \"%2\") and %3 the "
                                        "workspace (%4)")
                             .arg(messages)
                             .arg(message.left(80))
                             .arg(unchanged ? "kept" : "changed")
                             .arg(MonkeyFiles::firstDifference(now, b.data)));
}

QString Monkey::ouvrirSaved()
{
    return ouvrir(m_files.openName([this](int n) { return pick(n); }), QStringLiteral("mnuOuvrir"));
}

QString Monkey::ouvrirDamaged()
{
    QString how;
    // The copy is made from the present workspace, so it grows with the program. An empty path
    // means that the file could not be written, which is a fault of the surroundings and must not
    // pass for a refused file.
    const QString path = m_files.damagedCopy(
        m_quimbol->workspace().capture(), [this](int n) { return pick(n); }, &how);
    if (path.isEmpty())
        return failed(QStringLiteral("damaged copy"), QStringLiteral("no damaged copy written"));
    return ouvrir(path, QStringLiteral("mnuOuvrir a copy with ") + how + QLatin1Char(','));
}

// "Nouveau": after the question when the workspace changed, the start-up workspace.
QString Monkey::nouveau()
{
    static const Dialogs::Answer replies[] = {Dialogs::Answer::Oui, Dialogs::Answer::Non,
                                              Dialogs::Answer::Non, Dialogs::Answer::Annuler};
    m_dialogs.reply = replies[pick(int(std::size(replies)))];
    m_dialogs.savePath = m_files.saveName([this](int n) { return pick(n); });
    const Before b = before();
    QString what = QStringLiteral("mnuNouveau");
    bool proceeds = !b.blocked;
    const bool asks = proceeds && b.modified;
    QString saved;
    if (asks) {
        what += QStringLiteral(", answering ") + answerName(m_dialogs.reply);
        if (m_dialogs.reply == Dialogs::Answer::Annuler)
            proceeds = false;
        if (m_dialogs.reply == Dialogs::Answer::Oui) {
            saved = saveTarget(b, false);
            what += QStringLiteral(" and saving as ") + MonkeyFiles::shown(saved);
            proceeds = MonkeyFiles::writable(saved);
        }
    }
    m_quimbol->frame().findChild<QAction*>(QStringLiteral("mnuNouveau"))->trigger();
    if (b.blocked && chance(50)) {
        what += QStringLiteral(", asked for while greyed");
        emit m_quimbol->frame().newRequested();
    }
    if (m_dialogs.questions != b.questions + (asks ? 1 : 0))
        return failed(what,
                      QStringLiteral("the question was %1").arg(asks ? "not asked" : "asked"));
    const qsizetype messages = m_dialogs.messages.size() - b.messages;
    const qsizetype saveMessages = !saved.isEmpty() && !MonkeyFiles::writable(saved) ? 1 : 0;
    if (messages != saveMessages)
        return failed(what, QStringLiteral("it gave %1 messages").arg(messages));
    if (MonkeyFiles::writable(saved)) {
        ++m_stats.saves;
        ExerciseReader::Result read = ExerciseReader::readFile(saved);
        // The pupil's name it carries is the file's own.
        if (read.workspace)
            read.workspace->eleve.clear();
        if (!read.workspace || !(*read.workspace == b.data))
            return failed(what, QStringLiteral("the workspace saved first is not in its file"));
        m_files.saved(saved, b.data);
    }
    if (!proceeds) {
        if (!(m_quimbol->workspace().capture() == b.data))
            return failed(what, QStringLiteral("refused or cancelled, it changed the workspace"));
        return what;
    }
    ++m_stats.nouveaux;
    m_allowance = TreeInvariants::Allowance::Replacement;
    if (!m_quimbol->files().path().isEmpty())
        return failed(what, QStringLiteral("a new workspace keeps a file"));
    return failed(what, replacedFault(startUpWorkspace()));
}

QString Monkey::pauseButton()
{
    ++m_stats.pauses;
    // One button both pauses and continues. When this press ends a pause, step() sees it from the
    // state before and after and calls letGo(), so nothing is needed here.
    return press(exec(), QStringLiteral("CmdPause"));
}

// From ready it starts a run held at its first visit, which must walk from an event of
// its own as "Executer" does; while paused it lets one visit happen.
QString Monkey::pressStep()
{
    ++m_stats.pauses;
    FrmExec* e = exec();
    auto* pas = e->findChild<QPushButton*>(QStringLiteral("CmdPas"));
    // Taken before the press, since the click is only queued: when step() compares the states, the
    // run is still paused and it would not notice the release. This is why letGo() is called here
    // and not left to step().
    const bool letsGo =
        e->session().state() == RunState::Paused && reachable(pas) && pas->isEnabled();
    const QString what = pressLater(pas, QStringLiteral("CmdPas"));
    if (letsGo)
        letGo();
    return what;
}

void Monkey::letGo()
{
    // From now on step() needs quota even though the state is still a pause, and there is none.
    // The next visit draws a new quota and clears the mark, so the monkey holds still exactly
    // until that visit.
    m_released = true;
    m_quota = 0;
}

// "Essayer sur 100 plateaux" runs up to 100 boards of 100,000 visits each on other
// threads: seconds under the sanitizers when the program never ends. So a workspace that
// holds a loop has its trial cancelled at once ("Annuler"), which gives the same
// cancelled result whatever the clock; one without a loop ends within a few hundred
// visits a board and is let finish. Meanwhile the learner presses what it may, and the
// trees must stay as they are. The monkey waits for the end before it goes on, so that a
// seed replays the same walk.
QString Monkey::tryOnBoards()
{
    FrmExec* e = exec();
    auto* button = e->findChild<QPushButton*>(QStringLiteral("CmdEssayer"));
    if (!reachable(button))
        return QStringLiteral("CmdEssayer") + (bringIntoReach(button)
                                                   ? QStringLiteral(" brought into reach")
                                                   : QStringLiteral(" (hidden)"));
    if (!button->isEnabled())
        return QStringLiteral("CmdEssayer (disabled)");
    ++m_stats.trials;
    const Workspace& ws = m_quimbol->workspace();
    const WorkspaceData before = ws.capture();
    const bool loops = holdsLoop();
    const bool trialsWindowShown = e->trialsWindow() && e->trialsWindow()->isVisible();
    button->click();
    QString what = QStringLiteral("CmdEssayer");
    QPointer<QProgressDialog> progress =
        e->findChild<QProgressDialog*>(QStringLiteral("ProgressEssais"));
    if (!progress)
        return failed(what, QStringLiteral("no boards are being tried"));
    auto on = [e](const char* name) {
        return e->findChild<QPushButton*>(QLatin1String(name))->isEnabled();
    };
    if (!blocked() || on("CmdExec") || on("CmdRecommencer") || on("CmdPas") || on("CmdEssayer"))
        return failed(what, QStringLiteral("while boards are tried, the trees are %1 and "
                                           "Executer %2, Recommencer %3, Pas à pas %4, Essayer %5")
                                .arg(blocked() ? "kept still" : "free")
                                .arg(on("CmdExec"))
                                .arg(on("CmdRecommencer"))
                                .arg(on("CmdPas"))
                                .arg(on("CmdEssayer")));
    // Whether the boards are still being tried during those actions depends on the machine's
    // speed: a replayable learner waits for their end instead.
    const int drawnMeanwhile = pick(4);
    const int meanwhile = m_options.replayable ? 0 : drawnMeanwhile;
    for (int i = 0; i < meanwhile && m_actionFault.isEmpty(); ++i) {
        what += QStringLiteral("; ") + duringTrials().left(80);
        if (!(ws.capture() == before))
            return failed(what, QStringLiteral("the workspace changed while boards were tried: ") +
                                    MonkeyFiles::firstDifference(ws.capture(), before));
        if (QString fault = m_invariants.check(m_quimbol->procedures(), ws); !fault.isEmpty())
            return failed(what, fault);
    }
    // Whether the boards are still being tried by now depends on the machine's speed: a
    // replayable learner gives up only a trial that cannot end soon, so that a slow build
    // takes the same path as a fast one.
    const bool drawnCancel = chance(20);
    const bool cancel = loops || (drawnCancel && !m_options.replayable);
    // The trial goes on while its window's session runs boards; the window may have gone.
    const QPointer<FrmExec> tried = e;
    const auto trying = [tried] { return tried && tried->session().boardsInProgress(); };
    if (cancel && trying() && !cancelTrial(e, what))
        return what;
    awaitTrial(tried);
    FrmExec* now = exec();
    if (!now)
        return what;
    TrialsWindow* window = now->trialsWindow();
    if (cancel) {
        // A cancelled trial shows nothing, and whatever it had shown before stays as it was.
        if (window && window->isVisible() != trialsWindowShown)
            return failed(what, QStringLiteral("a cancelled trial showed a result"));
        return what;
    }
    if (!window || !window->isVisible())
        return failed(what, QStringLiteral("no result is shown"));
    const TrialResult& result = window->result();
    const int fin = result.count(TrialResult::Fin), bump = result.count(TrialResult::Bump),
              cap = result.count(TrialResult::Cap);
    what += QStringLiteral(": %1 at FIN, %2 bumps, %3 endless").arg(fin).arg(bump).arg(cap);
    const auto* list = window->findChild<QListWidget*>(QStringLiteral("LstResultats"));
    const bool inExercise = m_quimbol->exercises().exercise() != nullptr;
    // The counts, then one line a board that did not end at FIN in front of the chest; in
    // an exercise, what is said first, and one line a board whose goal failed.
    const int failing = result.judged
                            ? int(result.goalFailures.size())
                            : result.settings.boards - result.count(TrialResult::FinTresor);
    if (fin + bump + cap != result.settings.boards || result.count(TrialResult::FinTresor) > fin ||
        int(result.failing.size()) != failing ||
        list->count() != window->headingLines() + int(result.heading.size()) +
                             TrialResult::lineCount + failing ||
        // Judged only in an exercise, which always says first which boards these are (open
        // boards that cannot tell its goal are not judged).
        (result.judged && !inExercise) || inExercise == result.heading.isEmpty())
        return failed(what, QStringLiteral("the result does not add up"));
    // Without a loop every run ends.
    if (cap != 0)
        return failed(what, QStringLiteral("a program without a loop ran endless"));
    return what;
}

bool Monkey::cancelTrial(FrmExec* e, QString& what)
{
    const auto* progress = e->findChild<QProgressDialog*>(QStringLiteral("ProgressEssais"));
    // The dialog's own button: its cancel() slot would only close the dialog.
    auto* annuler = progress ? progress->findChild<QPushButton*>() : nullptr;
    what += QStringLiteral("; ") + (annuler ? annuler->text() : QStringLiteral("(no Annuler)"));
    if (!annuler) {
        failed(what, QStringLiteral("the progress has no Annuler"));
        return false;
    }
    annuler->click();
    return true;
}

void Monkey::awaitTrial(FrmExec* e)
{
    const QPointer<FrmExec> tried = e;
    const auto trying = [tried] { return tried && tried->session().boardsInProgress(); };
    if (!trying())
        return;
    m_timer.stop();
    QEventLoop wait;
    connect(&tried->session(), &RunSession::stateChanged, &wait, [&wait, trying] {
        if (!trying())
            wait.quit();
    });
    connect(tried, &QObject::destroyed, &wait, &QEventLoop::quit);
    wait.exec();
    m_timer.start();
}

// "Essayer sur les mêmes plateaux": the learner goes on while the boards are tried, the
// editors greyed. Whether they still are by the next action depends on the machine's
// speed, so a replayable learner gives up a trial that cannot end soon and waits for the
// end of any other, as with "Essayer sur 100 plateaux".
QString Monkey::trySameBoards()
{
    FrmExec* e = exec();
    QString what = press(e->trialsWindow(), QStringLiteral("CmdMemesPlateaux"));
    if (!m_options.replayable || !e->session().boardsInProgress())
        return what;
    if (holdsLoop() && !cancelTrial(e, what))
        return what;
    awaitTrial(e);
    return what;
}

// What a learner presses while the boards are tried: each must change nothing.
QString Monkey::duringTrials()
{
    MDIQuimbol& frame = m_quimbol->frame();
    // Seven equal cases, the last one being the default. A call needs a procedure to exist, so the
    // placement mode takes its place when there is none.
    switch (pick(7)) {
    case 0:
        return actionButton();
    case 1:
        return controlButton();
    case 2:
        return supprimer();
    case 3:
        return m_quimbol->workspace().NbProcedures() > 0 ? callButton() : placementMode();
    case 4:
        frame.findChild<QAction*>(QStringLiteral("mnuAnnuler"))->trigger();
        // The greyed item and both requests behind it are tried, as the refusal must not rest on
        // the item alone.
        emit frame.undoRequested();
        emit frame.redoRequested();
        return QStringLiteral("Annuler and Rétablir asked for");
    case 5:
        // Set in case the question is asked after all: the answer would not save, so no file of
        // the monkey's would change behind its back. The path gives the open request something to
        // open if it were wrongly let through.
        m_dialogs.reply = Dialogs::Answer::Non;
        m_dialogs.path = m_files.openName([this](int n) { return pick(n); });
        emit frame.newRequested();
        emit frame.openRequested();
        return QStringLiteral("Nouveau and Ouvrir asked for");
    default:
        // The window closes once the boards are given up; the editors come back.
        if (++m_closesDuringTrials % 2 == 0)
            return closeExecution() + QStringLiteral(" while boards are tried");
        return QStringLiteral("CmdExec ") + press(exec(), QStringLiteral("CmdExec"));
    }
}

// A line of the result replays its first board, ready to run; refused during a run.
QString Monkey::chooseTrialLine()
{
    FrmExec* e = exec();
    TrialsWindow* window = e->trialsWindow();
    auto* list = window->findChild<QListWidget*>(QStringLiteral("LstResultats"));
    if (list->count() == 0)
        return QStringLiteral("result line (none)");
    const int row = pick(list->count());
    const RunState state = e->session().state();
    const bool replays =
        !blocked() && window->result().seedOfLine(row - window->headingLines()).has_value();
    QListWidgetItem* item = list->item(row);
    QString what = QStringLiteral("result line %1 \"%2\"").arg(row).arg(item->text());
    list->scrollToItem(item);
    if (chance(50)) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(item).center());
        what += QStringLiteral(" clicked");
    } else {
        list->setCurrentRow(row);
        QTest::keyClick(list, Qt::Key_Return);
        what += QStringLiteral(" chosen with Return");
    }
    const RunState expected = replays ? RunState::Ready : state;
    if (!exec() || exec()->session().state() != expected)
        return failed(what, QStringLiteral("the execution window is in state %1, not %2")
                                .arg(exec() ? int(exec()->session().state()) : -1)
                                .arg(int(expected)));
    return what;
}

QString Monkey::closeTrialsWindow()
{
    // The pointer is kept across the press, because the window is hidden and not deleted by
    // closing: the check asks the same window whether it can still be seen.
    TrialsWindow* window = exec()->trialsWindow();
    press(window, QStringLiteral("CmdFermer"));
    if (window->isVisible())
        return failed(QStringLiteral("CmdFermer"), QStringLiteral("the result window stays"));
    return QStringLiteral("CmdFermer");
}

// ---- Signals from the system.

bool Monkey::startProgram()
{
    m_quimbol = std::make_unique<Quimbol>(m_dialogs, m_random, m_state.path());
    m_quitting = false;
    connect(&m_quimbol->frame(), &MDIQuimbol::quitting, this, [this] { m_quitting = true; });
    // "Récupérer le travail ?", when a program ended by the system left its work.
    m_dialogs.reply = Dialogs::Answer::Oui;
    const bool started = m_quimbol->startUp(QString());
    m_lastData = m_quimbol->workspace().capture();
    return started;
}

void Monkey::clearQuit()
{
    // The program's end asked every event loop of the thread to end, and in Qt 6 each new
    // one then ends at once until the application's own loop runs again: a short one,
    // ended as soon as it starts, as the program's next start would run it.
    QMetaObject::invokeMethod(
        qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    QCoreApplication::exec();
    m_quitting = false;
}

// As the system sends it: to the whole process, which hands it to this thread, so that it
// is taken at once and a seed replays the same walk.
QString Monkey::sendSignal()
{
    const StreamSwap swap(m_stream, m_signals);
    const FrmExec* e = exec();
    const bool running = e && e->session().runInProgress();
    const bool paused = running && e->session().state() == RunState::Paused;
    if (!m_dialogs.messageOpen() && !blocked() && m_quimbol->workspace().modified() && chance(40))
        return signalDuringQuestion();
    // Not the message's text, which may name a folder of this run, cut short.
    static const char* const moments[] = {"between actions", "while a run walks",
                                          "while a pause holds", "while a message box is up"};
    const int at = m_dialogs.messageOpen() ? 3 : paused ? 2 : running ? 1 : 0;
    ++m_stats.signalsAt[size_t(at)];
    m_signalled = true;
    ::kill(::getpid(), SIGTERM);
    return QStringLiteral("SIGTERM ") + QLatin1String(moments[at]);
}

void Monkey::signalAndWait()
{
    ::kill(::getpid(), SIGTERM);
    // The box's own loop runs until the program takes the signal.
    QDeadlineTimer deadline(5000);
    while (!m_quimbol->recovery()->ending() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// What the open exercise greys in every editor, by procedure and name.
QStringList Monkey::refusedTools() const
{
    QStringList tools;
    for (int n = 0; n < m_quimbol->procedures().count(); ++n)
        if (FrmSaisie* editor = m_quimbol->workspace().editor(n))
            for (const QWidget* tool : editor->findChildren<QWidget*>())
                if (tool->toolTip() == refusedTip)
                    tools << QStringLiteral("%1:%2").arg(n).arg(tool->objectName());
    return tools;
}

// "Nouveau", "Ouvrir…" or "Quitter" on changed work asks whether to save it: the signal
// comes while that question is up. Its box closes as a box closed is answered, "Annuler",
// so nothing of the work changes, and the program ends.
QString Monkey::signalDuringQuestion()
{
    static const char* const items[] = {"mnuNouveau", "mnuOuvrir", "mnuQuitter"};
    const QString item = QLatin1String(items[pick(int(std::size(items)))]);
    const QString what = QStringLiteral("SIGTERM while %1 asks").arg(item);
    ++m_stats.signalsAt[4];
    const Before b = before();
    m_dialogs.duringQuestion = [this] {
        m_timer.stop();
        m_signalled = true;
        signalAndWait();
    };
    m_quimbol->frame().findChild<QAction*>(item)->trigger();
    if (m_dialogs.duringQuestion) {
        m_dialogs.duringQuestion = {};
        return failed(what, QStringLiteral("changed work, and no question"));
    }
    if (m_dialogs.lastQuestion != QStringLiteral("Enregistrer les modifications ?"))
        return failed(what, QStringLiteral("the question was \"%1\"").arg(m_dialogs.lastQuestion));
    if (!m_quimbol->recovery()->ending())
        return failed(what, QStringLiteral("the program did not take the signal"));
    return unchangedFault(what, b.data, b.modified);
}

// As by "Quitter": the program said it ends, its loops ended, no run or box left.
QString Monkey::endedFault(int status) const
{
    if (!m_quitting)
        return QStringLiteral("the program did not end at SIGTERM");
    if (!m_quimbol->recovery()->ending())
        return QStringLiteral("the program ended at SIGTERM without keeping its work");
    if (status != 0)
        return QStringLiteral("the program ended with status %1").arg(status);
    if (m_dialogs.messageOpen())
        return QStringLiteral("a message box is still up after the program ended");
    const FrmExec* e = exec();
    if (blocked() || (e && (e->session().runInProgress() || e->session().boardsInProgress())))
        return QStringLiteral("a run goes on after the program ended");
    return {};
}

namespace {

// The exercise a file gives back: its starting program is the file's procedures, as for
// any program file read, so only the rest is the exercise's own.
std::optional<Exercise> asRead(const Exercise* exercise)
{
    if (!exercise)
        return std::nullopt;
    Exercise copy = exercise->pupilCopy();
    copy.start.clear();
    return copy;
}

// A press refused moves its key counter and changes no tree, so no copy is written for it:
// the copy holds the same program, its counters never ahead (the keys above were never
// given).
bool holdsWork(const WorkspaceData& copy, const WorkspaceData& work)
{
    if (!MonkeyFiles::sameProgram(copy, work) || copy.eleve != work.eleve)
        return false;
    for (qsizetype p = 0; p < copy.procedures.size(); ++p) {
        const ProcedureData &kept = copy.procedures[p], &now = work.procedures[p];
        if (kept.nbActions > now.nbActions || kept.nbControles > now.nbControles ||
            kept.nbAppels > now.nbAppels)
            return false;
    }
    return true;
}

const QString recoveryQuestion =
    QStringLiteral("Le Quimbol s'est arrêté sans enregistrer. Récupérer le travail ?");

QFileInfoList recoveryCopies(const QString& folder, const QString& extension)
{
    return QDir(folder).entryInfoList({QStringLiteral("recuperation-*") + extension}, QDir::Files,
                                      QDir::Name);
}

} // namespace

bool Monkey::restart(int status)
{
    m_timer.stop();
    m_watchdog.stop();
    const QString what = QStringLiteral("#%1 (restart) ").arg(m_index);
    const auto fault = [&](const QString& text) {
        m_failure = QStringLiteral("after SIGTERM: ") + text;
        m_recent.push_back(what + QStringLiteral("failed"));
        m_done = true;
        return false;
    };
    if (const QString ended = endedFault(status); !ended.isEmpty())
        return fault(ended);
    ++m_stats.signalsTaken;

    // The work the program had when it ended, as the learner reads it from the windows.
    const WorkspaceFiles& files = m_quimbol->files();
    const WorkspaceData data = m_quimbol->workspace().capture();
    const bool modified = m_quimbol->workspace().modified();
    const QString path = files.path();
    const QString pupil = files.pupil();
    const std::optional<Exercise> exercise = asRead(files.exercise());
    // Ending changes nothing of it: it is the work the learner's last action left.
    if (!(data == m_lastData))
        return fault(QStringLiteral("ending changed the work: ") +
                     MonkeyFiles::firstDifference(data, m_lastData));

    // Unsaved work is in the one copy, whole; saved work leaves none.
    const QFileInfoList copies = recoveryCopies(m_state.path(), QStringLiteral(".quimbol"));
    if (copies.size() != (modified ? 1 : 0))
        return fault(QStringLiteral("%1 recovery copies for %2 work")
                         .arg(copies.size())
                         .arg(modified ? "unsaved" : "saved"));
    std::optional<RecoveryCopy> copy;
    std::optional<QByteArray> copyBytes;
    if (modified) {
        copyBytes = ProgramReader::load(copies.front().filePath()).bytes;
        copy = copyBytes ? RecoveryCopy::read(*copyBytes) : std::nullopt;
        if (!copy)
            return fault(QStringLiteral("the recovery copy does not open"));
        WorkspaceData expected = data;
        expected.eleve = pupil;
        if (!holdsWork(copy->workspace, expected))
            return fault(QStringLiteral("the copy holds another workspace: ") +
                         MonkeyFiles::firstDifference(copy->workspace, expected));
        if (asRead(copy->exercise ? &*copy->exercise : nullptr) != exercise)
            return fault(QStringLiteral("the copy holds %1 exercise than the work")
                             .arg(exercise ? (copy->exercise ? "another" : "no") : "an"));
        if (copy->file != path || copy->saved)
            return fault(QStringLiteral("the copy says the work is %1 in %2, not unsaved in %3")
                             .arg(copy->saved ? "saved" : "unsaved")
                             .arg(MonkeyFiles::shown(copy->file))
                             .arg(MonkeyFiles::shown(path)));
    }

    // A copy another pupil's name bears waits for that pupil, unasked (a damaged file
    // opened may bear any name).
    const QString whose = copy ? copy->workspace.eleve : QString();
    const bool offered =
        copy && (whose.isEmpty() || whose.compare(PupilSettings::name(), Qt::CaseInsensitive) == 0);
    const QStringList refused = refusedTools();
    QString done = what;

    // The process ends; the next one starts. Now and then the system ends that one too,
    // while it asks "Récupérer le travail ?": the copy waits, as it was, for the start after.
    for (;;) {
        m_quimbol.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!recoveryCopies(m_state.path(), QStringLiteral(".lock")).isEmpty())
            return fault(QStringLiteral("a lock is left behind the program that ended"));
        clearQuit();
        const int questions = m_dialogs.questions;
        const qsizetype messages = m_dialogs.messages.size();
        const bool interrupted =
            offered && std::uniform_int_distribution<int>(0, 99)(m_signals) < 10;
        if (interrupted)
            m_dialogs.duringQuestion = [this] { signalAndWait(); };
        const bool started = startProgram();
        if (m_dialogs.questions - questions != (offered ? 1 : 0) ||
            (offered && m_dialogs.lastQuestion != recoveryQuestion))
            return fault(QStringLiteral("the start asked %1 questions (last \"%2\") with %3 copy")
                             .arg(m_dialogs.questions - questions)
                             .arg(m_dialogs.lastQuestion)
                             .arg(offered ? "a" : "no"));
        if (m_dialogs.messages.size() != messages)
            return fault(QStringLiteral("the start said \"%1\"").arg(m_dialogs.messages.last()));
        if (!interrupted) {
            if (!started)
                return fault(QStringLiteral("the start says the program must end"));
            break;
        }
        ++m_stats.signalsAt[5];
        done += QStringLiteral("SIGTERM while the start asks; ");
        if (started || !m_quitting || !m_quimbol->recovery()->ending())
            return fault(QStringLiteral("a signal during \"Récupérer le travail ?\" did not end "
                                        "the program"));
        ++m_stats.signalsTaken;
        const QFileInfoList left = recoveryCopies(m_state.path(), QStringLiteral(".quimbol"));
        if (left.size() != 1 || left.front().filePath() != copies.front().filePath() ||
            ProgramReader::load(left.front().filePath()).bytes != copyBytes)
            return fault(QStringLiteral("a signal during \"Récupérer le travail ?\" did not "
                                        "leave the copy as it was"));
    }
    if (copy && !offered)
        // Put aside, so that the starts after this one find the learner's own copies only.
        QFile::remove(copies.front().filePath());

    Workspace& ws = m_quimbol->workspace();
    const WorkspaceData now = ws.capture();
    WorkspaceData expected = offered ? copy->workspace : startUpWorkspace();
    expected.eleve = data.eleve;
    if (!(now == expected))
        return fault(QStringLiteral("the start brought back another workspace: ") +
                     MonkeyFiles::firstDifference(now, expected));
    const WorkspaceFiles& started = m_quimbol->files();
    const Exercise* open = started.exercise();
    if (ws.modified() != offered || started.path() != (offered ? path : QString()) ||
        (offered && started.pupil() != pupil))
        return fault(QStringLiteral("the start brought back the work %1 in %2 (of %3), not %4 "
                                    "in %5 (of %6)")
                         .arg(ws.modified() ? "unsaved" : "saved")
                         .arg(MonkeyFiles::shown(started.path()))
                         .arg(started.pupil().left(30))
                         .arg(offered ? "unsaved" : "saved")
                         .arg(MonkeyFiles::shown(offered ? path : QString()))
                         .arg(pupil.left(30)));
    if (asRead(open) != (offered ? exercise : std::nullopt))
        return fault(
            QStringLiteral("the start brought back %1 exercise").arg(open ? "another" : "no"));
    // The statement is up again, and the title names the file, marked as changed.
    ExerciseDesk& desk = m_quimbol->exercises();
    if (open && !(desk.consigneWindow() && desk.consigneWindow()->isVisible()))
        return fault(QStringLiteral("the exercise came back without its \"Consigne\""));
    const MDIQuimbol& frame = m_quimbol->frame();
    const QString name = started.path().isEmpty() ? QStringLiteral("Sans titre")
                                                  : QFileInfo(started.path()).fileName();
    // As shown: the mark in place of its placeholder.
    const QString title = frame.windowHandle() ? frame.windowHandle()->title() : QString();
    if (frame.isWindowModified() != ws.modified() || !title.contains(name))
        return fault(QStringLiteral("the title reads \"%1\" (%2)")
                         .arg(title.left(80))
                         .arg(frame.isWindowModified() ? "changed" : "unchanged"));
    if (const QStringList now = refusedTools(); now != (offered ? refused : QStringList()))
        return fault(QStringLiteral("the start greys %1 for the exercise, not %2")
                         .arg(now.join(u' '), refused.join(u' ')));
    if (QString trees =
            m_invariants.check(m_quimbol->procedures(), ws, TreeInvariants::Allowance::Replacement);
        !trees.isEmpty())
        return fault(trees);
    if (offered)
        ++m_stats.recovered;

    // The learner's hold on the program before is let go.
    m_signalled = false;
    m_heard = nullptr;
    m_forcedEditor = nullptr;
    m_quota = 0;
    m_released = false;
    m_wasRunning = false;
    done += offered ? QStringLiteral("Récupérer le travail ? Oui")
                    : QStringLiteral("nothing to recover");
    if (m_options.trace)
        qInfo().noquote() << QStringLiteral("monkey ") + done;
    if (m_options.replayable)
        m_trail.append(done);
    m_recent.push_back(done);
    if (m_recent.size() > recentKept)
        m_recent.pop_front();
    m_timer.start();
    m_watchdog.start();
    return true;
}
