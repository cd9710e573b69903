// Measures what the program promises about speed and prints the figures side by side.
#include "BoardView.h"
#include "Dialogs.h"
#include "EventPump.h"
#include "Interpreter.h"
#include "NomsActions.h"
#include "Procedures.h"
#include "ProgramTree.h"
#include "Random.h"
#include "SensorBoxes.h"
#include "TrialResult.h"
#include "Trials.h"
#include "World.h"

#include "FrmExec.h"
#include "FrmSaisie.h"
#include "MDIQuimbol.h"
#include "Quimbol.h"
#include "Workspace.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSlider>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QTreeView>

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int repetitions = 7;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}


struct NullBoard final : BoardView {
    void setGridSize(int, int) override {}
    void setColumnWidth(int, int) override {}
    void setRowHeight(int, int) override {}
    int gridWidth() const override { return 6375; }
    int gridHeight() const override { return 4455; }
    int gridLineWidth() const override { return 2; }
    void showPicture(int, int, CellPicture) override {}
    void clearCell(int, int) override {}
};

struct PlainSensors final : SensorBoxes {
    std::array<int, 4> values{};
    int value(Sensor s) const override { return values[size_t(s)]; }
    void setValue(Sensor s, int v) override { values[size_t(s)] = v; }
};

struct NoPump final : EventPump {
    void processEvents() override {}
    void sleep(int) override {}
};

struct HalfRandom final : Random {
    double next() override { return 0.5; }
};

struct SilentDialogs final : Dialogs {
    void message(const QString&) override {}
    QString input(const QString&, const QString&) override { return {}; }
};

// A program of straight actions, ready to run on a null board.
struct StraightProgram {
    ProgramTree tree;
    Procedures procedures;
    HalfRandom random;
    SilentDialogs dialogs;
    NullBoard board;
    PlainSensors sensors;
    World world{random, dialogs, board, sensors};
    NoPump pump;
    Interpreter interpreter{procedures, world, pump, [] { return 0; }};
    int instructions;

    explicit StraightProgram(int count) : instructions(count)
    {
        for (int i = 1; i <= count; ++i)
            // As the editor does: every action node shares its text with NomsActions.
            tree.Add("D", ProgramTree::Child, "A" + QString::number(i), NomsActions()[1]);
        procedures.add(&tree);
        world.InitWindow();
        world.InitPrg({"Hasard", "Nord", "Hasard"});
    }

    // Seconds per visit over about 200,000 visits.
    double secondsPerVisit()
    {
        const int runs = std::max(1, 200000 / instructions);
        QElapsedTimer timer;
        timer.start();
        for (int r = 0; r < runs; ++r)
            interpreter.Executer(0);
        return double(timer.nsecsElapsed()) / 1e9 / (double(runs) * (instructions + 1));
    }
};

// (b) The interpreter's cost per visit must not grow with the program's length. The two
// sizes are measured in turn, so that whatever else the machine does weighs on both.
void perVisitCostByLength()
{
    StraightProgram small(10), large(10000);
    std::vector<double> smalls, larges, ratios;
    for (int r = 0; r < 3 * repetitions; ++r) {
        smalls.push_back(small.secondsPerVisit());
        larges.push_back(large.secondsPerVisit());
        ratios.push_back(larges.back() / smalls.back());
    }
    std::printf("(b) cost per visit: 10 instructions %.1f ns, 10,000 instructions %.1f ns, "
                "ratio %.2f (target <= 1.2)\n",
                median(smalls) * 1e9, median(larges) * 1e9, median(ratios));
}

struct FixedRandom final : Random {
    double next() override { return 0.37; }
};

// Counts the paints a widget gets.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

template <class W> W* child(QObject* root, const char* name)
{
    return root->findChild<W*>(QLatin1String(name));
}

// Adds a node as the last child of `parent` in the main program.
void addChild(ProgramTree& tree, const QString& parent, const QString& key, const QString& text)
{
    tree.Add(parent, ProgramTree::Child, key, text);
}

