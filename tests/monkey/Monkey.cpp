#include "Monkey.h"

#include "ProgramWords.h"

#include "FrmAide.h"
#include "FrmApropos.h"
#include "FrmExec.h"
#include "FrmSaisie.h"
#include "MDIQuimbol.h"
#include "Procedures.h"
#include "ProgramTree.h"
#include "ProgramTreeModel.h"
#include "ProgramTreeView.h"
#include "Quimbol.h"
#include "Workspace.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <array>

namespace {

constexpr size_t recentKept = 20;
constexpr int stuckLimitSeconds = 30;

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

const QStringList testNames(Words::tests.begin(), Words::tests.end());
// Positions and headings mixed: a learner may choose either in any list.
const QStringList placeNames =
    QStringList(Words::positions.begin(), Words::positions.end()) +
    QStringList(Words::orientations.begin() + 1, Words::orientations.end());

// What a learner may type into a list instead of choosing.
const QStringList& junkTexts()
{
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

bool typable(const QString& text)
{
    return text.size() <= 40 &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

const char* const sensorBoxNames[] = {"ChkdevantMur", "chkdevantMarque", "chksurmarque",
                                      "chkdevanttresor"};
const char* const listNames[] = {"ComboTests(0)", "ComboTests(1)", "CmbPosition(0)",
                                 "CmbOrientation", "CmbPosition(1)"};

} // namespace

Monkey::Monkey(const Options& options)
    : m_options(options), m_rng(options.seed), m_random(options.seed)
{
    qInfo().noquote() << QStringLiteral("monkey: QUIMBOL_MONKEY_SEED=%1 QUIMBOL_MONKEY_ACTIONS=%2")
                             .arg(options.seed)
                             .arg(options.actions);
    m_dialogs.answer = [this] { return drawName(); };
    // A box shown from inside one of the monkey's own actions could never be answered.
    m_dialogs.canWait = [this] { return !m_busy && !m_done; };
    m_quimbol = std::make_unique<Quimbol>(m_dialogs, m_random);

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
    m_done = true;
    m_quimbol.reset();
}

void Monkey::run()
{
    if (m_options.actions <= 0)
        return;
    m_timer.start();
    m_watchdog.start();
    m_loop.exec();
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
}

void Monkey::finish()
{
    m_done = true;
    m_timer.stop();
    m_watchdog.stop();
    m_dialogs.dismiss();
    if (FrmExec* e = exec())
        e->stop();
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
    text += QStringLiteral("replay: QUIMBOL_MONKEY_SEED=%1 QUIMBOL_MONKEY_ACTIONS=%2")
                .arg(m_options.seed)
                .arg(m_index);
    return text;
}

QString Monkey::programText() const
{
    QString text;
    const Workspace& ws = m_quimbol->workspace();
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

void Monkey::listenToVisits()
{
    FrmExec* e = exec();
    if (!e || e == m_heard)
        return;
    m_heard = e;
    connect(e, &FrmExec::runningNodeChanged, this, [this](qint16, ProgramNode* node) {
        if (!node)
            return;
        static const int quotas[] = {0, 0, 0, 1, 1, 1, 1, 2, 2, 3};
        m_quota = quotas[pick(int(std::size(quotas)))];
    });
}

void Monkey::step()
{
    if (m_done)
        return;
    listenToVisits();
    FrmExec* e = exec();
    const bool running = e && e->runInProgress();
    // A box the walk shows holds the walk still: the monkey acts until it answers.
    if (running && !m_dialogs.messageOpen()) {
        if (m_quota <= 0)
            return;
        --m_quota;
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

    const QString what = QStringLiteral("#%1 %2%3")
                             .arg(m_index)
                             .arg(running ? QStringLiteral("(in run) ") : QString())
                             .arg(act());
    listenToVisits();
    if (m_options.trace)
        qInfo().noquote() << QStringLiteral("monkey ") + what.left(200);
    if (m_options.replayable)
        m_trail.append(what);
    m_recent.push_back(what.left(200));
    if (m_recent.size() > recentKept)
        m_recent.pop_front();

    Procedures& procedures = m_quimbol->procedures();
    QString fault = m_invariants.check(procedures, m_quimbol->workspace());
    if (fault.isEmpty())
        fault = runStateFault();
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
    QMdiSubWindow* execWindow = ws.executionSubWindow();
    // Minimized, it is still there to be brought back.
    const bool execShown = e && execWindow && execWindow->isVisible();
    const bool dialogShown =
        (ws.apropos() && ws.apropos()->isVisible()) || (ws.aide() && ws.aide()->isVisible());
    const bool procedures = ws.NbProcedures() > 0;
    const bool message = m_dialogs.messageOpen();
    // A learner soon tires of a slow run.
    const bool slow = execShown && e->runInProgress() &&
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
    const bool registry = m_quimbol->procedures().runInProgress();
    if (!e)
        return registry ? QStringLiteral("a run is in progress with no execution window")
                        : QString();
    if (e->runInProgress() != registry)
        return QStringLiteral("the execution window and the registry disagree on the run");
    auto on = [e](const char* name) {
        return e->findChild<QPushButton*>(QLatin1String(name))->isEnabled();
    };
    const bool exec = on("CmdExec"), stop = on("CmdStop"), again = on("CmdRecommencer");
    const bool sound = e->runInProgress() ? !exec && stop && !again : !stop && again;
    if (!sound)
        return QStringLiteral("run %1 with Executer %2, Stop %3, Recommencer %4")
            .arg(e->runInProgress() ? "in progress" : "over")
            .arg(exec)
            .arg(stop)
            .arg(again);
    return {};
}

bool Monkey::inCalledProcedure() const
{
    const Workspace& ws = m_quimbol->workspace();
    for (int p = 1; p <= ws.NbProcedures(); ++p) {
        auto* view = ws.editor(p)->findChild<ProgramTreeView*>(QStringLiteral("Tprog"));
        if (view->programModel()->runningNode())
            return true;
    }
    return false;
}

int Monkey::pick(int n)
{
    return n <= 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(m_rng);
}

bool Monkey::chance(int percent)
{
    return pick(100) < percent;
}

QString Monkey::drawName()
{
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
    if (chance(55)) {
        const QStringList& names = sensorList ? testNames : placeNames;
        return names[pick(int(names.size()))];
    }
    return junkTexts()[pick(int(junkTexts().size()))];
}

bool Monkey::reachable(const QWidget* widget)
{
    return widget && widget->isVisibleTo(widget->window());
}

template <class W> W* holderOf(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (auto* holder = qobject_cast<W*>(w))
            return holder;
    return nullptr;
}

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
        if (!tabs->isTabEnabled(i) || tabs->currentIndex() == i)
            return false;
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(i).center());
        return tabs->currentIndex() == i;
    }
    return false;
}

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
    const Workspace& ws = m_quimbol->workspace();
    const int n = ws.NbProcedures();
    return ws.editor(n == 0 || chance(60) ? 0 : 1 + pick(n));
}

