// Measures what the program promises about speed, on the real windows through their real
// controls, and prints each figure beside its target: the median of the repetitions, with
// the least and the most in brackets. Presses go through the window as the platform brings
// them (focus, press, release, repaint). A median that misses its target is named at the
// end, and the bench then exits 1.
//
// To add a figure: write a function that measures it (repeat(), press(), Spread) and prints
// its line with line() and aim(), then add it to `figures` at the bottom with a letter.
#define QTEST_QPA_MOUSE_HANDLING

#include "Fakes.h"
#include "PaintCounter.h"
#include "ProgramText.h"

#include "BoardEditor.h"
#include "BoardShrink.h"
#include "BoardTools.h"
#include "BoardsRunner.h"
#include "ClassBilan.h"
#include "ClassCheck.h"
#include "ClassCheckRunner.h"
#include "Exercise.h"
#include "ExerciseCheck.h"
#include "ExerciseReader.h"
#include "ExerciseWriter.h"
#include "FixedBoard.h"
#include "FrmExec.h"
#include "FrmSaisie.h"
#include "GrdTerrain.h"
#include "HeadlessServices.h"
#include "Interpreter.h"
#include "LoadedProgram.h"
#include "MDIQuimbol.h"
#include "Procedures.h"
#include "ProgramTree.h"
#include "ProgramTreeView.h"
#include "ProgramWords.h"
#include "ProgramWriter.h"
#include "Quimbol.h"
#include "RunRecording.h"
#include "RunSession.h"
#include "ShippedExercises.h"
#include "TrialResult.h"
#include "TrialSettings.h"
#include "Trials.h"
#include "Workspace.h"
#include "WorkspaceData.h"
#include "WorkspaceFiles.h"
#include "World.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMdiSubWindow>
#include <QProcess>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUndoStack>
#include <QtTest>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdarg>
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

// At least nine of each, so that the median stands between four on either side.
int repetitions()
{
    return std::max(9, qEnvironmentVariableIntValue("QUIMBOL_BENCH_REPETITIONS"));
}

// A median with the least and the most.
struct Spread {
    double median = 0, low = 0, high = 0;
};

Spread spread(std::vector<double> values)
{
    if (values.empty())
        return {};
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {median, values.front(), values.back()};
}

double percentile(std::vector<double> values, double q)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[size_t(q * double(values.size() - 1) + 0.5)];
}

std::vector<double> ratios(const std::vector<double>& over, const std::vector<double>& under)
{
    std::vector<double> out;
    for (size_t i = 0; i < over.size() && i < under.size(); ++i)
        out.push_back(over[i] / under[i]);
    return out;
}

std::string format(const char* pattern, ...)
{
    char text[1024];
    va_list args;
    va_start(args, pattern);
    std::vsnprintf(text, sizeof text, pattern, args);
    va_end(args);
    return text;
}

std::string show(const Spread& s, const char* pattern = "%.2f")
{
    const std::string p(pattern);
    return format((p + " [" + p + "-" + p + "]").c_str(), s.median, s.low, s.high);
}

std::vector<std::string> missed;

// " (target <= 16)", and the figure noted as missed when the value is on the wrong side.
std::string aim(const std::string& figure, double value, const char* sense, double limit)
{
    const bool atMost = sense[0] == '<';
    const bool met = atMost ? value <= limit : value >= limit;
    if (!met)
        missed.push_back(figure + format(": %.3g against %s %g", value, sense, limit));
    return format(" (target %s %g%s)", sense, limit, met ? "" : ", MISSED");
}

// One line of figures, named by the platform it was measured on.
void line(const std::string& text)
{
    std::printf("[%s] %s\n", qPrintable(QGuiApplication::platformName()), text.c_str());
    std::fflush(stdout);
}

// A press and release of the left button on the widget's middle, through its window.
void press(QWidget* widget)
{
    QTest::mousePress(widget, Qt::LeftButton);
    QTest::mouseRelease(widget, Qt::LeftButton);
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

    // A key pressed with Ctrl on the frame, which must have the keyboard for its shortcuts.
    void frameKey(Qt::Key key)
    {
        MDIQuimbol& frame = quimbol.frame();
        if (!frame.isActiveWindow()) {
            frame.activateWindow();
            if (!QTest::qWaitForWindowActive(&frame))
                qFatal("the frame never had the keyboard");
        }
        QTest::keyClick(frame.windowHandle(), key, Qt::ControlModifier);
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
    double nsPerVisit = 0;
    double barePerSecond = 0;
    double boardPerSecond = 0;
    double boxPerSecond = 0;
    double stopMs = 0;
    double walkStopMs = 0; // to the run's own end, before the windows repaint what it changed
};

// Runs for about runMs after a press on "Exécuter"; a press on "Stop" then comes in from
// outside, at a moment unrelated to the walk, and goes through the window as a pupil's
// would. The Stop figure runs from the moment it is asked for to the run's end.
Run timedRun(FrmExec* exec, int runMs, bool floor)
{
    PaintCounter board, box;
    child(exec, "GrdTerrain")->installEventFilter(&board);
    child(exec, "ChkdevantMur")->installEventFilter(&box);

    auto* stop = child<QAbstractButton>(exec, "CmdStop");
    Clock::time_point clicked;
    std::thread user([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(runMs));
        clicked = Clock::now();
        QMetaObject::invokeMethod(
            stop, [stop] { press(stop); }, Qt::QueuedConnection);
    });
    // Connected after the window's own handler: called once the walk has returned.
    Clock::time_point walkEnded;
    auto* execute = child<QAbstractButton>(exec, "CmdExec");
    const QMetaObject::Connection afterRun =
        QObject::connect(execute, &QAbstractButton::clicked, [&] { walkEnded = Clock::now(); });
    const Clock::time_point start = Clock::now();
    press(execute);
    const Clock::time_point end = Clock::now();
    QObject::disconnect(afterRun);
    user.join();
    // The press on "Stop" may still be waiting when a slow run has just ended by itself.
    QCoreApplication::processEvents();

    Run run;
    const double seconds = std::chrono::duration<double>(end - start).count();
    // Counted by the run itself: a slot of ours at every visit would weigh on what it measures.
    run.nsPerVisit = seconds * 1e9 / std::max(1, exec->session().steps());
    run.boardPerSecond = board.paints / seconds;
    run.boxPerSecond = box.paints / seconds;
    run.stopMs = std::chrono::duration<double, std::milli>(end - clicked).count();
    run.walkStopMs = std::chrono::duration<double, std::milli>(walkEnded - clicked).count();
    child(exec, "GrdTerrain")->removeEventFilter(&board);
    child(exec, "ChkdevantMur")->removeEventFilter(&box);
    press(child<QAbstractButton>(exec, "CmdRecommencer"));

    if (floor) {
        // The floor: the same windows, doing nothing but event passes.
        long passes = 0;
        const Clock::time_point bare = Clock::now();
        while (msSince(bare) < runMs / 4.0) {
            for (int i = 0; i < 1000; ++i)
                QCoreApplication::processEvents();
            passes += 1000;
        }
        run.barePerSecond = double(passes) / (msSince(bare) / 1e3);
    }
    return run;
}