// (a) Speed 0: visits per second on the real execution window against a bare loop doing
// only processEvents() as often, and how often the board and the boxes repaint meanwhile.
void speedZero()
{
    SilentDialogs dialogs;
    FixedRandom random;
    Quimbol quimbol(dialogs, random);
    ProgramTree& tree = quimbol.workspace().editor(0)->tree();
    // Forever across the board and back: at a wall turn about, else step and drop a mark.
    addChild(tree, "D", "D1", "TQ NON toujours");
    addChild(tree, "D1", "D2", "SI Devant Mur");
    addChild(tree, "D2", "D3", "ALORS");
    addChild(tree, "D2", "D4", "SINON");
    addChild(tree, "D2", "E5", "FIN SI");
    addChild(tree, "D1", "E6", "FIN TQ");
    addChild(tree, "D3", "A1", "A Droite");
    addChild(tree, "D3", "A2", "A Droite");
    addChild(tree, "D4", "A3", "Avancer");
    addChild(tree, "D4", "A4", "Deposer Marque");
    quimbol.workspace().showExecutionWindow();
    FrmExec* exec = quimbol.workspace().executionWindow();
    child<QSlider>(exec, "SliVitesse")->setValue(0);
    QCoreApplication::processEvents();

    PaintCounter boardPaints, boxPaints;
    child<QWidget>(exec, "GrdTerrain")->installEventFilter(&boardPaints);
    child<QWidget>(exec, "ChkdevantMur")->installEventFilter(&boxPaints);
    long visits = 0;
    QObject::connect(exec, &FrmExec::runningNodeChanged, [&visits](qint16, ProgramNode* node) {
        if (node)
            ++visits;
    });

    const int runMs = qEnvironmentVariableIntValue("QUIMBOL_BENCH_RUN_MS") > 0
                          ? qEnvironmentVariableIntValue("QUIMBOL_BENCH_RUN_MS")
                          : 1500;
    std::vector<double> rates, floors, boardFps, boxFps;
    for (int r = 0; r < 5; ++r) {
        visits = 0;
        boardPaints.paints = boxPaints.paints = 0;
        QTimer::singleShot(runMs, exec, [exec] { exec->stop(); });
        QElapsedTimer timer;
        timer.start();
        child<QAbstractButton>(exec, "CmdExec")->click();
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        rates.push_back(double(visits) / seconds);
        boardFps.push_back(boardPaints.paints / seconds);
        boxFps.push_back(boxPaints.paints / seconds);
        child<QAbstractButton>(exec, "CmdRecommencer")->click();

        timer.restart();
        for (long i = 0; i < visits; ++i)
            QCoreApplication::processEvents();
        floors.push_back(double(visits) / (double(timer.nsecsElapsed()) / 1e9));
    }
    const double rate = median(rates), floor = median(floors);
    std::printf("(a) speed 0: %.0f visits/s, bare processEvents() loop %.0f/s, ratio %.2f "
                "(target >= 0.5); board repainted %.0f/s, sensor box %.0f/s (target >= 30)\n",
                rate, floor, rate / floor, median(boardFps), median(boxFps));
}

// (c) One click of "Avancer" in append mode, with its repaint and the new node made
// visible, in a tree of 100 nodes and in one of 10,000.
void appendClick()
{
    SilentDialogs dialogs;
    FixedRandom random;
    auto secondsPerClick = [&](int nodes) {
        Quimbol quimbol(dialogs, random);
        FrmSaisie* editor = quimbol.workspace().editor(0);
        ProgramTree& tree = editor->tree();
        for (int i = tree.Count(); i < nodes; ++i) {
            tree.incrementNbActions();
            addChild(tree, "D", "A" + QString::number(tree.NbActions()), "Avancer");
        }
        tree.Item(1)->setSelected(true);
        auto* avancer = child<QAbstractButton>(editor, "cmdAction(0)");
        QCoreApplication::processEvents();
        std::vector<double> seconds;
        for (int i = 0; i < 25; ++i) {
            QElapsedTimer timer;
            timer.start();
            avancer->click();
            quimbol.frame().repaint();
            QCoreApplication::processEvents();
            seconds.push_back(double(timer.nsecsElapsed()) / 1e9);
        }
        return median(seconds);
    };
    const double small = secondsPerClick(100);
    const double large = secondsPerClick(10000);
    std::printf("(c) append click: 100 nodes %.2f ms, 10,000 nodes %.2f ms (target <= 16), "
                "ratio %.2f (target <= 3)\n",
                small * 1e3, large * 1e3, large / small);
}

