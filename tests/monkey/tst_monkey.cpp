#include "Monkey.h"

#include "FrmExec.h"
#include "FrmSaisie.h"
#include "MDIQuimbol.h"
#include "OwnSettings.h"
#include "Procedures.h"
#include "ProgramTree.h"
#include "ProgramTreeView.h"
#include "Quimbol.h"
#include "RunSession.h"
#include "Workspace.h"

#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

namespace {

struct RegressionSeed {
    quint32 seed;
    int actions;
    const char* caught;
    // Seeds found before the learner took signals walk as they did then, without.
    bool takesSignals = false;
};

// Seeds kept for what they once caught (or, for the first ones, for what they cover),
// replayed on every run.
const RegressionSeed regressionSeeds[] = {
    {1, 1000, "baseline: programs grow, runs walk and call procedures"},
    {2, 1000, "baseline"},
    {15, 1000, "a loop whose typed condition read \"SI x\" was taken for an SI block"},
    {202, 720, "the board editor's history, stepped through from the menu during a run"},
    {9021, 1500,
     "SIGTERM at every moment: between actions, in runs, pauses, message boxes, questions, and "
     "again while the start asks \"Récupérer le travail ?\"",
     true},
};
constexpr int freshActions = 2000;
constexpr int replayActions = 2000;

std::optional<quint32> envSeed()
{
    bool ok = false;
    const quint32 seed = qEnvironmentVariable("QUIMBOL_MONKEY_SEED").toUInt(&ok, 0);
    return ok ? std::optional<quint32>(seed) : std::nullopt;
}

int envActions(int fallback)
{
    bool ok = false;
    const int n = qEnvironmentVariable("QUIMBOL_MONKEY_ACTIONS").toInt(&ok);
    return ok && n >= 0 ? n : fallback;
}

bool envTrace()
{
    return qEnvironmentVariableIsSet("QUIMBOL_MONKEY_TRACE");
}

// QUIMBOL_MONKEY_SIGNALS=0 replays a seed as the learner walked it before it took signals.
bool envSignals()
{
    return qEnvironmentVariable("QUIMBOL_MONKEY_SIGNALS") != u"0";
}

} // namespace

namespace {

QtMessageHandler qtTestHandler = nullptr;

// The offscreen platform says so each time a window is raised; nothing to learn from it.
void dropPlatformNoise(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtWarningMsg && text.startsWith(u"This plugin does not support "))
        return;
    qtTestHandler(type, context, text);
}

} // namespace

class TestMonkey : public QObject {
    Q_OBJECT
    // The user's settings of this process alone: learners run side by side would otherwise
    // read and write each other's ticks and pupil's name.
    QTemporaryDir m_settings;

private slots:
    // QtTest installs its own handler when it starts; this one goes in front of it.
    void initTestCase()
    {
        qtTestHandler = qInstallMessageHandler(dropPlatformNoise);
        useOwnSettings(m_settings.path());
    }
    // Any other warning is a fault the learner ran into, such as a window asked for while
    // it was going away.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }
    void neverBendsAProgram_data();
    void neverBendsAProgram();
    void sameSeedSameProgram();
    // Last: these end the application's event loop.
    void quitDuringARunEndsCleanly_data();
    void quitDuringARunEndsCleanly();
};

void TestMonkey::neverBendsAProgram_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("actions");
    QTest::addColumn<bool>("takesSignals");
    if (const auto seed = envSeed()) {
        QTest::newRow("replay") << *seed << envActions(replayActions) << envSignals();
        return;
    }
    for (const RegressionSeed& r : regressionSeeds)
        QTest::addRow("seed %u: %s", r.seed, r.caught) << r.seed << r.actions << r.takesSignals;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const auto fresh = quint32(now ^ (now >> 32));
    QTest::addRow("fresh seed %u", fresh) << fresh << envActions(freshActions) << true;
}

void TestMonkey::neverBendsAProgram()
{
    QFETCH(quint32, seed);
    QFETCH(int, actions);
    QFETCH(bool, takesSignals);
    Monkey monkey({seed, actions, false, envTrace(), takesSignals});
    monkey.run();
    if (monkey.failed())
        QFAIL(qPrintable(monkey.report()));
    QCOMPARE(monkey.stats().actions, actions);
}

void TestMonkey::sameSeedSameProgram()
{
    const quint32 seed = envSeed().value_or(20261220);
    const int actions = envSeed() ? envActions(replayActions) : 600;
    QString first;
    for (int pass = 0; pass < 2; ++pass) {
        Monkey monkey({seed, actions, true, envTrace(), envSignals()});
        monkey.run();
        if (monkey.failed())
            QFAIL(qPrintable(monkey.report()));
        if (pass == 0) {
            first = monkey.programText();
            continue;
        }
        // Where the two passes' trails of actions parted, for whoever replays it.
        const auto trail = [](const QString& text) {
            return text.split(u'\n').filter(QRegularExpression(QStringLiteral("^#\\d")));
        };
        const QStringList was = trail(first);
        const QStringList now = trail(monkey.programText());
        for (qsizetype i = 0; i < std::min(was.size(), now.size()); ++i)
            if (was[i] != now[i])
                QFAIL(qPrintable(
                    QStringLiteral("the passes part at action %1, after:\n  %2\n"
                                   "first:\n  %3\nthen:\n  %4")
                        .arg(i)
                        .arg(was.mid(std::max<qsizetype>(0, i - 8), std::min<qsizetype>(i, 8))
                                 .join(QStringLiteral("\n  ")),
                             was[i], now[i])));
        QCOMPARE(monkey.programText(), first);
    }
}