// The same program walked unseen, by the interpreter alone with services that do nothing:
// ns per visit.
double headlessNsPerVisit(const Procedures& procedures, const Initialisations& placement)
{
    TrialSettings settings;
    settings.placement = placement;
    settings.cap = 2'000'000;
    const Clock::time_point start = Clock::now();
    Trials::tryBoard(procedures, settings, 7);
    return msSince(start) * 1e6 / settings.cap;
}

int runMs()
{
    const int ms = qEnvironmentVariableIntValue("QUIMBOL_BENCH_RUN_MS");
    return ms > 0 ? ms : 1000;
}

const QStringList boardWalk{"TQ NON toujours", "  SI Devant Mur",      "    ALORS",
                            "      A Droite",  "      A Droite",       "    SINON",
                            "      Avancer",   "      Deposer Marque", "    FIN SI",
                            "  FIN TQ"};

// The walk inside 1,000 nested SI blocks whose conditions always hold.
QStringList nestedWalk()
{
    QStringList nested{"TQ NON toujours"};
    for (int level = 0; level < 1000; ++level)
        nested << indented({"SI NON toujours", "  ALORS"}, 2 * level + 1);
    nested << indented(boardWalk.mid(1, 8), 2000);
    for (int level = 999; level >= 0; --level)
        nested << indented({"SINON", "FIN SI"}, 2 * level + 2);
    nested << "  FIN TQ";
    return nested;
}

// (a) Speed 0 on the real execution window, the editor visible beside it, against a bare
// loop of processEvents() and against the same program walked unseen, taken in turn; the
// repaints meanwhile; how soon a press on "Stop" ends the run.
void speedZero()
{
    const struct {
        const char* name;
        QStringList program;
        QString robot;
    } programs[] = {{"the board walk", boardWalk, {}},
                    {"1,000 nested SI blocks", nestedWalk(), {}},
                    {"a loop of 10,000 instructions", loopOf(10000), QStringLiteral("CoinNO")}};
    for (const auto& p : programs) {
        Session session(p.program, p.robot);
        FrmExec* exec = session.openExecution();
        const Initialisations placement{p.robot.isEmpty() ? QString("Hasard") : p.robot, "Hasard",
                                        "Hasard"};
        std::vector<double> rates, floors, unseen, boards, boxes, stops, walkStops;
        for (int r = 0; r < repetitions(); ++r) {
            const Run run = timedRun(exec, runMs(), true);
            rates.push_back(1e9 / run.nsPerVisit);
            floors.push_back(run.barePerSecond);
            boards.push_back(run.boardPerSecond);
            boxes.push_back(run.boxPerSecond);
            stops.push_back(run.stopMs);
            walkStops.push_back(run.walkStopMs);
            unseen.push_back(1e9 / headlessNsPerVisit(session.quimbol.procedures(), placement));
        }
        const std::string id = std::string("(a) ") + p.name;
        const Spread bare = spread(ratios(rates, floors));
        const Spread cost = spread(ratios(unseen, rates));
        line(format("(a) speed 0, %s: %s x the bare loop", p.name, show(bare).c_str()) +
             aim(id + ", against the bare loop", bare.median, ">=", 3) +
             format(", %.0f visits/s against %.0f passes/s", spread(rates).median,
                    spread(floors).median));
        line(format("(a) speed 0, %s: a visit costs %s x the interpreter's own unseen, "
                    "%.0f ns against %.0f ns",
                    p.name, show(cost).c_str(), 1e9 / spread(rates).median,
                    1e9 / spread(unseen).median) +
             aim(id + ", against the interpreter unseen", cost.median, "<=", 1.5));
        line(format("(a) speed 0, %s: board %.0f/s", p.name, spread(boards).median) +
             aim(id + ", board repaints", spread(boards).median, ">=", 30) +
             format(", box %.0f/s (at each frame where what it shows changes)",
                    spread(boxes).median));
        const Spread stop = spread(stops);
        line(format("(a) speed 0, %s: Stop %s ms to the windows repainted", p.name,
                    show(stop).c_str()) +
             aim(id + ", Stop", stop.median, "<=", 2) +
             format(", 90th percentile %.2f", percentile(stops, 0.9)) +
             aim(id + ", Stop at the 90th percentile", percentile(stops, 0.9), "<=", 5) +
             format("; the walk itself ended after %s ms", show(spread(walkStops)).c_str()));
    }
}

// (a) "Stop" at the slower speeds, where the run waits between visits.
void stopAtSpeeds()
{
    Session session(boardWalk);
    FrmExec* exec = session.openExecution();
    for (int speed : {5, 10}) {
        child<QSlider>(exec, "SliVitesse")->setValue(speed);
        std::vector<double> stops, walkStops;
        for (int r = 0; r < repetitions(); ++r) {
            const Run run = timedRun(exec, 300, false);
            stops.push_back(run.stopMs);
            walkStops.push_back(run.walkStopMs);
        }
        const Spread stop = spread(stops);
        const std::string id = format("(a) Stop at speed %d", speed);
        line(format("(a) speed %d, the board walk: Stop %s ms to the windows repainted", speed,
                    show(stop).c_str()) +
             aim(id, stop.median, "<=", 2) +
             format(", 90th percentile %.2f", percentile(stops, 0.9)) +
             aim(id + " at the 90th percentile", percentile(stops, 0.9), "<=", 5) +
             format("; the walk itself ended after %s ms", show(spread(walkStops)).c_str()));
    }
}

// The 100-instruction program of the trials' figure: a loop until the chest that holds 33
// tests, each turning at the border or else stepping.
QStringList hundredInstructionLoop()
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
    return lines;
}