qint64 monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Runs in a child process: shows the frame, once painted prints the time since the parent
// launched it and the peak memory, and the number of widgets shown.
int startupChild(bool bare, qint64 launchedNs, int widgets, int argc, char* argv[])
{
    QApplication app(argc, argv);
    SilentDialogs dialogs;
    FixedRandom random;
    std::unique_ptr<Quimbol> quimbol;
    std::unique_ptr<QMainWindow> plain;
    QWidget* frame = nullptr;
    if (bare) {
        // The same frame built with plain Qt: a menu bar, the workspace, one child window
        // holding the editor's kinds of controls, as many of each, doing nothing.
        plain = std::make_unique<QMainWindow>();
        for (const char* menu : {"&Fichier", "&Fenêtre", "&?"})
            plain->menuBar()->addMenu(QString::fromUtf8(menu))->addAction(QStringLiteral("x"));
        auto* area = new QMdiArea;
        plain->setCentralWidget(area);
        auto* page = new QWidget;
        auto* tabs = new QTabWidget(page);
        auto* actions = new QWidget;
        auto* settings = new QWidget;
        tabs->addTab(actions, QStringLiteral("Actions"));
        tabs->addTab(settings, QStringLiteral("Initialisations"));
        for (int i = 0; i < 6; ++i)
            new QPushButton(QStringLiteral("Bouton"), actions);
        for (int i = 0; i < 4; ++i)
            new QCheckBox(QStringLiteral("Case"), actions);
        for (int i = 0; i < 5; ++i) {
            auto* list = new QComboBox(i < 2 ? actions : settings);
            list->setEditable(true);
            list->addItems({"Hasard", "Un Bord", "UnCoin", "CoinNE", "CoinSE", "CoinNO"});
        }
        for (int i = 0; i < 3; ++i)
            new QGroupBox(QStringLiteral("Cadre"), i ? settings : actions);
        for (int i = 0; i < 4; ++i)
            new QLabel(QStringLiteral("Texte"), settings);
        auto* model = new QStandardItemModel(page);
        model->appendRow(new QStandardItem(QStringLiteral("DEBUT")));
        model->appendRow(new QStandardItem(QStringLiteral("FIN")));
        (new QTreeView(page))->setModel(model);
        for (int i = 0; i < 3; ++i)
            new QRadioButton(QStringLiteral("Choix"), page);
        for (int i = 0; i < 2; ++i)
            new QPushButton(QStringLiteral("Bouton"), page);
        new QScrollArea(page);
        Q_UNUSED(widgets);
        area->addSubWindow(page)->show();
        plain->setGeometry(QApplication::primaryScreen()->availableGeometry());
        plain->showMaximized();
        frame = plain.get();
    } else {
        quimbol = std::make_unique<Quimbol>(dialogs, random);
        frame = &quimbol->frame();
    }
    QCoreApplication::processEvents();
    frame->repaint();
    const double ms = double(monotonicNs() - launchedNs) / 1e6;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%f %ld %d\n", ms, usage.ru_maxrss, int(frame->findChildren<QWidget*>().size()));
    return 0;
}

