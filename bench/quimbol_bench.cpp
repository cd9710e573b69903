// Measures what the program promises about speed, on the real windows through their real
// controls, and prints each figure beside its target: the median of the repetitions, with
// the quartiles in brackets.
#include "Fakes.h"
#include "PaintCounter.h"
#include "ProgramText.h"

#include "FrmExec.h"
#include "FrmSaisie.h"
#include "Procedures.h"
#include "ProgramTree.h"
#include "ProgramTreeView.h"
#include "Quimbol.h"
#include "RunSession.h"
#include "TrialResult.h"
#include "TrialSettings.h"
#include "Trials.h"
#include "Workspace.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QProcess>
#include <QSlider>
#include <QTabWidget>
#include <QThread>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A median with its quartiles.
struct Spread {
    double median = 0, low = 0, high = 0;
};

Spread spread(std::vector<double> values)
{
    if (values.empty())
        return {};
    std::sort(values.begin(), values.end());
    const auto at = [&values](double q) { return values[size_t(q * double(values.size() - 1))]; };
    return {at(0.5), at(0.25), at(0.75)};
}

std::vector<double> ratios(const std::vector<double>& over, const std::vector<double>& under)
{
    std::vector<double> out;
    for (size_t i = 0; i < over.size() && i < under.size(); ++i)
        out.push_back(over[i] / under[i]);
    return out;
}

std::string show(const Spread& s, const char* format = "%.2f")
{
    char one[64], all[200];
    std::snprintf(one, sizeof one, format, s.median);
    std::string text = one;
    std::snprintf(one, sizeof one, format, s.low);
    std::snprintf(all, sizeof all, " [%s-", one);
    text += all;
    std::snprintf(one, sizeof one, format, s.high);
    return text + one + "]";
}