// (m) What ran, counted node by node on every board: "Vérifier" on 10 boards of the shipped
// chest exercise and "Essayer sur 100 plateaux" on a 100-instruction program, each with and
// without the counting, measured in turn, 2 threads.
void coverageCost()
{
    std::optional<Exercise> tresor;
    for (const QString& path : ShippedExercises::paths()) {
        const Exercise exercise = *ExerciseReader::readFile(path).exercise;
        if (exercise.random && exercise.random->count == 100)
            tresor = exercise;
    }
    // A loop that never ends: every board runs to the cap, where counting weighs most.
    const LoadedProgram endless(QList<ProcedureData>{{"Programme Principal",
                                                      {{"D", "DEBUT", 0},
                                                       {"D1", "TQ NON Sur Marque", 1},
                                                       {"A2", "A Droite", 2},
                                                       {"E3", "FIN TQ", 2},
                                                       {"E", "FIN", 0}},
                                                      1,
                                                      2,
                                                      0}});
    const QStringList lines = hundredInstructionLoop();
    ProgramTree tree;
    build(tree, lines);
    Procedures trialProcedures;
    trialProcedures.add(&tree);
    TrialSettings settings;
    settings.placement = {"Hasard", "Hasard", "Hasard"};
    settings.threads = 2;
    const struct {
        const char* name;
        const Procedures& procedures;
        BoardsJob job;
    } works[] = {{"Vérifier (a program that never ends)", endless.procedures(),
                  ExerciseCheck::job(*tresor, 2)},
                 {"Essayer sur 100 plateaux", trialProcedures, Trials::job(settings)}};
    for (const auto& work : works) {
        std::vector<double> with, without;
        for (int r = 0; r < repetitions(); ++r)
            for (bool counting : {false, true}) {
                BoardsJob job = work.job;
                job.countVisits = counting;
                const Clock::time_point start = Clock::now();
                BoardsRunner::runAll(work.procedures, job);
                (counting ? with : without).push_back(msSince(start));
            }
        const Spread cost = spread(ratios(with, without));
        line(format("(m) coverage, %s: %.1f ms counting against %.1f ms not: %s", work.name,
                    spread(with).median, spread(without).median, show(cost).c_str()) +
             aim(std::string("(m) coverage's cost, ") + work.name, cost.median, "<=", 1.05));
    }
}

// (n) The smallest board that fails the same way, searched from a 15 x 20 board: a program
// whose SINON drops a mark where it should lift one, the robot and the chest far apart.
void shrinkTime()
{
    ProgramTree main;
    build(main,
          {"TQ NON Devant Mur", "  Avancer", "  SI Sur Marque", "    ALORS", "      Enlever Marque",
           "    SINON", "      Deposer Marque", "    FIN SI", "  FIN TQ"});
    Procedures procedures;
    procedures.add(&main);
    FixedBoard start = FixedBoard::empty(15, 20);
    start.robot = {1, 3};
    start.tresor = QPoint(18, 13);
    for (int x = 3; x < 20; x += 3)
        start.setMarque(x, 3, true);
    const auto same = [](const BoardRun& run) {
        return run.ending == BoardEnding::Fin && !run.marks.isEmpty();
    };
    std::vector<double> times;
    BoardShrink::Result result;
    for (int r = 0; r < repetitions(); ++r) {
        const Clock::time_point begin = Clock::now();
        result = BoardShrink::shrink(procedures, start, same);
        times.push_back(msSince(begin));
    }
    const Spread ms = spread(times);
    line(format("(n) Plus petit plateau from 15 x 20 to %d x %d: %s ms on one thread",
                result.board.rows, result.board.cols, show(ms, "%.0f").c_str()) +
         aim("(n) Plus petit plateau", ms.median, "<=", 2000));
}

// The interpreter alone on a board drawn at random, `visits` visits, written down into
// `recording` when one is given: ns per visit.
double walkUnseen(const Procedures& procedures, int visits, RunRecording* recording)
{
    // Stops the walk once it has made its visits.
    struct CountingPump final : EventPump {
        qint16* arret = nullptr;
        int left = 0;
        void processEvents() override
        {
            if (--left <= 0)
                *arret = -1;
        }
        void sleep(int) override {}
    };
    HeadlessServices unseen;
    ScriptedRandom random;
    for (int i = 0; i < 8; ++i)
        random.values.enqueue(0.45);
    World world(random, unseen, unseen, unseen);
    world.InitWindow();
    world.InitPrg({"Hasard", "Hasard", "Hasard"});
    CountingPump pump;
    pump.arret = &world.Arret();
    pump.left = visits;
    Interpreter interpreter(procedures, world, pump, [] { return 0; });
    interpreter.setRecording(recording);
    if (recording)
        recording->start(world);
    const Clock::time_point start = Clock::now();
    interpreter.Executer(0);
    return msSince(start) * 1e6 / visits;
}

// (l) Every run recorded for stepping back: what it adds to a visit at speed 0, on the
// window and to the interpreter alone, measured in turn; its memory at 1,000,000 visits;
// a past visit of a run of 1,000,000 drawn on the window.
void recording()
{
    Session session(boardWalk);
    FrmExec* exec = session.openExecution();
    RunSession& run = exec->session();
    std::vector<double> with, without, aloneWith, aloneWithout;
    const int million = 1'000'000;
    for (int r = 0; r < repetitions(); ++r) {
        run.setRecorded(false);
        without.push_back(timedRun(exec, runMs() / 2, false).nsPerVisit);
        run.setRecorded(true);
        with.push_back(timedRun(exec, runMs() / 2, false).nsPerVisit);
        aloneWithout.push_back(walkUnseen(session.quimbol.procedures(), million, nullptr));
        RunRecording recorded;
        aloneWith.push_back(walkUnseen(session.quimbol.procedures(), million, &recorded));
    }
    const Spread cost = spread(ratios(with, without));
    line(format("(l) recording, a visit at speed 0 on the window, the board walk: %.1f ns "
                "against %.1f ns unrecorded: %s",
                spread(with).median, spread(without).median, show(cost).c_str()) +
         aim("(l) recording's cost per visit on the window", cost.median, "<=", 1.1));
    const Spread alone = spread(ratios(aloneWith, aloneWithout));
    line(format("(l) recording, the interpreter alone: %.1f ns against %.1f ns: %s",
                spread(aloneWith).median, spread(aloneWithout).median, show(alone).c_str()));

    RunRecording recorded;
    walkUnseen(session.quimbol.procedures(), million, &recorded);
    const double mib = double(recorded.bytes()) / (1024.0 * 1024.0);
    line(format("(l) recording, memory at %d visits: %.1f MiB", recorded.last(), mib) +
         aim("(l) recording's memory at 1,000,000 visits", mib, "<=", 64));

    // A run of a million visits on the window, stopped there, then visits drawn again.
    QTimer watch;
    watch.setInterval(1);
    QObject::connect(&watch, &QTimer::timeout, exec, [&] {
        if (run.steps() >= million)
            run.stop();
    });
    watch.start();
    press(child<QAbstractButton>(exec, "CmdExec"));
    watch.stop();
    Session::settle();
    std::vector<double> draws;
    for (int r = 0; r < std::max(9, repetitions()); ++r) {
        // Spread over the run, each in the middle of a block of kept worlds at worst.
        const int step = run.firstRecorded() + (r * 104729 + RunRecording::blockVisits - 1) %
                                                   (run.lastRecorded() - run.firstRecorded());
        const Clock::time_point start = Clock::now();
        run.showStep(step);
        exec->repaint();
        QCoreApplication::processEvents();
        draws.push_back(msSince(start));
    }
    const Spread draw = spread(draws);
    line(format("(l) recording, a past visit of a run of %d visits drawn on the window: %s ms",
                run.lastRecorded(), show(draw).c_str()) +
         aim("(l) a past visit drawn, the slowest", draw.high, "<=", 50));
    press(child<QAbstractButton>(exec, "CmdRecommencer"));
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
    for (int r = 0; r < repetitions(); ++r) {
        smalls.push_back(timedRun(smallExec, runMs() / 2, false).nsPerVisit);
        larges.push_back(timedRun(largeExec, runMs() / 2, false).nsPerVisit);
    }
    const Spread ratio = spread(ratios(larges, smalls));
    line(format("(b) cost per visit at speed 0: 10,000 instructions %.0f ns, 10 instructions "
                "%.0f ns: %s",
                spread(larges).median, spread(smalls).median, show(ratio).c_str()) +
         aim("(b) cost per visit, 10,000 against 10 instructions", ratio.median, "<=", 1.2));
    // The same two loops walked unseen: how much of the difference is the walk's own, over
    // nodes that no longer fit the processor's nearest caches.
    const Initialisations placement{QStringLiteral("CoinNO"), "Hasard", "Hasard"};
    std::vector<double> smallsAlone, largesAlone;
    for (int r = 0; r < repetitions(); ++r) {
        smallsAlone.push_back(headlessNsPerVisit(small.quimbol.procedures(), placement));
        largesAlone.push_back(headlessNsPerVisit(large.quimbol.procedures(), placement));
    }
    line(format("(b) the interpreter alone: 10,000 instructions %.0f ns, 10 instructions %.0f ns: "
                "%s",
                spread(largesAlone).median, spread(smallsAlone).median,
                show(spread(ratios(largesAlone, smallsAlone))).c_str()));
}