// (d) Start-up to the first shown frame and peak memory, against a bare Qt program.
void startup(const char* self)
{
    auto runChild = [self](const QString& mode, int widgets) {
        QProcess child;
        child.start(QString::fromLocal8Bit(self),
                    {mode, QString::number(monotonicNs()), QString::number(widgets)});
        child.waitForFinished(60000);
        const QStringList f = QString::fromLocal8Bit(child.readAllStandardOutput()).split(' ');
        if (f.size() < 3)
            return std::array<double, 3>{0, 0, 0};
        return std::array<double, 3>{f[0].toDouble(), f[1].toDouble(), f[2].toDouble()};
    };
    const int widgets = int(runChild("--startup-quimbol", 0)[2]);
    std::vector<double> qTime, qMem, bTime, bMem;
    for (int r = 0; r < repetitions; ++r) {
        const auto q = runChild("--startup-quimbol", 0);
        const auto b = runChild("--startup-bare", widgets);
        qTime.push_back(q[0]);
        qMem.push_back(q[1]);
        bTime.push_back(b[0]);
        bMem.push_back(b[1]);
    }
    std::printf(
        "(d) start-up to first frame: %.1f ms, the same frame in plain Qt (%d widgets) %.1f ms, "
        "ratio %.2f (target <= 1.3); peak memory %.1f MiB against %.1f MiB, "
        "ratio %.2f (target <= 1.2)\n",
        median(qTime), widgets, median(bTime), median(qTime) / median(bTime), median(qMem) / 1024,
        median(bMem) / 1024, median(qMem) / median(bMem));
}

// (e) "Essayer sur 100 plateaux" on a program of 100 instructions: a loop looking for the
// chest that holds 33 tests, each turning at the border or else stepping. Most boards
// keep it going to the cap, so this is close to the slowest a trial gets.
void trialsOnHundredBoards()
{
    ProgramTree tree;
    tree.Add("D", ProgramTree::Child, "D1", "TQ NON Devant Tresor");
    for (int i = 0; i < 33; ++i) {
        const QString n = QString::number(i);
        tree.Add("D1", ProgramTree::Child, "D2_" + n, "SI Devant Mur");
        tree.Add("D2_" + n, ProgramTree::Child, "D3_" + n, "ALORS");
        tree.Add("D2_" + n, ProgramTree::Child, "D4_" + n, "SINON");
        tree.Add("D2_" + n, ProgramTree::Child, "E5_" + n, "FIN SI");
        tree.Add("D3_" + n, ProgramTree::Child, "A6_" + n, "A Droite");
        tree.Add("D4_" + n, ProgramTree::Child, "A7_" + n, "Avancer");
    }
    tree.Add("D1", ProgramTree::Child, "E8", "FIN TQ");
    Procedures procedures;
    procedures.add(&tree);
    TrialSettings settings;
    settings.placement = {"Hasard", "Hasard", "Hasard"};
    auto milliseconds = [&](int threads) {
        settings.threads = threads;
        std::vector<double> times;
        for (int r = 0; r < repetitions; ++r) {
            settings.baseSeed = quint64(r);
            QElapsedTimer timer;
            timer.start();
            Trials::run(procedures, settings);
            times.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        return median(times);
    };
    settings.baseSeed = 0;
    const TrialResult result = Trials::run(procedures, settings);
    const double all = milliseconds(0), one = milliseconds(1);
    std::printf("(e) Essayer sur 100 plateaux, 100 instructions: %.0f ms on %d threads "
                "(target < 1000), %.0f ms on one; %d at FIN, %d bumps, %d endless\n",
                all, QThread::idealThreadCount(), one, result.count(TrialResult::Fin),
                result.count(TrialResult::Bump), result.count(TrialResult::Cap));
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc >= 4 &&
        (std::string(argv[1]) == "--startup-quimbol" || std::string(argv[1]) == "--startup-bare"))
        return startupChild(std::string(argv[1]) == "--startup-bare", std::atoll(argv[2]),
                            std::atoi(argv[3]), argc, argv);
    // A letter runs that figure alone ("a" to "e"), for profiling.
    const std::string only = argc >= 2 ? argv[1] : "";
    {
        QApplication app(argc, argv);
        if (only.empty() || only == "b")
            perVisitCostByLength();
        if (only.empty() || only == "a")
            speedZero();
        if (only.empty() || only == "c")
            appendClick();
        if (only.empty() || only == "e")
            trialsOnHundredBoards();
    }
    if (only.empty() || only == "d")
        startup(argv[0]);
    return 0;
}