namespace {

enum class Moment { Running, InProcedure, BumpPending, ClosingWithBumpPending, Paused };

void selectDebut(FrmSaisie* editor)
{
    auto* view = editor->findChild<ProgramTreeView*>("Tprog");
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(editor->tree().Item(1)).center());
}

void click(QWidget* root, const QString& name)
{
    auto* button = root->findChild<QAbstractButton*>(name);
    QVERIFY2(button, qPrintable(name));
    button->click();
}

} // namespace

void TestMonkey::quitDuringARunEndsCleanly_data()
{
    QTest::addColumn<Moment>("moment");
    QTest::newRow("during a run") << Moment::Running;
    QTest::newRow("inside a called procedure") << Moment::InProcedure;
    QTest::newRow("with the bump message pending") << Moment::BumpPending;
    QTest::newRow("with the bump message pending and the window closing")
        << Moment::ClosingWithBumpPending;
    QTest::newRow("while paused") << Moment::Paused;
}

void TestMonkey::quitDuringARunEndsCleanly()
{
    QFETCH(Moment, moment);

    MonkeyDialogs dialogs;
    dialogs.answer = [] { return QStringLiteral("Demi tour"); };
    dialogs.canWait = [] { return true; };
    SeededRandom random(7);
    Quimbol quimbol(dialogs, random);
    Workspace& ws = quimbol.workspace();
    quimbol.frame().findChild<QAction*>("mnuPProc")->trigger();
    QCOMPARE(ws.NbProcedures(), qint16(1));

    // "Demi tour" turns the robot from north to south; the main program calls it from the
    // north-east corner and then walks south into the border.
    FrmSaisie* demiTour = ws.editor(1);
    selectDebut(demiTour);
    click(demiTour, "cmdAction(1)");
    click(demiTour, "cmdAction(1)");
    FrmSaisie* main = ws.editor(0);
    main->findChild<QComboBox*>("CmbPosition(0)")->setEditText("CoinNE");
    main->findChild<QComboBox*>("CmbOrientation")->setEditText("Nord");
    main->findChild<QTabWidget*>("Onglet")->setCurrentIndex(0);
    selectDebut(main);
    click(main, "cmdProc(1)");
    for (int i = 0; i < 12; ++i)
        click(main, "cmdAction(0)");
    click(main, "CmdExecuter");
    QPointer<FrmExec> exec = ws.executionWindow();
    QVERIFY(exec);
    exec->findChild<QSlider*>("SliVitesse")->setValue(1);

    QTimer::singleShot(0, exec, [exec] { exec->findChild<QPushButton*>("CmdExec")->click(); });
    auto* demiTourView = demiTour->findChild<ProgramTreeView*>("Tprog");
    bool closing = false;
    bool quit = false;
    QTimer monkey;
    monkey.setInterval(0);
    connect(&monkey, &QTimer::timeout, [&] {
        if (!exec || !exec->session().runInProgress())
            return;
        bool now = false;
        switch (moment) {
        case Moment::Running:
            now = true;
            break;
        case Moment::InProcedure:
            now = demiTourView->runningNode() != nullptr;
            break;
        case Moment::BumpPending:
            now = dialogs.messageOpen();
            break;
        case Moment::ClosingWithBumpPending:
            if (dialogs.messageOpen() && !closing) {
                closing = true;
                ws.executionSubWindow()->close();
                return;
            }
            now = closing;
            break;
        case Moment::Paused:
            if (exec->session().state() == RunState::Running) {
                click(exec, "CmdPause");
                return;
            }
            now = true;
            break;
        }
        if (now) {
            monkey.stop();
            quit = true;
            quimbol.frame().findChild<QAction*>("mnuQuitter")->trigger();
        }
    });
    monkey.start();
    // Only there so a broken quit fails instead of hanging.
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    guard.start(20000);

    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(quit);
    QVERIFY(!quimbol.procedures().frozen());
    QVERIFY(!exec || !exec->session().runInProgress());
    const bool bumped = moment == Moment::BumpPending || moment == Moment::ClosingWithBumpPending;
    QCOMPARE(dialogs.messages.contains(QStringLiteral(" Boum le Mur ")), bumped);
    QCOMPARE(TreeInvariants().check(quimbol.procedures(), ws), QString());
}

int main(int argc, char** argv)
{
    // The glib event dispatcher runs zero-interval timers at idle priority, so how often the
    // monkey gets to act between two visits of a walk would depend on the clock; with the
    // plain dispatcher a seed replays exactly. QT_NO_GLIB set empty keeps glib.
    if (!qEnvironmentVariableIsSet("QT_NO_GLIB"))
        qputenv("QT_NO_GLIB", "1");
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestMonkey test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_monkey.moc"