// One editing press on the real button, with the repaint it causes, in ms.
double timedPress(Session& s, QAbstractButton* button)
{
    PaintCounter paints;
    s.view->viewport()->installEventFilter(&paints);
    const Clock::time_point start = Clock::now();
    press(button);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    const double ms = msSince(start);
    s.view->viewport()->removeEventFilter(&paints);
    if (paints.paints == 0)
        qWarning("a press left the tree unpainted");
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

// One press of an operation in a mixed program, in ms; r numbers the repetition.
double editOnce(Session& s, Operation op, int r)
{
    ProgramNode* debut = s.tree.Item(1);
    const auto mode = [&s](const char* name) { press(child<QAbstractButton>(s.editor, name)); };
    // The first instruction from the middle of the program on.
    ProgramNode* inMiddle = debut->childAt(debut->Children() / 2);
    while (inMiddle->Children() > 0)
        inMiddle = inMiddle->Next();
    const auto button = [&s](const char* name) { return child<QAbstractButton>(s.editor, name); };
    double ms = 0;
    switch (op) {
    case Operation::Append:
        mode("OptAjouter");
        s.tree.select(debut);
        Session::settle();
        ms = timedPress(s, button("cmdAction(0)"));
        break;
    case Operation::Insert:
        mode("OptInserer");
        s.tree.select(inMiddle);
        Session::settle();
        ms = timedPress(s, button("cmdAction(1)"));
        break;
    case Operation::Replace:
        mode("OptRemplacer");
        s.tree.select(inMiddle);
        Session::settle();
        ms = timedPress(s, button(r % 2 ? "cmdAction(2)" : "cmdAction(3)"));
        break;
    case Operation::Si:
    case Operation::Tq:
        mode("OptAjouter");
        s.tree.select(debut);
        Session::settle();
        ms = timedPress(s, button(op == Operation::Si ? "CmdControle(0)" : "CmdControle(1)"));
        break;
    case Operation::DeleteAction:
        s.tree.select(inMiddle);
        Session::settle();
        ms = timedPress(s, button("CmdSupprimer"));
        break;
    case Operation::DeleteBlock: {
        // A fresh 1,000-node loop in the middle for each repetition.
        const QString key = QStringLiteral("D%1").arg(900000 + r);
        s.tree.Add(inMiddle->Key(), ProgramTree::Previous, key, "TQ NON Devant Mur");
        for (int i = 0; i < 998; ++i)
            s.tree.Add(key, ProgramTree::Child, QStringLiteral("A%1").arg(900000 + 1000 * r + i),
                       "Avancer");
        s.tree.Add(key, ProgramTree::Child, QStringLiteral("E%1").arg(900000 + r), "FIN TQ");
        s.view->expandAll();
        Session::settle();
        s.tree.select(s.tree.find(key));
        Session::settle();
        ms = timedPress(s, button("CmdSupprimer"));
        break;
    }
    }
    Session::settle();
    return ms;
}

// An append into the innermost of loops nested `depth` deep, in a program of 3,000 nodes
// whatever the depth: the session and the innermost loop.
ProgramNode* innermostLoop(Session& s)
{
    ProgramNode* innermost = s.tree.Item(1);
    for (ProgramNode* inner = innermost; inner;) {
        innermost = inner;
        inner = nullptr;
        for (int i = 0; i < innermost->Children(); ++i)
            if (innermost->childAt(i)->Children() > 0)
                inner = innermost->childAt(i);
    }
    return innermost;
}

double appendInside(Session& s, ProgramNode* loop)
{
    s.tree.select(loop);
    Session::settle();
    const double ms = timedPress(s, child<QAbstractButton>(s.editor, "cmdAction(1)"));
    Session::settle();
    return ms;
}

// (c) Each editing operation through its button, with its repaint, at 1,000 and 50,000
// nodes taken in turn; an append deep in nested loops; the deletion of a very large block.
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
    Session smallSession(mixedProgram(1000));
    Session largeSession(mixedProgram(50000));
    for (const auto& o : operations) {
        std::vector<double> small, large;
        for (int r = 0; r < repetitions(); ++r) {
            small.push_back(editOnce(smallSession, o.op, r));
            large.push_back(editOnce(largeSession, o.op, r));
        }
        const double ratio = spread(large).median / spread(small).median;
        const std::string id = std::string("(c) ") + o.name;
        line(format("(c) %s: %s ms at 1,000 nodes, %s ms at 50,000", o.name,
                    show(spread(small)).c_str(), show(spread(large)).c_str()) +
             aim(id + " at 50,000 nodes", spread(large).median, "<=", 16) +
             format(", ratio %.2f", ratio) +
             (o.ratioTarget ? aim(id + ", 50,000 against 1,000", ratio, "<=", 2)
                            : std::string(" (no target)")));
    }
    Session shallowSession(nestedLoops(10, 3000 / 10 - 2));
    Session deepSession(nestedLoops(1000, 3000 / 1000 - 2));
    ProgramNode* shallowLoop = innermostLoop(shallowSession);
    ProgramNode* deepLoop = innermostLoop(deepSession);
    std::vector<double> shallow, deep;
    for (int r = 0; r < repetitions(); ++r) {
        shallow.push_back(appendInside(shallowSession, shallowLoop));
        deep.push_back(appendInside(deepSession, deepLoop));
    }
    const double ratio = spread(deep).median / spread(shallow).median;
    line(format("(c) append in loops nested 10 deep %s ms, 1,000 deep %s ms",
                show(spread(shallow)).c_str(), show(spread(deep)).c_str()) +
         aim("(c) append 1,000 deep", spread(deep).median, "<=", 16) +
         format(", ratio %.2f", ratio) + aim("(c) append, 1,000 against 10 deep", ratio, "<=", 2) +
         "; 3,000 nodes either way");
}