FrmExec* Monkey::exec() const
{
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
    ProgramNode* node = tree.Item(1 + pick(tree.Count()));
    const QModelIndex index = view->programModel()->indexOf(node);
    const QString what = editorName(e) + node->Key() + QLatin1Char(' ');
    const int roll = pick(10);
    if (roll < 6) {
        view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        return what + QStringLiteral("selected");
    }
    if (roll < 9) {
        view->scrollTo(index);
        const QRect rect = view->visualRect(index);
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
        view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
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
    if (chance(40)) {
        combo->setCurrentIndex(pick(combo->count()));
        return editorName(e) + name + QStringLiteral(" chose ") + combo->currentText();
    }
    const QString text = drawTypedText(which < 2);
    if (typable(text)) {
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
    return pressLater(exec()->findChild<QPushButton*>(QStringLiteral("CmdExec")),
                      QStringLiteral("CmdExec"));
}

QString Monkey::execButton(const char* name)
{
    return press(exec(), QLatin1String(name));
}

QString Monkey::sensorBox()
{
    return press(exec(), QLatin1String(sensorBoxNames[pick(4)]));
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
        emit m_quimbol->workspace().editor(0)->executionWindowRequested();
        return QStringLiteral("close execution, ask for it again");
    }
    return QStringLiteral("close execution");
}

QString Monkey::minimizeWindow()
{
    const QList<QMdiSubWindow*> windows = m_quimbol->frame().mdiArea()->subWindowList();
    QMdiSubWindow* window = windows[pick(int(windows.size()))];
    window->showMinimized();
    return QStringLiteral("minimize ") + MDIQuimbol::captionOf(window).left(30);
}

// Editor windows refuse to close.
QString Monkey::closeEditor()
{
    FrmSaisie* e = pickEditor();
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
    emit menu->aboutToShow();
    const QList<QAction*> items = menu->actions();
    const auto arranger = std::find_if(items.begin(), items.end(), [](const QAction* a) {
        return a->objectName() == u"mnuArranger(1)";
    });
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
    QWidget* dialog =
        ws.apropos() && ws.apropos()->isVisible() ? static_cast<QWidget*>(ws.apropos()) : ws.aide();
    return dialog->objectName() + QLatin1Char(' ') + press(dialog, QStringLiteral("Command1"));
}

QString Monkey::answerMessage()
{
    m_dialogs.dismiss();
    ++m_stats.messagesAnswered;
    return QStringLiteral("OK on \"") + m_dialogs.messages.last() + QLatin1Char('"');
}
