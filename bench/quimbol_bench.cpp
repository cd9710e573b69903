// Measures what the program promises about speed and prints the figures side by side.
#include "BoardView.h"
#include "Dialogs.h"
#include "EventPump.h"
#include "Interpreter.h"
#include "ProgramTree.h"
#include "Procedures.h"
#include "Random.h"
#include "SensorBoxes.h"
#include "World.h"

#include <QCoreApplication>
#include <QElapsedTimer>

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

// Median over the repetitions of the seconds one call of `work` takes.
double medianSeconds(const std::function<void()>& work)
{
    std::vector<double> seconds;
    for (int i = 0; i < repetitions; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        seconds.push_back(double(timer.nsecsElapsed()) / 1e9);
    }
    return median(seconds);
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

// (b) The interpreter's cost per visit must not grow with the program's length.
void perVisitCostByLength()
{
    auto secondsPerVisit = [](int instructions) {
        ProgramTree tree;
        for (int i = 1; i <= instructions; ++i)
            tree.Add("D", ProgramTree::Child, "A" + QString::number(i), "A Droite");
        Procedures procedures;
        procedures.add(&tree);
        HalfRandom random;
        SilentDialogs dialogs;
        NullBoard board;
        PlainSensors sensors;
        World world(random, dialogs, board, sensors);
        world.InitWindow();
        world.InitPrg({"Hasard", "Nord", "Hasard"});
        NoPump pump;
        Interpreter interpreter(procedures, world, pump, [] { return 0; });
        const int runs = std::max(1, 200000 / instructions);
        const double seconds = medianSeconds([&] {
            for (int r = 0; r < runs; ++r)
                interpreter.Executer(0);
        });
        return seconds / (double(runs) * (instructions + 1));
    };
    const double small = secondsPerVisit(10);
    const double large = secondsPerVisit(10000);
    std::printf("(b) cost per visit: 10 instructions %.1f ns, 10,000 instructions %.1f ns, "
                "ratio %.2f (target <= 1.2)\n",
                small * 1e9, large * 1e9, large / small);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    perVisitCostByLength();
    return 0;
}