// "Supprimer" of a block of loops nested `depth` deep, 18 actions in each (20 nodes a level),
// then "Annuler" and "Rétablir" by their keys on the frame, as a pupil would.
struct UndoTimes {
    std::vector<double> deletion, undo, redo;
};

void deleteUndoRedo(int depth, UndoTimes& times)
{
    Session s(nestedLoops(depth, 18));
    s.tree.select(s.tree.Item(1)->Child());
    Session::settle();
    times.deletion.push_back(timedPress(s, child<QAbstractButton>(s.editor, "CmdSupprimer")));
    const auto key = [&](Qt::Key k) {
        const Clock::time_point start = Clock::now();
        s.frameKey(k);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        return msSince(start);
    };
    const int before = s.tree.Count();
    times.undo.push_back(key(Qt::Key_Z));
    if (s.tree.Count() == before)
        qFatal("Ctrl+Z brought nothing back");
    times.redo.push_back(key(Qt::Key_Y));
    if (s.tree.Count() != before)
        qFatal("Ctrl+Y did not remove the block again");
}

// (c) The deletion of a 20,000-node block, its "Annuler" and its "Rétablir"; the same at
// 2,000 nodes, taken in turn, for how they grow.
void largeBlock()
{
    UndoTimes small, large;
    for (int r = 0; r < repetitions(); ++r) {
        deleteUndoRedo(100, small);
        deleteUndoRedo(1000, large);
    }
    const Spread deletion = spread(large.deletion), undo = spread(large.undo),
                 redo = spread(large.redo);
    line(format("(c) Supprimer of a 20,000-node block (loops nested 1,000 deep): %s ms",
                show(deletion, "%.1f").c_str()) +
         aim("(c) Supprimer of a 20,000-node block", deletion.median, "<=", 100));
    line(format("(c) Annuler of it: %s ms", show(undo, "%.1f").c_str()) +
         aim("(c) Annuler of a 20,000-node deletion", undo.median, "<=", 50) +
         format(", %.2f x the deletion", undo.median / deletion.median) +
         aim("(c) Annuler against the deletion", undo.median / deletion.median, "<=", 2) +
         format(", %.1f x its time at 2,000 nodes", undo.median / spread(small.undo).median) +
         aim("(c) Annuler, 20,000 against 2,000 nodes", undo.median / spread(small.undo).median,
             "<=", 12));
    line(format("(c) Retablir of it: %s ms", show(redo, "%.1f").c_str()) +
         aim("(c) Retablir of a 20,000-node deletion", redo.median, "<=", 50));
}

// A workspace of `procedures` procedures besides the main program, each of `nodes` nodes
// in the main program's shape, saved in a file.
QString savedWorkspace(const QTemporaryDir& dir, const QString& name, int mainNodes, int procedures)
{
    ProgramTree tree;
    build(tree, mixedProgram(mainNodes));
    tree.restoreCounters(tree.Count(), tree.Count(), tree.Count());
    WorkspaceData data = startUpWorkspace();
    data.procedures[0] = capture(tree, data.procedures[0].name);
    ProgramTree small;
    build(small, mixedProgram(20));
    small.restoreCounters(small.Count(), small.Count(), small.Count());
    for (int n = 1; n <= procedures; ++n)
        data.procedures.append(capture(small, QStringLiteral("Proc%1").arg(n)));
    const QString path = dir.filePath(name);
    if (!ProgramWriter::save(path, data).isEmpty())
        qFatal("could not write %s", qPrintable(path));
    return path;
}

struct Startup {
    double ms = 0;
    double kib = 0;
};
Startup startOnce(const QString& program, const QStringList& arguments);

// The program's peak memory, in MiB a procedure of the file, when started on it.
double memoryWith(const QString& file)
{
    const QString program = QStringLiteral(QUIMBOL_PROGRAM);
    const Startup run = startOnce(program, file.isEmpty() ? QStringList() : QStringList{file});
    return run.kib / 1024 / 100;
}

// (f) Opening a 50,000-node program and saving it; "Nouveau" after it; opening a workspace
// of 100 procedures, with what each costs in memory.
void files()
{
    QTemporaryDir dir;
    const QString large = savedWorkspace(dir, "large.quimbol", 50000, 0);
    const QString many = savedWorkspace(dir, "many.quimbol", 20, 100);
    std::vector<double> open, save, nouveau, openMany;
    Session s({});
    WorkspaceFiles& files = s.quimbol.files();
    // What a procedure costs in memory: the program's own peak, started on the file of 100
    // procedures and on none, each time a process of its own.
    std::vector<double> perProcedure;
    for (int r = 0; r < repetitions(); ++r)
        perProcedure.push_back(memoryWith(many) - memoryWith({}));
    for (int r = 0; r < repetitions(); ++r) {
        Clock::time_point start = Clock::now();
        if (!files.open(large))
            qFatal("could not open %s: %s", qPrintable(large),
                   qPrintable(s.dialogs.messages.join(u' ')));
        Session::settle();
        open.push_back(msSince(start));
        if (s.tree.Count() < 50000)
            qFatal("the large program did not come in whole");

        s.dialogs.paths.enqueue(dir.filePath("saved.quimbol"));
        start = Clock::now();
        files.saveAs();
        save.push_back(msSince(start));

        // "Nouveau" by its key on the frame.
        start = Clock::now();
        s.frameKey(Qt::Key_N);
        Session::settle();
        nouveau.push_back(msSince(start));
        if (s.tree.Count() != 2)
            qFatal("Nouveau left the program as it was");

        start = Clock::now();
        if (!files.open(many))
            qFatal("could not open %s: %s", qPrintable(many),
                   qPrintable(s.dialogs.messages.join(u' ')));
        Session::settle();
        openMany.push_back(msSince(start));
        if (s.quimbol.workspace().NbProcedures() != 100)
            qFatal("the 100 procedures did not all come in");
        s.frameKey(Qt::Key_N);
        Session::settle();
    }
    line(format("(f) Ouvrir of a 50,000-node program: %s ms", show(spread(open), "%.0f").c_str()) +
         aim("(f) Ouvrir of a 50,000-node program", spread(open).median, "<=", 300) +
         format("; Enregistrer sous of it %s ms", show(spread(save), "%.0f").c_str()) +
         aim("(f) Enregistrer of a 50,000-node program", spread(save).median, "<=", 250));
    line(format("(f) Nouveau after a 50,000-node program: %s ms",
                show(spread(nouveau), "%.1f").c_str()) +
         aim("(f) Nouveau after a 50,000-node program", spread(nouveau).median, "<=", 100));
    line(format("(f) Ouvrir of 100 procedures: %s ms", show(spread(openMany), "%.0f").c_str()) +
         aim("(f) Ouvrir of 100 procedures", spread(openMany).median, "<=", 1000) +
         format(", %s MiB a procedure (peak, with the file against without)",
                show(spread(perProcedure)).c_str()) +
         aim("(f) memory a procedure", spread(perProcedure).median, "<=", 4));
}