template <class W = QWidget> W* child(QObject* root, const char* name)
{
    W* found = root->findChild<W*>(QLatin1String(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

QStringList repeated(const QStringList& lines, int times, const QString& indent = {})
{
    QStringList out;
    for (int i = 0; i < times; ++i)
        for (const QString& line : lines)
            out << indent + line;
    return out;
}

QStringList indented(const QStringList& lines, int levels)
{
    return repeated(lines, 1, QString(2 * levels, u' '));
}

// Loops nested `depth` deep, each with `actions` actions before the inner one.
QStringList nestedLoops(int depth, int actions)
{
    QStringList lines;
    for (int level = 0; level < depth; ++level) {
        lines << indented({"TQ NON Devant Mur"}, level);
        lines << repeated({"Avancer"}, actions, QString(2 * (level + 1), u' '));
    }
    for (int level = depth - 1; level >= 0; --level)
        lines << indented({"FIN TQ"}, level + 1);
    return lines;
}

// The main program's editor and the execution window of one program, side by side in the
// frame, the editor's tree expanded whole, at full speed.
struct Session {
    RecordingDialogs dialogs;
    ScriptedRandom random;
    Quimbol quimbol{dialogs, random};
    FrmSaisie* editor = quimbol.workspace().editor(0);
    ProgramTree& tree = editor->tree();
    ProgramTreeView* view = child<ProgramTreeView>(editor, "Tprog");

    explicit Session(const QStringList& program, const QString& robotPlace = {})
    {
        // Every board drawn the same, of middling size.
        for (int i = 0; i < 10000; ++i)
            random.values.enqueue(0.45);
        write(program);
        if (!robotPlace.isEmpty())
            child<QComboBox>(editor, "CmbPosition(0)")->setEditText(robotPlace);
        child<QTabWidget>(editor, "Onglet")->setCurrentIndex(0);
        quimbol.workspace().editorWindow(0)->move(0, 0);
        settle();
    }

    // Writes below DEBUT, the key counters kept ahead of the keys written.
    void write(const QStringList& program)
    {
        build(tree, program);
        for (int i = 0; i < tree.Count(); ++i) {
            tree.incrementNbActions();
            tree.incrementNbControles();
        }
        view->expandAll();
    }

    FrmExec* openExecution()
    {
        quimbol.workspace().showExecutionWindow();
        FrmExec* exec = quimbol.workspace().executionWindow();
        child<QSlider>(exec, "SliVitesse")->setValue(0);
        QMdiSubWindow* editorWindow = quimbol.workspace().editorWindow(0);
        quimbol.workspace().executionSubWindow()->move(editorWindow->frameGeometry().right() + 1,
                                                       0);
        settle();
        return exec;
    }

    static void settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }
};

// A loop for ever of `instructions` actions: the robot turns about in its corner, marking it.
QStringList loopOf(int instructions)
{
    QStringList loop{"TQ NON toujours"};
    loop << repeated({"A Droite", "Deposer Marque"}, instructions / 2, "  ");
    return loop << "  FIN TQ";
}

struct Run {
    double visitsPerSecond = 0;
    double barePerSecond = 0;
    double boardPerSecond = 0;
    double boxPerSecond = 0;
    double stopMs = 0;
};

// Runs at full speed for about runMs; a click on "Stop" then arrives from outside, as the
// window system would bring it, at a moment unrelated to the walk.
Run fullSpeedRun(FrmExec* exec, int runMs)
{
    PaintCounter board, box;
    child(exec, "GrdTerrain")->installEventFilter(&board);
    child(exec, "ChkdevantMur")->installEventFilter(&box);

    auto* stop = child<QAbstractButton>(exec, "CmdStop");
    const QPointF centre = QRectF(stop->rect()).center();
    auto* press = new QMouseEvent(QEvent::MouseButtonPress, centre, stop->mapToGlobal(centre),
                                  Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    auto* release = new QMouseEvent(QEvent::MouseButtonRelease, centre, stop->mapToGlobal(centre),
                                    Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    Clock::time_point clicked;
    std::thread user([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(runMs));
        clicked = Clock::now();
        QCoreApplication::postEvent(stop, press);
        QCoreApplication::postEvent(stop, release);
    });
    const Clock::time_point start = Clock::now();
    child<QAbstractButton>(exec, "CmdExec")->click();
    const Clock::time_point end = Clock::now();
    user.join();

    Run run;
    const double seconds = std::chrono::duration<double>(end - start).count();
    // Counted by the run itself: a slot of ours at every visit would weigh on what it measures.
    run.visitsPerSecond = double(exec->session().steps()) / seconds;
    run.boardPerSecond = board.paints / seconds;
    run.boxPerSecond = box.paints / seconds;
    run.stopMs = std::chrono::duration<double, std::milli>(end - clicked).count();
    child(exec, "GrdTerrain")->removeEventFilter(&board);
    child(exec, "ChkdevantMur")->removeEventFilter(&box);
    child<QAbstractButton>(exec, "CmdRecommencer")->click();

    // The floor: the same windows, doing nothing but event passes.
    long passes = 0;
    const Clock::time_point bare = Clock::now();
    while (msSince(bare) < runMs / 4.0) {
        for (int i = 0; i < 1000; ++i)
            QCoreApplication::processEvents();
        passes += 1000;
    }
    run.barePerSecond = double(passes) / (msSince(bare) / 1e3);
    return run;
}

int runMs()
{
    const int ms = qEnvironmentVariableIntValue("QUIMBOL_BENCH_RUN_MS");
    return ms > 0 ? ms : 1000;
}

// (a) Speed 0 on the real execution window, the editor visible beside it, against a bare
// loop of processEvents(); the repaints meanwhile; how soon a click on "Stop" ends the run.
void speedZero()
{
    const QStringList walk{"TQ NON toujours", "  SI Devant Mur",      "    ALORS",
                           "      A Droite",  "      A Droite",       "    SINON",
                           "      Avancer",   "      Deposer Marque", "    FIN SI",
                           "  FIN TQ"};
    // The walk inside 1,000 nested SI blocks whose conditions always hold.
    QStringList nested{"TQ NON toujours"};
    for (int level = 0; level < 1000; ++level)
        nested << indented({"SI NON toujours", "  ALORS"}, 2 * level + 1);
    nested << indented(walk.mid(1, 8), 2000);
    for (int level = 999; level >= 0; --level)
        nested << indented({"SINON", "FIN SI"}, 2 * level + 2);
    nested << "  FIN TQ";

    const struct {
        const char* name;
        QStringList program;
        QString robot;
    } programs[] = {{"the board walk", walk, {}},
                    {"1,000 nested SI blocks", nested, {}},
                    {"a loop of 10,000 instructions", loopOf(10000), QStringLiteral("CoinNO")}};
    for (const auto& p : programs) {
        Session session(p.program, p.robot);
        FrmExec* exec = session.openExecution();
        std::vector<double> rates, floors, boards, boxes, stops;
        for (int r = 0; r < 5; ++r) {
            const Run run = fullSpeedRun(exec, runMs());
            rates.push_back(run.visitsPerSecond);
            floors.push_back(run.barePerSecond);
            boards.push_back(run.boardPerSecond);
            boxes.push_back(run.boxPerSecond);
            stops.push_back(run.stopMs);
        }
        std::printf(
            "(a) speed 0, %s: %s x the bare loop (target >= 3), %.0f visits/s against "
            "%.0f passes/s; board %.0f/s (target >= 30), box %.0f/s (at each frame where what "
            "it shows changes); Stop %s ms, at most "
            "%.2f (target <= 2)\n",
            p.name, show(spread(ratios(rates, floors))).c_str(), spread(rates).median,
            spread(floors).median, spread(boards).median, spread(boxes).median,
            show(spread(stops)).c_str(), *std::max_element(stops.begin(), stops.end()));
        std::fflush(stdout);
    }
}

// (b) The cost of a visit must not grow with the program's length: a loop of 10,000
// instructions against one of 10, on the same real window and path, measured in turn.
void perVisitCost()
{
    Session small(loopOf(10), QStringLiteral("CoinNO"));
    Session large(loopOf(10000), QStringLiteral("CoinNO"));
    FrmExec* smallExec = small.openExecution();
    FrmExec* largeExec = large.openExecution();
    std::vector<double> smalls, larges;
    for (int r = 0; r < 7; ++r) {
        smalls.push_back(1e9 / fullSpeedRun(smallExec, runMs() / 2).visitsPerSecond);
        larges.push_back(1e9 / fullSpeedRun(largeExec, runMs() / 2).visitsPerSecond);
    }
    std::printf("(b) cost per visit at speed 0: 10,000 instructions %.0f ns, 10 instructions "
                "%.0f ns: %s (target <= 1.2)\n",
                spread(larges).median, spread(smalls).median,
                show(spread(ratios(larges, smalls))).c_str());
    std::fflush(stdout);
}

// One editing click through the real button, with the repaint it causes, in ms.
double timedClick(Session& s, QAbstractButton* button)
{
    PaintCounter paints;
    s.view->viewport()->installEventFilter(&paints);
    const Clock::time_point start = Clock::now();
    button->click();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    const double ms = msSince(start);
    s.view->viewport()->removeEventFilter(&paints);
    if (paints.paints == 0)
        qWarning("a click left the tree unpainted");
    return ms;
}

// A program of `nodes` nodes below DEBUT, blocks and instructions mixed.
QStringList mixedProgram(int nodes)
{
    return repeated({"TQ NON Devant Mur", "  Avancer", "  SI Devant Marque", "    ALORS",
                     "      A Droite", "    SINON", "      Deposer Marque", "    FIN SI",
                     "  FIN TQ", "Enlever Marque"},
                    nodes / 10);
}

enum class Operation { Append, Insert, Replace, Si, Tq, DeleteAction, DeleteBlock };

// The median time of an operation, repeated, in a mixed program of `nodes` nodes.
std::vector<double> editing(Operation op, int nodes)
{
    Session s(mixedProgram(nodes));
    ProgramNode* debut = s.tree.Item(1);
    const int middle = debut->Children() / 2;
    const auto mode = [&s](const char* name) { child<QAbstractButton>(s.editor, name)->click(); };
    std::vector<double> times;
    for (int r = 0; r < 15; ++r) {
        // The first instruction from the middle of the program on.
        ProgramNode* inMiddle = debut->childAt(middle);
        while (inMiddle->Children() > 0)
            inMiddle = inMiddle->Next();
        switch (op) {
        case Operation::Append:
            mode("OptAjouter");
            s.tree.select(debut);
            Session::settle();
            times.push_back(timedClick(s, child<QAbstractButton>(s.editor, "cmdAction(0)")));
            break;
        case Operation::Insert:
            mode("OptInserer");
            s.tree.select(inMiddle);
            Session::settle();
            times.push_back(timedClick(s, child<QAbstractButton>(s.editor, "cmdAction(1)")));
            break;
        case Operation::Replace:
            mode("OptRemplacer");
            s.tree.select(inMiddle);
            Session::settle();
            times.push_back(timedClick(
                s, child<QAbstractButton>(s.editor, r % 2 ? "cmdAction(2)" : "cmdAction(3)")));
            break;
        case Operation::Si:
        case Operation::Tq:
            mode("OptAjouter");
            s.tree.select(debut);
            Session::settle();
            times.push_back(timedClick(
                s, child<QAbstractButton>(s.editor, op == Operation::Si ? "CmdControle(0)"
                                                                        : "CmdControle(1)")));
            break;
        case Operation::DeleteAction:
            s.tree.select(inMiddle);
            Session::settle();
            times.push_back(timedClick(s, child<QAbstractButton>(s.editor, "CmdSupprimer")));
            break;
        case Operation::DeleteBlock: {
            // A fresh 1,000-node loop in the middle for each repetition.
            const QString key = QStringLiteral("D%1").arg(900000 + r);
            s.tree.Add(inMiddle->Key(), ProgramTree::Previous, key, "TQ NON Devant Mur");
            for (int i = 0; i < 998; ++i)
                s.tree.Add(key, ProgramTree::Child,
                           QStringLiteral("A%1").arg(900000 + 1000 * r + i), "Avancer");
            s.tree.Add(key, ProgramTree::Child, QStringLiteral("E%1").arg(900000 + r), "FIN TQ");
            s.view->expandAll();
            Session::settle();
            s.tree.select(s.tree.find(key));
            Session::settle();
            times.push_back(timedClick(s, child<QAbstractButton>(s.editor, "CmdSupprimer")));
            break;
        }
        }
        Session::settle();
    }
    return times;
}

// An append into the innermost of loops nested `depth` deep, in a program of 3,000 nodes
// whatever the depth, in ms.
std::vector<double> appendAtDepth(int depth)
{
    Session s(nestedLoops(depth, 3000 / depth - 2));
    ProgramNode* innermost = s.tree.Item(1);
    for (ProgramNode* inner = innermost; inner;) {
        innermost = inner;
        inner = nullptr;
        for (int i = 0; i < innermost->Children(); ++i)
            if (innermost->childAt(i)->Children() > 0)
                inner = innermost->childAt(i);
    }
    std::vector<double> times;
    for (int r = 0; r < 15; ++r) {
        s.tree.select(innermost);
        Session::settle();
        times.push_back(timedClick(s, child<QAbstractButton>(s.editor, "cmdAction(1)")));
        Session::settle();
    }
    return times;
}

// "Supprimer" of a block of 20,000 nodes: loops nested 1,000 deep, 18 actions in each.
std::vector<double> deleteLargeBlock()
{
    std::vector<double> times;
    for (int r = 0; r < 5; ++r) {
        Session s(nestedLoops(1000, 18));
        s.tree.select(s.tree.Item(1)->Child());
        Session::settle();
        times.push_back(timedClick(s, child<QAbstractButton>(s.editor, "CmdSupprimer")));
    }
    return times;
}

// (c) Each editing operation through its button, with its repaint, at 1,000 and 50,000
// nodes; an append deep in nested loops; the deletion of a very large block.
void editingClicks()
{
    const struct {
        Operation op;
        const char* name;
        bool ratioTarget;
    } operations[] = {{Operation::Append, "append", true},
                      {Operation::Insert, "insert in the middle", true},
                      {Operation::Replace, "replace", true},
                      {Operation::Si, "SI block", true},
                      {Operation::Tq, "TQ block", true},
                      {Operation::DeleteAction, "Supprimer of an action", true},
                      {Operation::DeleteBlock, "Supprimer of a 1,000-node block", false}};
    for (const auto& o : operations) {
        const std::vector<double> small = editing(o.op, 1000);
        const std::vector<double> large = editing(o.op, 50000);
        std::printf("(c) %s: %s ms at 1,000 nodes, %s ms at 50,000 (target <= 16), ratio %.2f%s\n",
                    o.name, show(spread(small)).c_str(), show(spread(large)).c_str(),
                    spread(large).median / spread(small).median,
                    o.ratioTarget ? " (target <= 2)" : " (no target)");
        std::fflush(stdout);
    }
    const std::vector<double> shallow = appendAtDepth(10);
    const std::vector<double> deep = appendAtDepth(1000);
    std::printf("(c) append in loops nested 10 deep %s ms, 1,000 deep %s ms (target <= 16), ratio "
                "%.2f (target <= 2); 3,000 nodes either way\n",
                show(spread(shallow)).c_str(), show(spread(deep)).c_str(),
                spread(deep).median / spread(shallow).median);
    std::printf("(c) Supprimer of a 20,000-node block (loops nested 1,000 deep): %s ms "
                "(target <= 100)\n",
                show(spread(deleteLargeBlock()), "%.1f").c_str());
    std::fflush(stdout);
}

qint64 monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

struct Startup {
    double ms = 0;
    double kib = 0;
};

// Starts a program as its own process; it reports when its first frame has been shown.
Startup startOnce(const QString& program, const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUIMBOL_FIRST_FRAME"), QString::number(monotonicNs()));
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        qFatal("%s did not report its first frame", qPrintable(program));
    const QStringList fields =
        QString::fromLocal8Bit(process.readAllStandardOutput()).simplified().split(u' ');
    if (fields.size() < 2)
        qFatal("%s said nothing of its first frame", qPrintable(program));
    return {fields[0].toDouble(), fields[1].toDouble()};
}

// (d) Start-up to the first frame shown and peak memory of the program, each run its own
// process, against the same frame in plain Qt widgets, and a bare frame for information.
void startup()
{
    const QString program = QStringLiteral(QUIMBOL_PROGRAM);
    const QString reference = QStringLiteral(QUIMBOL_REFERENCE);
    std::vector<double> time, memory, refTime, refMemory, bareTime, bareMemory;
    for (int r = 0; r < 15; ++r) {
        const Startup q = startOnce(program, {});
        const Startup ref = startOnce(reference, {});
        const Startup bare = startOnce(reference, {QStringLiteral("--mdi")});
        time.push_back(q.ms);
        memory.push_back(q.kib / 1024);
        refTime.push_back(ref.ms);
        refMemory.push_back(ref.kib / 1024);
        bareTime.push_back(bare.ms);
        bareMemory.push_back(bare.kib / 1024);
    }
    std::printf("(d) start-up to the first frame shown: %s ms, the same frame in plain Qt %s ms: "
                "%s (target <= 1.3); a bare QMainWindow with a QMdiArea %.1f ms\n",
                show(spread(time), "%.1f").c_str(), show(spread(refTime), "%.1f").c_str(),
                show(spread(ratios(time, refTime))).c_str(), spread(bareTime).median);
    std::printf("(d) peak memory (VmHWM): %s MiB, the same frame in plain Qt %s MiB: %s (target "
                "<= 1.2); a bare QMainWindow with a QMdiArea %.1f MiB\n",
                show(spread(memory), "%.1f").c_str(), show(spread(refMemory), "%.1f").c_str(),
                show(spread(ratios(memory, refMemory))).c_str(), spread(bareMemory).median);
    std::fflush(stdout);
}

// (e) "Essayer sur 100 plateaux" on a program of 100 instructions: a loop looking for the
// chest that holds 33 tests, each turning at the border or else stepping. Most boards
// keep it going to the cap, so this is close to the slowest a trial gets.
void trialsOnHundredBoards()
{
    QStringList lines{"TQ NON Devant Tresor"};
    for (int i = 0; i < 33; ++i)
        lines << "  SI Devant Mur"
              << "    ALORS"
              << "      A Droite"
              << "    SINON"
              << "      Avancer"
              << "    FIN SI";
    lines << "  FIN TQ";
    ProgramTree tree;
    build(tree, lines);
    Procedures procedures;
    procedures.add(&tree);
    TrialSettings settings;
    settings.placement = {"Hasard", "Hasard", "Hasard"};
    const auto times = [&](int threads) {
        settings.threads = threads;
        std::vector<double> ms;
        for (int r = 0; r < 5; ++r) {
            settings.baseSeed = quint64(r);
            const Clock::time_point start = Clock::now();
            Trials::run(procedures, settings);
            ms.push_back(msSince(start));
        }
        return spread(ms);
    };
    settings.baseSeed = 0;
    const TrialResult result = Trials::run(procedures, settings);
    const Spread all = times(0);
    const Spread one = times(1);
    std::printf("(e) Essayer sur 100 plateaux, 100 instructions: %s ms on %d threads (target "
                "< 1000), %s ms on one; %d at FIN, %d bumps, %d endless\n",
                show(all, "%.0f").c_str(), QThread::idealThreadCount(), show(one, "%.0f").c_str(),
                result.count(TrialResult::Fin), result.count(TrialResult::Bump),
                result.count(TrialResult::Cap));
    std::fflush(stdout);
}

// The offscreen platform says so each time a window is raised; nothing to learn from it.
void dropPlatformNoise(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtWarningMsg && text.startsWith(u"This plugin does not support "))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(text));
}

} // namespace

int main(int argc, char* argv[])
{
    // A letter runs that figure alone ("a" to "e"), for profiling.
    const std::string only = argc >= 2 ? argv[1] : "";
    qInstallMessageHandler(dropPlatformNoise);
    QApplication app(argc, argv);
    std::printf("Figures: median [quartiles] of the repetitions.\n");
    if (only.empty() || only == "a")
        speedZero();
    if (only.empty() || only == "b")
        perVisitCost();
    if (only.empty() || only == "c")
        editingClicks();
    if (only.empty() || only == "d")
        startup();
    if (only.empty() || only == "e")
        trialsOnHundredBoards();
    return 0;
}