qint64 monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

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
    for (int r = 0; r < std::max(15, repetitions()); ++r) {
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
    const Spread t = spread(ratios(time, refTime)), m = spread(ratios(memory, refMemory));
    line(format("(d) start-up to the first frame shown: %s ms, the same frame in plain Qt %s ms: "
                "%s",
                show(spread(time), "%.1f").c_str(), show(spread(refTime), "%.1f").c_str(),
                show(t).c_str()) +
         aim("(d) start-up against plain Qt", t.median, "<=", 1.3) +
         format("; a bare QMainWindow with a QMdiArea %.1f ms", spread(bareTime).median));
    line(format("(d) peak memory (VmHWM): %s MiB, the same frame in plain Qt %s MiB: %s",
                show(spread(memory), "%.1f").c_str(), show(spread(refMemory), "%.1f").c_str(),
                show(m).c_str()) +
         aim("(d) peak memory against plain Qt", m.median, "<=", 1.2) +
         format("; a bare QMainWindow with a QMdiArea %.1f MiB", spread(bareMemory).median));
}

// (e) "Essayer sur 100 plateaux" on a program of 100 instructions: a loop looking for the
// chest that holds 33 tests, each turning at the border or else stepping. Most boards
// keep it going to the cap, so this is close to the slowest a trial gets.
void trialsOnHundredBoards()
{
    const QStringList lines = hundredInstructionLoop();
    ProgramTree tree;
    build(tree, lines);
    Procedures procedures;
    procedures.add(&tree);
    TrialSettings settings;
    settings.placement = {"Hasard", "Hasard", "Hasard"};
    settings.baseSeed = 0;
    const TrialResult result = Trials::run(procedures, settings);
    std::vector<double> all, one;
    for (int r = 0; r < repetitions(); ++r) {
        settings.baseSeed = quint64(r);
        for (int threads : {0, 1}) {
            settings.threads = threads;
            const Clock::time_point start = Clock::now();
            Trials::run(procedures, settings);
            (threads ? one : all).push_back(msSince(start));
        }
    }
    line(format("(e) Essayer sur 100 plateaux, 100 instructions: %s ms on %d threads",
                show(spread(all), "%.0f").c_str(), QThread::idealThreadCount()) +
         aim("(e) Essayer sur 100 plateaux", spread(all).median, "<", 1000) +
         format(", %s ms on one; %d at FIN, %d bumps, %d endless",
                show(spread(one), "%.0f").c_str(), result.count(TrialResult::Fin),
                result.count(TrialResult::Bump), result.count(TrialResult::Cap)));
}

// A board of that size with a wall on every third edge and a mark on every fifth cell, the
// chest in the far corner: what a teacher's maze holds, and more.
FixedBoard maze(int rows, int cols)
{
    FixedBoard board = FixedBoard::empty(rows, cols);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < cols; ++x) {
            board.walls.set(x, y, 1 + (x + y) % 2, (x * 7 + y * 3) % 3 == 0);
            board.setMarque(x, y, (x + 2 * y) % 5 == 1);
        }
    board.tresor = QPoint(cols - 1, rows - 1);
    return board;
}

// A press and release of the left button at a point of the widget, through its window.
void pressAt(QWidget* widget, QPoint at)
{
    QTest::mousePress(widget, Qt::LeftButton, {}, at);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
}

// (g) Boards: a click of the board editor on a 15 x 20 maze, with its repaint; and
// "Recommencer" drawing a fixed board against drawing a random one of the same size,
// measured in turn on the same window.
void boards()
{
    Session s({});
    FrmExec* exec = s.openExecution();
    Workspace& ws = s.quimbol.workspace();
    ws.showBoardEditor();
    BoardEditor* editor = ws.boardEditor();
    // Where the frame's window is sure to show it whole.
    ws.boardEditorWindow()->move(0, 0);
    editor->setBoard(maze(FixedBoard::MaxRows, FixedBoard::MaxCols));
    editor->setTool(BoardTools::Tool::Marque);
    Session::settle();
    GrdTerrain* grid = editor->grid();
    std::vector<double> clicks;
    for (int r = 0; r < 4 * repetitions(); ++r) {
        const QRect cell = grid->cellRect(r % FixedBoard::MaxCols, (r * 7) % FixedBoard::MaxRows);
        const Clock::time_point start = Clock::now();
        pressAt(grid, cell.center());
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        clicks.push_back(msSince(start));
    }
    if (editor->undoStack().count() == 0)
        qWarning("the board editor's clicks changed nothing");
    const Spread click = spread(clicks);
    line(format("(g) a board-editor click on a 15 x 20 board: %s ms", show(click).c_str()) +
         aim("(g) board-editor click", click.median, "<=", 16) +
         format(", 90th percentile %.2f", percentile(clicks, 0.9)));

    // The random boards of this session are all alike, 9 x 12: the same board kept as the
    // fixed one is drawn by the other path, with the same pictures; then a maze as large.
    auto* recommencer = child<QAbstractButton>(exec, "CmdRecommencer");
    const auto inTurn = [&](const FixedBoard& board, std::vector<double>& fixed,
                            std::vector<double>& random) {
        ws.boards().useBoard(board);
        for (int r = 0; r < 4 * repetitions(); ++r) {
            for (bool chosen : {true, false}) {
                ws.boards().chooseFixed(chosen);
                Session::settle();
                const Clock::time_point start = Clock::now();
                press(recommencer);
                QCoreApplication::sendPostedEvents();
                QCoreApplication::processEvents();
                (chosen ? fixed : random).push_back(msSince(start));
            }
        }
    };
    std::vector<double> same, random, mazes, random2;
    inTurn(exec->currentBoard(), same, random);
    inTurn(maze(9, 12), mazes, random2);
    const Spread ratio = spread(ratios(same, random));
    line(format("(g) Recommencer on a fixed 9 x 12 board: %s ms, on a random one %s ms: %s",
                show(spread(same)).c_str(), show(spread(random)).c_str(), show(ratio).c_str()) +
         aim("(g) drawing a fixed board against a random one", ratio.median, "<=", 1.1) +
         format("; with walls and 22 marks %s ms", show(spread(mazes)).c_str()));
}

// "Vérifier": a shipped solution checked on two threads, on every shipped exercise, and on
// 10 fixed and 100 random boards (the chest-finding exercise, its fixed boards made up to 10
// with boards of its own family); then a program that never ends on those 110 boards.
void checkExercises()
{
    const auto median = [](const Exercise& exercise, const LoadedProgram& program) {
        std::vector<double> times;
        for (int r = 0; r < repetitions(); ++r) {
            const Clock::time_point start = Clock::now();
            ExerciseCheck::check(program, exercise, 2);
            times.push_back(msSince(start));
        }
        return spread(times);
    };
    double worst = 0;
    QString worstTitle;
    std::optional<Exercise> tresor;
    for (const QString& path : ShippedExercises::paths()) {
        const Exercise exercise = *ExerciseReader::readFile(path).exercise;
        const LoadedProgram solution(*exercise.solution);
        const double ms = median(exercise, solution).median;
        if (ms > worst) {
            worst = ms;
            worstTitle = exercise.title;
        }
        if (exercise.random && exercise.random->count == 100)
            tresor = exercise;
    }
    Exercise big = *tresor;
    for (int i = 0; big.boards.size() < 10; ++i)
        big.boards.append({ExerciseBoard::Role::Hidden,
                           ExerciseCheck::boardAt(*tresor, big.boards.size() + i),
                           {},
                           {}});
    const LoadedProgram solution(*big.solution);
    const Spread ms = median(big, solution);
    const LoadedProgram endless(QList<ProcedureData>{
        {"Programme Principal",
         {{"D", "DEBUT", 0}, {"D1", "TQ NON Sur Marque", 1}, {"E2", "FIN TQ", 2}, {"E", "FIN", 0}},
         0,
         2,
         0}});
    const Clock::time_point start = Clock::now();
    const CheckResult never = ExerciseCheck::check(endless, big, 2);
    const double neverMs = msSince(start);
    line(format(
             "(i) Vérifier on %d fixed + %d random boards, the shipped solution, 2 threads: %s ms",
             int(big.boards.size()), big.random->count, show(ms, "%.1f").c_str()) +
         aim("(i) Vérifier on 10 + 100 boards", ms.median, "<=", 100) +
         format("; slowest shipped exercise %.1f ms (%s); a program that never ends %.0f ms "
                "(%d boards at the cap of %d steps)",
                worst, qPrintable(worstTitle), neverMs, int(never.boards.size()),
                ExerciseCheck::StepCap));
}

// The offscreen platform says so each time a window is raised; nothing to learn from it.
void dropPlatformNoise(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtWarningMsg && text.startsWith(u"This plugin does not support "))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(text));
}

// A class of 30 pupils hands in the last shipped exercise: ten reference solutions, ten
// starting programs, ten that turn for ever and run to the step cap on every board. The
// check of the folder, as "Vérifier une classe…" does it, on all cores and on two.
void classCheck()
{
    const QString path = ShippedExercises::paths().last();
    const ExerciseReader::Result read = ExerciseReader::readFile(path);
    if (!read.exercise || !read.exercise->solution)
        qFatal("no shipped exercise with a solution at %s", qPrintable(path));
    const Exercise& exercise = *read.exercise;
    QTemporaryDir dir;
    WorkspaceData solved = *read.workspace;
    solved.procedures = *exercise.solution;
    ProgramTree endless;
    build(endless, {"TQ NON Devant Tresor", "  A Droite", "  FIN TQ"});
    endless.restoreCounters(10, 10, 10);
    WorkspaceData turning = *read.workspace;
    turning.procedures = {capture(endless, Words::MainProgramCaption)};
    for (int i = 0; i < 30; ++i) {
        const WorkspaceData& handed = i % 3 == 0 ? solved : i % 3 == 1 ? *read.workspace : turning;
        ExerciseWriter::save(dir.filePath(QStringLiteral("eleve%1.quimbol").arg(i + 1)), handed,
                             &exercise);
    }
    std::vector<double> all, two;
    int passed = 0;
    for (int r = 0; r < repetitions(); ++r) {
        for (int threads : {0, 2}) {
            const Clock::time_point start = Clock::now();
            const QList<PupilResult> results =
                ClassCheck::checkFolder(dir.path(), exercise, threads);
            (threads ? two : all).push_back(msSince(start));
            passed = int(std::count_if(results.cbegin(), results.cend(),
                                       [](const PupilResult& p) { return p.passed(); }));
        }
    }
    line(format("(h) Vérifier une classe, 30 fichiers of \"%s\" (%d boards): %s ms on two "
                "threads",
                qPrintable(exercise.title), exercise.boardCount(),
                show(spread(two), "%.0f").c_str()) +
         aim("(h) Vérifier une classe", spread(two).median, "<", 2000) +
         format(", %s ms on %d; %d passed", show(spread(all), "%.0f").c_str(),
                QThread::idealThreadCount(), passed));
}

// (j) The class check from the command line, as a school's server runs it at night: the
// program itself, with no display, on 1,000 pupils' files of the shipped maze, on two
// threads. The class holds what a class hands in: most solve it, some hand in the
// starting program, one in ten a loop that never ends.
void commandLineClassCheck()
{
    const QString path = ShippedExercises::paths().last();
    const ExerciseReader::Result read = ExerciseReader::readFile(path);
    if (!read.exercise || !read.exercise->solution)
        qFatal("no shipped exercise with a solution at %s", qPrintable(path));
    const Exercise& exercise = *read.exercise;
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("classe"));
    QDir().mkpath(folder);
    const QString teacher = dir.filePath(QStringLiteral("exercice.quimbol"));
    QFile::copy(path, teacher);
    WorkspaceData solved = *read.workspace;
    solved.procedures = *exercise.solution;
    ProgramTree endless;
    build(endless, {"TQ NON Devant Tresor", "  A Droite", "  FIN TQ"});
    endless.restoreCounters(10, 10, 10);
    WorkspaceData turning = *read.workspace;
    turning.procedures = {capture(endless, Words::MainProgramCaption)};
    constexpr int pupils = 1000;
    for (int i = 0; i < pupils; ++i) {
        const WorkspaceData& handed = i % 10 == 9   ? turning
                                      : i % 10 >= 6 ? *read.workspace
                                                    : solved;
        ExerciseWriter::save(QStringLiteral("%1/eleve%2.quimbol").arg(folder).arg(i + 1), handed,
                             &exercise);
    }
    std::vector<double> two;
    QString table;
    for (int r = 0; r < std::max(3, repetitions() / 3); ++r) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        process.setProcessEnvironment(env);
        const Clock::time_point start = Clock::now();
        process.start(QStringLiteral(QUIMBOL_PROGRAM),
                      {QStringLiteral("--verifier-classe"), folder, QStringLiteral("--exercice"),
                       teacher, QStringLiteral("--threads"), QStringLiteral("2")});
        if (!process.waitForFinished(600000) || process.exitCode() != 0)
            qFatal("the class check from the command line failed");
        two.push_back(msSince(start));
        table = QString::fromUtf8(process.readAllStandardOutput());
    }
    const qsizetype passed = table.count(QStringLiteral(" oui "));
    line(format("(j) quimbol --verifier-classe on %d files of \"%s\" (%d boards), no display: "
                "%s ms on two threads",
                pupils, qPrintable(exercise.title), exercise.boardCount(),
                show(spread(two), "%.0f").c_str()) +
         aim("(j) class check from the command line", spread(two).median, "<=", 1000) +
         format("; %d passed", int(passed)));
}

// "Bilan de la classe…" on a term: 30 pupils' folders, each with a file for every shipped
// exercise (every other one solved, the others the starting program), checked on two
// threads; and how soon "Annuler" is answered while never-ending programs run.
void bilanOfATerm()
{
    QList<Exercise> exercises;
    QList<WorkspaceData> solved, started;
    for (const QString& path : ShippedExercises::paths()) {
        const ExerciseReader::Result read = ExerciseReader::readFile(path);
        if (!read.exercise || !read.exercise->solution)
            qFatal("no shipped exercise with a solution at %s", qPrintable(path));
        exercises << *read.exercise;
        started << *read.workspace;
        solved << *read.workspace;
        solved.back().procedures = *read.exercise->solution;
    }
    QTemporaryDir dir;
    constexpr int pupils = 30;
    for (int i = 0; i < pupils; ++i) {
        const QString folder = dir.filePath(QStringLiteral("eleve %1").arg(i + 1));
        QDir().mkpath(folder);
        for (int e = 0; e < exercises.size(); ++e) {
            // Each pupil's actions numbered apart, as pupils who built the same program
            // by other paths: no file is known from another's.
            WorkspaceData handed = (i + e) % 2 == 0 ? solved[e] : started[e];
            for (ProcedureData& procedure : handed.procedures) {
                for (NodeData& node : procedure.nodes)
                    if (node.key.startsWith(u'A'))
                        node.key = QStringLiteral("A%1").arg(node.key.mid(1).toInt() + 100 * i);
                procedure.nbActions += 100 * i;
            }
            ExerciseWriter::save(QStringLiteral("%1/%2.quimbol").arg(folder).arg(e + 1), handed,
                                 &exercises[e]);
        }
    }
    std::vector<double> two;
    int passed = 0;
    for (int r = 0; r < std::max(3, repetitions() / 3); ++r) {
        const Clock::time_point start = Clock::now();
        ClassCheck check(exercises, 2);
        const ClassBilan bilan(check.checkFolder(dir.path()), exercises);
        two.push_back(msSince(start));
        passed = 0;
        for (const ClassBilan::Row& row : bilan.rows())
            passed += row.passed;
    }

    // Never-ending programs, each of its own, so that none is known from another.
    QTemporaryDir endless;
    const Exercise& last = exercises.last();
    for (int i = 0; i < 200; ++i) {
        ProgramTree tree;
        QStringList lines(i, QStringLiteral("A Droite"));
        lines << QStringLiteral("TQ NON Devant Tresor") << QStringLiteral("  A Droite")
              << QStringLiteral("  FIN TQ");
        build(tree, lines);
        tree.restoreCounters(1000, 1000, 1000);
        WorkspaceData turning = started.last();
        turning.procedures = {capture(tree, Words::MainProgramCaption)};
        ExerciseWriter::save(endless.filePath(QStringLiteral("eleve%1.quimbol").arg(i)), turning,
                             &last);
    }
    std::vector<double> answers;
    for (int r = 0; r < std::max(3, repetitions() / 3); ++r) {
        ClassCheckRunner runner;
        bool done = false;
        QObject::connect(&runner, &ClassCheckRunner::finished, [&done] { done = true; });
        runner.start(endless.path(), {last}, 2);
        QTest::qWait(300);
        const Clock::time_point asked = Clock::now();
        runner.cancel();
        while (!done)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        answers.push_back(msSince(asked));
    }
    line(format("(k) Bilan de la classe, %d pupils x %d exercises: %s ms on two threads", pupils,
                int(exercises.size()), show(spread(two), "%.0f").c_str()) +
         aim("(k) Bilan de la classe", spread(two).median, "<=", 2000) +
         format("; %d passed; \"Annuler\" answered in %s ms", passed,
                show(spread(answers), "%.1f").c_str()) +
         aim("(k) Annuler", spread(answers).median, "<=", 100));
}

// Every figure, by the letter that runs it alone.
const struct {
    const char* letter;
    void (*measure)();
} figures[] = {
    {"a", speedZero},
    {"a", stopAtSpeeds},
    {"b", perVisitCost},
    {"c", editingClicks},
    {"c", largeBlock},
    {"d", startup},
    {"e", trialsOnHundredBoards},
    {"f", files},
    {"g", boards},
    {"h", classCheck},
    {"i", checkExercises},
    {"j", commandLineClassCheck},
    {"k", bilanOfATerm},
    {"l", recording},
    {"m", coverageCost},
    {"n", shrinkTime},
};

} // namespace

int main(int argc, char* argv[])
{
    // Letters run those figures alone ("a" to "i"), for profiling.
    const std::string only = argc >= 2 ? argv[1] : "";
    qInstallMessageHandler(dropPlatformNoise);
    QApplication app(argc, argv);
    line(format("Figures: median [least-most] of %d repetitions or more.", repetitions()));
    for (const auto& f : figures)
        if (only.empty() || only.find(f.letter) != std::string::npos)
            f.measure();
    if (missed.empty())
        return 0;
    for (const std::string& figure : missed)
        line("MISSED " + figure);
    return 1;
}
