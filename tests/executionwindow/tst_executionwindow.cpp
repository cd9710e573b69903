#include "AccessibleRecorder.h"
#include "BoardChoice.h"
#include "BoardEditor.h"
#include "ExitWatchingEventPump.h"
#include "Fakes.h"
#include "FrmExec.h"
#include "GrdTerrain.h"
#include "NomsActions.h"
#include "Pictures.h"
#include "Procedures.h"
#include "ProgramNode.h"
#include "ProgramText.h"
#include "ProgramTree.h"
#include "RunHost.h"
#include "RunSession.h"
#include "Sensors.h"
#include "TrialResult.h"
#include "Trials.h"
#include "TrialsWindow.h"
#include "Twips.h"
#include "VisitWatch.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QUndoStack>
#include <QtTest>

#include <memory>

namespace {

// Turns in place for ever: the chest is never next to the robot's corner.
const QStringList turnForever{"TQ NON Devant Tresor", "  A Droite", "  FIN TQ"};
// What the status line adds, held on that loop's first visit.
const QString turnForeverHeld =
    QStringLiteral("TQ NON Devant Tresor, 1er tour : vrai, on entre dans la boucle.");

// A message box that stays up, as a modal one would, until its loop is told to leave.
class ModalDialogs final : public Dialogs {
public:
    QStringList messages;
    // Called once per message, from inside the box's own loop. When it is empty, the box stays
    // until something else ends the loop, such as an exit of the application.
    std::function<void()> whileShown;
    void message(const QString& text) override
    {
        messages << text;
        QEventLoop loop;
        // The timer has to be set before exec(), which blocks; at zero it fires as soon as the
        // loop turns.
        if (whileShown)
            QTimer::singleShot(0, whileShown);
        loop.exec();
    }
    // The other dialogs answer at once as if given up: a null text or Annuler.
    QString input(const QString&, const QString&) override { return QString(); }
    Answer question(const QString&) override { return Answer::Annuler; }
    QString openFileName() override { return QString(); }
    QString saveFileName() override { return QString(); }
};

// A pump whose passes call QCoreApplication::exit() at the call asked for; it says it
// handled events at that call only when the exit is to come from a pass.
class ExitingPump final : public EventPump {
public:
    int calls = 0;
    // Counted from 1, so the default of 0 matches no call and the pump then never exits.
    int exitAt = 0;
    void processEvents() override
    {
        if (++calls == exitAt)
            QCoreApplication::exit(0);
    }
    // Comes back at once, so that a walk through this pump takes no time in pauses.
    void sleep(int) override {}
};

// The execution window over a main program and procedure 1, with the board's two draws
// scripted: 7 x 10 cells unless told otherwise.
struct Window {
    ScriptedRandom random;
    RecordingDialogs recording;
    ModalDialogs modal;
    ProgramTree main;
    ProgramTree p1;
    Procedures procedures;
    Initialisations placement;
    // The session outlives the window, as the workspace keeps it.
    std::unique_ptr<RunHost> host;
    // Declared after the random source, the dialogs, the procedures and the placement it was built
    // on, so that it is destroyed before them. A test that hands the window to a parent releases
    // it first; the helpers below that go through frm cannot be used after that.
    std::unique_ptr<FrmExec> frm;
    // One entry per visit: "text" for the main program, "1:text" for procedure 1;
    // "end" when the run told that it ended.
    QStringList visits;
    // Runs during the walk at every visit, with the visit's number from 1.
    std::function<void(int)> atVisit;
    // Kept because the constructor then moves the slider to 0 for the tests.
    int speedAtOpening = 0;
    // Each state the session announced, and whether the registry's frozen trees agreed.
    QStringList states;
    // The state last written to states, there to leave out signals that bring no change.
    RunState lastState = RunState::Ready;

    explicit Window(QList<double> draws = {}, Initialisations where = {"CoinNO", "Nord", "CoinSE"},
                    bool modalBox = false)
        : placement(std::move(where))
    {
        procedures.add(&main);
        procedures.add(&p1);
        for (double u : draws)
            random.values.enqueue(u);
        Dialogs& dialogs = modalBox ? static_cast<Dialogs&>(modal) : recording;
        host = std::make_unique<RunHost>(procedures, random, dialogs, [this] { return placement; });
        frm = std::make_unique<FrmExec>(*host);
        speedAtOpening = speed()->value();
        speed()->setValue(0);
        watchVisits(frm->session(), [this](qint16 numero, ProgramNode* node) {
            if (!node) {
                visits << "end";
                return;
            }
            visits << (numero ? QString::number(numero) + ":" : QString()) + node->Text();
            if (atVisit)
                atVisit(static_cast<int>(visits.size()));
        });
        // Each change of state once, as the window shows it.
        const RunSession& session = frm->session();
        QObject::connect(&session, &RunSession::stateChanged, [this, &session] {
            static const char* names[] = {"ready", "running", "paused", "finished"};
            if (session.state() == lastState)
                return;
            lastState = session.state();
            states << QLatin1String(names[int(lastState)]) +
                          (procedures.frozen() == session.frozen() ? "" : " (registry differs)");
        });
    }

    // Finds a child by its object name. A wrong name or type ends the test program at once, so
    // callers use the result without a null check.
    template <class T> T* control(const char* name) const
    {
        T* found = frm->findChild<T*>(QLatin1String(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    QPushButton* button(const char* name) const { return control<QPushButton>(name); }
    QCheckBox* box(const char* name) const { return control<QCheckBox>(name); }
    GrdTerrain* grid() const { return control<GrdTerrain>("GrdTerrain"); }
    QSlider* speed() const { return control<QSlider>("SliVitesse"); }
    // A real mouse click and not a call of click(), so a greyed button ignores it as it would for
    // the user. For "CmdExec" this blocks until the walk has ended.
    void click(const char* name) const { QTest::mouseClick(button(name), Qt::LeftButton); }
    void run() const { click("CmdExec"); }

    // Executer, Stop, Recommencer enabled, as one text: "ESR", "-S-"...
    QString controls() const
    {
        return QString(button("CmdExec")->isEnabled() ? "E" : "-") +
               (button("CmdStop")->isEnabled() ? "S" : "-") +
               (button("CmdRecommencer")->isEnabled() ? "R" : "-");
    }
    bool hourglass() const
    {
        // cursor() also gives a shape inherited from a parent; the attribute tells that the window
        // has set one itself.
        return frm->testAttribute(Qt::WA_SetCursor) && frm->cursor().shape() == Qt::WaitCursor;
    }
    // What must hold after any ending, be it FIN, a stop or a bump: only "Recommencer" among the
    // three buttons, the trees unlocked, and the end told exactly once, after the last visit.
    void verifyFinished() const
    {
        QCOMPARE(controls(), QString("--R"));
        QVERIFY(!hourglass());
        QVERIFY(!procedures.frozen());
        QVERIFY(!frm->session().runInProgress());
        QCOMPARE(visits.count("end"), 1);
        QCOMPARE(visits.last(), QString("end"));
    }
    // Takes the column first, as the grid does, while the accessible table wants the row first;
    // hence the swap in cellAt. The bottom-right cell of a 7 x 10 board is cellName(9, 6).
    QString cellName(int x, int y) const
    {
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid());
        QAccessibleInterface* cell = table->tableInterface()->cellAt(y, x);
        return cell ? cell->text(QAccessible::Name) : QString("(none)");
    }
};

} // namespace

class TestExecutionWindow : public QObject {
    Q_OBJECT
private slots:
    // By default Qt quits the application when the last window closes, which would mix with the
    // exits that the tests provoke themselves.
    void initTestCase() { QGuiApplication::setQuitOnLastWindowClosed(false); }

    // Places are x, y, width and height in twips. The grid and the slider have no caption, and the
    // test compares captions only for buttons, check boxes and labels.
    void controlsAtTheirPlaces_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QRect>("twipsPlace");
        QTest::newRow("ChkdevantMur") << "ChkdevantMur"
                                      << "Devant Mur" << QRect(480, 120, 1455, 255);
        QTest::newRow("chkdevantMarque") << "chkdevantMarque"
                                         << "Devant Marque" << QRect(1920, 120, 1455, 255);
        QTest::newRow("chkdevanttresor") << "chkdevanttresor"
                                         << "Devant Tresor" << QRect(3360, 120, 1455, 255);
        QTest::newRow("chksurmarque") << "chksurmarque"
                                      << "Sur Marque" << QRect(4920, 120, 1455, 255);
        QTest::newRow("GrdTerrain") << "GrdTerrain"
                                    << "" << QRect(120, 600, 6375, 4455);
        QTest::newRow("CmdExec") << "CmdExec"
                                 << "Executer" << QRect(120, 5400, 1215, 495);
        QTest::newRow("CmdStop") << "CmdStop"
                                 << "Stop" << QRect(1440, 5400, 1215, 495);
        QTest::newRow("CmdRecommencer") << "CmdRecommencer"
                                        << "Recommencer" << QRect(2760, 5400, 1455, 495);
        QTest::newRow("CmdSaisie") << "CmdSaisie"
                                   << "Fenêtre de Saisie" << QRect(4800, 5400, 1695, 495);
        QTest::newRow("Label1") << "Label1"
                                << "Vitesse" << QRect(120, 6120, 855, 255);
        QTest::newRow("SliVitesse") << "SliVitesse"
                                    << "" << QRect(960, 6000, 5415, 495);
    }
    // A pixel place is derived from the twips by twipsRect, the same conversion for all rows. A
    // check box is a QAbstractButton too, so it takes the first branch and its caption must fit as
    // well.
    void controlsAtTheirPlaces()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QRect, twipsPlace);
        Window w;
        auto* control = w.frm->findChild<QWidget*>(name);
        QVERIFY(control);
        QCOMPARE(control->geometry(), twipsRect(twipsPlace.x(), twipsPlace.y(), twipsPlace.width(),
                                                twipsPlace.height()));
        if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            QCOMPARE(button->text(), caption);
            // The caption shows whole.
            QVERIFY(button->sizeHint().width() <= button->width());
        }
        if (auto* label = qobject_cast<QLabel*>(control)) {
            QCOMPARE(label->text(), caption);
            QVERIFY(label->font().bold());
        }
        // In a window just opened nothing runs, so "Stop" alone of these controls may be greyed.
        QVERIFY(control->isEnabled() || name == "CmdStop");
    }

    // Every sensor of the table has its box, captioned with its word, whose description a
    // screen reader gives says when it is ticked.
    void sensorBoxesFromTheTable()
    {
        Window w;
        for (int i = 0; i < Sensors::count; ++i) {
            const Sensors::Row& row = Sensors::table[size_t(i)];
            auto* box = w.frm->findChild<QCheckBox*>(QLatin1String(row.boxName));
            QVERIFY2(box, row.boxName);
            QCOMPARE(box->text(), QString(row.word));
            QVERIFY(box->accessibleDescription().startsWith("Coché quand "));
            QCOMPARE(box->toolTip(), box->accessibleDescription());
        }
        QCOMPARE(w.box("ChkdevantMur")->accessibleDescription(),
                 "Coché quand un mur ou le bord du plateau est juste devant le robot");
    }

    void windowAndSlider()
    {
        Window w;
        QCOMPARE(w.frm->windowTitle(), QString("Le Quimbol -- Execution"));
        QCOMPARE(w.frm->size(), QSize(twips(6630), twips(FrmExec::heightTwips)));
        QVERIFY(!w.frm->windowIcon().isNull());
        QCOMPARE(w.controls(), QString("E-R"));

        QCOMPARE(w.speedAtOpening, 1);
        QSlider* s = w.speed();
        QCOMPARE(s->minimum(), 0);
        QCOMPARE(s->maximum(), 10);
        QCOMPARE(s->singleStep(), 1);
        QCOMPARE(s->pageStep(), 2);
        QCOMPARE(s->tickPosition(), QSlider::TicksBelow);
        QCOMPARE(s->tickInterval(), 1);
        QCOMPARE(s->accessibleName(), QString("Vitesse"));
        w.frm->show();
        QCOMPARE(w.frm->focusWidget(), s);
    }

    // Heights and widths are in twips, like the grid's 6375 x 4455. Seven rows of 555 take 3885
    // and leave 570; ten columns of 578 take 5780 and leave 595. With 11 rows and 15 columns, 4059
    // and 5940 are taken, so a strip of about one cell stays free each time.
    void boardAtOpening_data()
    {
        QTest::addColumn<double>("u");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("cols");
        QTest::addColumn<int>("rowHeight");
        QTest::addColumn<int>("columnWidth");
        QTest::newRow("smallest") << 0.0 << 7 << 10 << 555 << 578;
        QTest::newRow("middle, a half rounded to even") << 0.5 << 9 << 13 << 444 << 453;
        QTest::newRow("largest") << 0.999 << 11 << 15 << 369 << 396;
    }
    void boardAtOpening()
    {
        QFETCH(double, u);
        QFETCH(int, rows);
        QFETCH(int, cols);
        QFETCH(int, rowHeight);
        QFETCH(int, columnWidth);
        // The same value serves both draws, so each row of the table gives the two sizes for one
        // u.
        Window w({u, u});
        GrdTerrain* g = w.grid();
        QCOMPARE(g->rows(), rows);
        QCOMPARE(g->cols(), cols);
        for (int c = 0; c < cols; ++c)
            QCOMPARE(g->columnWidth(c), columnWidth);
        for (int r = 0; r < rows; ++r)
            QCOMPARE(g->rowHeight(r), rowHeight);
        // The cells leave a strip free at the right and the bottom of the grid.
        const QRect last = g->cellRect(cols - 1, rows - 1);
        // The margin of 10 is in pixels, as cellRect and width() are, unlike the column widths
        // above.
        QVERIFY(last.right() < g->width() - 10);
        QVERIFY(last.bottom() < g->height() - 10);

        // Robot in the top-left corner heading north, chest in the bottom-right one.
        QCOMPARE(g->picture(0, 0), CellPicture::RobotNord);
        QCOMPARE(g->picture(cols - 1, rows - 1), CellPicture::Tresor);
        // Counts all cells that are not empty: the robot and the chest are expected and nothing
        // else, which catches a picture left in a wrong cell.
        int shown = 0;
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < cols; ++x)
                shown += g->picture(x, y) != CellPicture::Empty;
        QCOMPARE(shown, 2);
        // The robot stands in the top row and faces north, so the border is straight ahead; the
        // other three boxes have nothing to show.
        QVERIFY(w.box("ChkdevantMur")->isChecked());
        QVERIFY(!w.box("chkdevantMarque")->isChecked());
        QVERIFY(!w.box("chksurmarque")->isChecked());
        QVERIFY(!w.box("chkdevanttresor")->isChecked());
    }

    // With a device ratio of 2, one logical pixel covers a block of 2 x 2 device pixels. The four
    // pixels of a block must be equal, which holds when the picture is enlarged without smoothing;
    // blended edges would make them differ.
    void picturesStaySharpWhenScaled()
    {
        Window w;
        GrdTerrain* g = w.grid();
        QPixmap device(g->size() * 2);
        device.setDevicePixelRatio(2);
        g->render(&device);
        const QImage image = device.toImage();
        const QRect robot = g->cellRect(0, 0);
        bool robotColours = false;
        for (int y = 2 * robot.top(); y < 2 * robot.bottom(); y += 2) {
            for (int x = 2 * robot.left(); x < 2 * robot.right(); x += 2) {
                const QRgb p = image.pixel(x, y);
                QCOMPARE(image.pixel(x + 1, y), p);
                QCOMPARE(image.pixel(x, y + 1), p);
                QCOMPARE(image.pixel(x + 1, y + 1), p);
                // Remembers that something other than white was met: a cell left blank would pass
                // the block test without showing anything.
                robotColours = robotColours || p != qRgb(255, 255, 255);
            }
        }
        QVERIFY(robotColours);
        // On the 7 x 10 board, column 4 and row 3 hold neither robot nor chest. The bounds go to 2
        // * bottom() + 1 because QRect's bottom() is the last row inside the cell, which itself
        // covers two device rows.
        const QRect empty = g->cellRect(4, 3);
        for (int y = 2 * empty.top(); y <= 2 * empty.bottom() + 1; ++y)
            for (int x = 2 * empty.left(); x <= 2 * empty.right() + 1; ++x)
                QCOMPARE(image.pixel(x, y), qRgb(255, 255, 255));
    }

    // FIN is a visit of its own, but a run that is stopped or bumps does not reach it. An empty
    // program has no visit at all, not even FIN: its list holds only "end".
    void runEnds_data()
    {
        QTest::addColumn<QStringList>("program");
        QTest::addColumn<int>("stopAtVisit"); // 0: no "Stop"
        QTest::addColumn<QStringList>("visits");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("FIN") << QStringList{"A Droite", "Avancer"} << 0
                             << QStringList{"A Droite", "Avancer", "FIN", "end"} << QStringList{};
        // Stopped in the fourth visit, the condition met again after one turn of the loop: that
        // visit is listed, no fifth one follows.
        QTest::newRow("Stop") << turnForever << 4
                              << QStringList{"TQ NON Devant Tresor", "A Droite", "FIN TQ",
                                             "TQ NON Devant Tresor", "end"}
                              << QStringList{};
        QTest::newRow("bump") << QStringList{"Avancer", "A Droite"} << 0
                              << QStringList{"Avancer", "end"} << QStringList{" Boum le Mur "};
        QTest::newRow("empty program") << QStringList{} << 0 << QStringList{"end"} << QStringList{};
    }
    // Runs once, then tries to run again on the used board, which must change neither the visits
    // nor the states; only "Recommencer" brings the session back to ready.
    void runEnds()
    {
        QFETCH(QStringList, program);
        QFETCH(int, stopAtVisit);
        QFETCH(QStringList, visits);
        QFETCH(QStringList, messages);
        Window w;
        build(w.main, program);
        QString during;
        w.atVisit = [&](int visit) {
            // Taken in the first visit, while the walk is under way, as the click that starts the
            // run returns only after it has ended.
            if (visit == 1)
                during = w.controls() + (w.hourglass() ? " wait" : "") +
                         (w.procedures.frozen() && w.frm->session().runInProgress() ? " busy" : "");
            // Visits count from 1, so a stopAtVisit of 0 never matches.
            if (visit == stopAtVisit)
                w.click("CmdStop");
        };
        w.run();
        QCOMPARE(w.visits, visits);
        QCOMPARE(w.recording.messages, messages);
        // Without a visit, atVisit is not called and during stays empty.
        if (!program.isEmpty())
            QCOMPARE(during, QString("-S- wait busy"));
        w.verifyFinished();
        // A finished run is not run again on the same board.
        w.run();
        QCOMPARE(w.visits, visits);
        QCOMPARE(w.states, (QStringList{"running", "finished"}));
        w.click("CmdRecommencer");
        QCOMPARE(w.states, (QStringList{"running", "finished", "ready"}));
        QCOMPARE(w.controls(), QString("E-R"));
    }

    // Speed 4 gives a pause at each visit, long enough for the 20 ms timer to fire inside the
    // second one. The move shows on the board, at column 1, but "FIN TQ" is not visited: the stop
    // takes effect before the next visit.
    void stopDuringAPause()
    {
        Window w({}, {"CoinNO", "Est", "CoinSE"});
        build(w.main, {"TQ NON Devant Mur", "  Avancer", "  FIN TQ"});
        w.speed()->setValue(4);
        // Pressed during the pause of the first "Avancer": that move is still made.
        w.atVisit = [&](int visit) {
            if (visit == 2)
                QTimer::singleShot(20, w.button("CmdStop"), &QPushButton::click);
        };
        w.run();
        QCOMPARE(w.visits, (QStringList{"TQ NON Devant Mur", "Avancer", "end"}));
        QCOMPARE(w.grid()->picture(1, 0), CellPicture::RobotEst);
        QCOMPARE(w.grid()->picture(0, 0), CellPicture::Empty);
        w.verifyFinished();
    }

    // The session outlives its windows: a window opened later shows the board and the
    // sensors as the session has them, also a board drawn while no window was open.
    void aNewWindowShowsTheSessionAsItStands()
    {
        Window w({0.0, 0.0}, {"CoinNO", "Est", "CoinSE"});
        build(w.main, {"Deposer Marque", "Avancer"});
        w.run();
        const auto shown = [&w] {
            QStringList cells;
            GrdTerrain* g = w.grid();
            for (int y = 0; y < g->rows(); ++y)
                for (int x = 0; x < g->cols(); ++x)
                    cells << QString::number(int(g->picture(x, y)));
            QStringList boxes;
            for (const char* name :
                 {"ChkdevantMur", "chkdevantMarque", "chksurmarque", "chkdevanttresor"})
                boxes << QString::number(w.box(name)->isChecked());
            return QStringList{QString::number(g->rows()),
                               QString::number(g->cols()),
                               QString::number(g->columnWidth(0)),
                               cells.join(u' '),
                               boxes.join(u' '),
                               w.frm->status()};
        };
        const QStringList finished = shown();
        QCOMPARE(w.grid()->picture(0, 0), CellPicture::Marque);
        w.frm.reset();
        w.frm = std::make_unique<FrmExec>(*w.host);
        QCOMPARE(shown(), finished);

        w.frm.reset();
        w.placement = {"CoinSE", "Ouest", "CoinNO"};
        w.random.values.append({0.999, 0.999});
        w.host->session().recommencer();
        w.frm = std::make_unique<FrmExec>(*w.host);
        GrdTerrain* g = w.grid();
        QCOMPARE(g->rows(), 11);
        QCOMPARE(g->cols(), 15);
        QCOMPARE(g->columnWidth(0), 396);
        QCOMPARE(g->picture(14, 10), CellPicture::RobotOuest);
        QCOMPARE(g->picture(0, 0), CellPicture::Tresor);
        QCOMPARE(g->picture(1, 0), CellPicture::Empty);
        QCOMPARE(w.frm->status(), QString("Prêt"));
        // The new window's buttons drive the same session.
        w.run();
        QCOMPARE(w.visits.last(), QString("end"));
        QCOMPARE(g->picture(14, 10), CellPicture::Marque);
    }

    // The second click comes from inside the first run. Were it accepted, the list would hold more
    // visits and the robot would have turned further; two turns to the right from north give
    // south.
    void executerRefusedDuringARun()
    {
        Window w;
        build(w.main, {"A Droite", "A Droite"});
        w.atVisit = [&](int visit) {
            if (visit == 1)
                w.run();
        };
        w.run();
        QCOMPARE(w.visits, (QStringList{"A Droite", "A Droite", "FIN", "end"}));
        QCOMPARE(w.grid()->picture(0, 0), CellPicture::RobotSud);
    }

    // Draws 0.0 give 7 x 10 cells and 0.999 gives 11 x 15. The new values and the new placement
    // are set before the click, which is when both are read.
    void recommencerDrawsANewBoard()
    {
        Window w({0.0, 0.0}, {"CoinNO", "Est", "CoinSE"});
        build(w.main, {"Deposer Marque", "Avancer"});
        w.run();
        QCOMPARE(w.grid()->picture(0, 0), CellPicture::Marque);

        w.placement = {"CoinSE", "Ouest", "CoinNO"};
        w.random.values.append({0.999, 0.999});
        w.click("CmdRecommencer");
        GrdTerrain* g = w.grid();
        QCOMPARE(g->rows(), 11);
        QCOMPARE(g->cols(), 15);
        QCOMPARE(g->columnWidth(0), 396);
        QCOMPARE(g->picture(14, 10), CellPicture::RobotOuest);
        // The chest now stands where the mark was: the mark is gone with the old board.
        QCOMPARE(g->picture(0, 0), CellPicture::Tresor);
        QCOMPARE(g->picture(1, 0), CellPicture::Empty);
        QCOMPARE(w.controls(), QString("E-R"));

        // Cleared so that first() speaks of the second run. Building no lines leaves the earlier
        // program in the tree, so that run starts with "Deposer Marque" again, now from the other
        // corner and heading west.
        w.visits.clear();
        build(w.main, {});
        w.run();
        QCOMPARE(w.visits.first(), QString("Deposer Marque"));
        QCOMPARE(g->picture(14, 10), CellPicture::Marque);
        QCOMPARE(g->picture(13, 10), CellPicture::RobotOuest);
    }

    // The tick contradicts the board on purpose: nothing stands ahead. A condition that believes
    // the box turns the robot south; a move that believes it bumps, leaves the robot where it was
    // and shows one message.
    void learnersTickIsRead_data()
    {
        QTest::addColumn<QStringList>("program");
        QTest::addColumn<CellPicture>("robot");
        QTest::addColumn<int>("messages");
        QTest::newRow("by a condition")
            << QStringList{"SI Devant Mur", "  ALORS", "    A Droite", "  SINON", "  FIN SI"}
            << CellPicture::RobotSud << 0;
        QTest::newRow("by a forward move") << QStringList{"Avancer"} << CellPicture::RobotEst << 1;
    }
    void learnersTickIsRead()
    {
        QFETCH(QStringList, program);
        QFETCH(CellPicture, robot);
        QFETCH(int, messages);
        // Heading east from the top-left corner: no wall ahead, until the learner says so.
        Window w({}, {"CoinNO", "Est", "CoinSE"});
        build(w.main, program);
        QCheckBox* mur = w.box("ChkdevantMur");
        QVERIFY(!mur->isChecked());
        QTest::mouseClick(mur, Qt::LeftButton);
        QVERIFY(mur->isChecked());
        w.run();
        QCOMPARE(w.grid()->picture(0, 0), robot);
        QCOMPARE(w.recording.messages.size(), messages);
    }

    // The line "[P1|1] Tourne" makes a node with the key P1|1 and the text Tourne, whose visit is
    // followed by those of procedure 1 and its FIN, then by the caller's next node.
    void runningNodeFollowsTheWalk()
    {
        Window w;
        build(w.main, {"[P1|1] Tourne", "Avancer"});
        build(w.p1, {"A Droite"});
        QList<ProgramNode*> nodes;
        // A second watcher beside the fixture's: it keeps the node pointers, to show that the
        // nodes reported are those of the trees themselves and not copies. The last one is null,
        // for the end.
        watchVisits(w.frm->session(), [&](qint16, ProgramNode* node) { nodes << node; });
        w.run();
        QCOMPARE(w.visits, (QStringList{"Tourne", "1:A Droite", "1:FIN", "Avancer", "FIN", "end"}));
        QCOMPARE(nodes.first(), w.main.find("P1|1"));
        QCOMPARE(nodes[1], w.p1.find("A1"));
        QCOMPARE(nodes.last(), nullptr);
    }

    void editorRequested()
    {
        Window w;
        QSignalSpy spy(w.frm.get(), &FrmExec::editorRequested);
        w.click("CmdSaisie");
        QCOMPARE(spy.count(), 1);
    }

    void closeDuringARun_data()
    {
        QTest::addColumn<bool>("inFrame");
        QTest::newRow("alone") << false;
        QTest::newRow("child window of a frame") << true;
    }
    // A close during a run is refused at first: it asks the run to stop, and the window goes away
    // by itself once the walk has ended. It is tried with the window alone and inside a child
    // window, which is then the one being closed.
    void closeDuringARun()
    {
        QFETCH(bool, inFrame);
        auto w = std::make_unique<Window>();
        build(w->main, turnForever);
        QMdiArea area;
        // QPointers turn null when their object is deleted, so the end of the test can tell a
        // window that is hidden from one that is gone.
        QPointer<QWidget> closing = w->frm.get();
        if (inFrame) {
            // As the frame holds it: the child window owns the execution window.
            auto* sub = area.addSubWindow(w->frm.release());
            sub->setAttribute(Qt::WA_DeleteOnClose);
            closing = sub;
            area.show();
        } else {
            w->frm->setAttribute(Qt::WA_DeleteOnClose);
            w->frm->show();
        }
        // In the frame the window has been released, so w->frm is null and the window is looked up
        // under the area. The helpers of Window cannot be used from here on.
        FrmExec* frm = w->frm ? w->frm.get() : area.findChild<FrmExec*>();
        frm->findChild<QSlider*>("SliVitesse")->setValue(4);
        QPointer<FrmExec> alive = frm;
        bool refused = false;
        bool sampled = false;
        bool stillThere = false;
        w->atVisit = [&](int visit) {
            if (visit != 3)
                return;
            // Called from within the walk itself: deleting the window now would take away the
            // session that is still running.
            refused = !closing->close();
            // Looked at right after the close, while the walk still runs: the close stops
            // the run, and a stop cuts this visit's pause short.
            sampled = true;
            stillThere = alive && alive->isVisible() && frm->session().runInProgress();
        };
        QTest::mouseClick(frm->findChild<QPushButton*>("CmdExec"), Qt::LeftButton);
        QVERIFY(refused);
        QVERIFY(sampled);
        QVERIFY(stillThere);
        // The visit of the close was carried out, the run ended at the next one, and then
        // the window closed.
        QCOMPARE(w->visits, (QStringList{"TQ NON Devant Tresor", "A Droite", "FIN TQ", "end"}));
        QVERIFY(alive);
        QVERIFY(!alive->isVisible());
        QVERIFY(!w->procedures.frozen());
        // Deferred deletes wait for an event loop, and none runs here any more, so they are sent
        // by hand before the pointers are checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!alive);
        QVERIFY(!closing);
        // When the window stood alone, the unique_ptr still holds its address and would delete it
        // a second time; in the frame it is already empty.
        w->frm.release(); // deleted with its window
    }

    void exitDuringARun_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("main");
        QTest::addColumn<QStringList>("procedure");
        QTest::newRow("exit") << "exit" << turnForever << QStringList{};
        QTest::newRow("exit in a called procedure")
            << "exit" << QStringList{"[P1|1] Tourne"} << turnForever;
        QTest::newRow("quit, the frame closing") << "quit" << turnForever << QStringList{};
        QTest::newRow("exit while the bump box is up")
            << "box" << QStringList{"Avancer", "TQ NON Devant Tresor", "  A Droite", "  FIN TQ"}
            << QStringList{};
    }
    // An exit of the application has to end the walk as well, or exec() would not come back while
    // the program turns for ever. The window sits in a frame, and the run starts and ends inside
    // exec().
    void exitDuringARun()
    {
        QFETCH(QString, how);
        QFETCH(QStringList, main);
        QFETCH(QStringList, procedure);
        // Only the "box" row uses the modal box, whose nested loop is then open when the exit
        // comes; the exit leaves that loop too.
        Window w({}, {"CoinNO", "Nord", "CoinSE"}, how == "box");
        build(w.main, main);
        build(w.p1, procedure);
        QMdiArea frame;
        FrmExec* frm = w.frm.get();
        frame.addSubWindow(w.frm.release());
        frame.show();
        w.modal.whileShown = [] { QCoreApplication::exit(0); };
        bool walkedOn = false;
        w.atVisit = [&](int visit) {
            if (visit == 3 && how == "exit")
                QCoreApplication::exit(0);
            if (visit == 3 && how == "quit")
                QCoreApplication::quit();
            // A guard: if the exit went unseen, the endless program would hang the test, so the
            // walk is stopped at visit 200 and walkedOn makes the test fail.
            if (visit == 200) {
                walkedOn = true;
                frm->session().stop();
            }
        };
        // Posted, so that the click happens once exec() is running; an exit needs a running loop
        // to act on.
        QTimer::singleShot(0, frm, [frm] {
            QTest::mouseClick(frm->findChild<QPushButton*>("CmdExec"), Qt::LeftButton);
        });
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!walkedOn);
        QVERIFY(!frm->session().runInProgress());
        QVERIFY(!w.procedures.frozen());
        QCOMPARE(w.visits.last(), QString("end"));
        if (how == "box")
            QCOMPARE(w.modal.messages, QStringList{" Boum le Mur "});
    }

    // An exit() while a walk goes on is seen at the pump's next call, wherever it came
    // from, and told once; a walk that nobody ends hears nothing.
    void exitIsSeenAtTheNextCall_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("seenAt");
        QTest::newRow("from a pass of events") << "pass" << 40;
        QTest::newRow("from the walk's own code") << "walk" << 40;
        QTest::newRow("no exit") << "none" << 0;
    }
    // Two pumps are stacked: the inner one counts the passes and may exit at one of them, the
    // outer one watches. Whether the exit comes from the 40th pass or from the walk just before
    // it, the count stands at 40 when it is told.
    void exitIsSeenAtTheNextCall()
    {
        QFETCH(QString, from);
        QFETCH(int, seenAt);
        ExitingPump inner;
        inner.exitAt = from == "pass" ? 40 : 0;
        int told = 0;
        int toldAt = 0;
        ExitWatchingEventPump pump(inner, [&] {
            // Notes the place of the first telling only, while told keeps counting, so that a
            // repeated telling shows as well.
            if (++told == 1)
                toldAt = inner.calls;
        });
        QTimer::singleShot(0, [&] {
            pump.walk([&] {
                for (int call = 1; call <= 100; ++call) {
                    if (from == "walk" && call == 40)
                        QCoreApplication::exit(0);
                    pump.processEvents();
                }
            });
            // With no exit from the walk, exec() would not return, so the loop is ended after the
            // walk, when it can no longer be told.
            if (from == "none")
                QCoreApplication::exit(0);
        });
        QCOMPARE(QApplication::exec(), 0);
        // Being told does not cut the walk short: all hundred calls are made, and stopping is left
        // to the code that was told.
        QCOMPARE(inner.calls, 100);
        QCOMPARE(toldAt, seenAt);
        QCOMPARE(told, seenAt ? 1 : 0);
    }

    // No loop starts while an exit is pending: the walk is told to stop before its first
    // call, and still runs, to that stop.
    void exitPendingBeforeTheWalk()
    {
        ExitingPump inner;
        int told = 0;
        // Starts at -1 so that "told before the first call", which is 0, differs from "never
        // told".
        int callsWhenTold = -1;
        bool walked = false;
        ExitWatchingEventPump pump(inner, [&] {
            ++told;
            callsWhenTold = inner.calls;
        });
        QTimer::singleShot(0, [&] {
            // Called before walk(), unlike the test above, so the exit is already pending when the
            // watching begins.
            QCoreApplication::exit(0);
            pump.walk([&] {
                walked = true;
                pump.processEvents();
            });
        });
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(walked);
        QCOMPARE(told, 1);
        QCOMPARE(callsWhenTold, 0);
    }

    // The board is a stop of the tab chain, read cell by cell: the arrow keys move the
    // current cell, each told with what it shows and where; R goes to the robot, T to the
    // chest, also during a held run and at its end.
    void boardReadByKeyboard()
    {
        AccessibleRecorder told;
        Window w({}, {"CoinNO", "Est", "CoinSE"});
        build(w.main, {"Avancer", "Avancer"});
        w.frm->show();
        QVERIFY(QTest::qWaitForWindowActive(w.frm.get()));
        GrdTerrain* grid = w.grid();
        // The grid comes just before "Executer" in the tab chain, after the sensor boxes.
        w.frm->findChild<QWidget*>("CmdExec")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), grid);
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
        const auto lastTold = [&] {
            const QAccessibleInterface* cell = table->focusChild();
            return told.focused().isEmpty() || !cell
                       ? QString()
                       : told.focused().last() + ", " + cell->text(QAccessible::Description);
        };
        QTRY_COMPARE(lastTold(), QString("Robot Est, ligne 1, colonne 1"));
        QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(lastTold(), QString("vide, ligne 2, colonne 1"));
        QTest::keyClick(grid, Qt::Key_T);
        QCOMPARE(lastTold(), QString("Trésor, ligne 7, colonne 10"));
        QTest::keyClick(grid, Qt::Key_R);
        QCOMPARE(lastTold(), QString("Robot Est, ligne 1, colonne 1"));
        // Already there: told again.
        told.clear();
        QTest::keyClick(grid, Qt::Key_R);
        QCOMPARE(told.focused(), QStringList{"Robot Est"});

        // Held at the second step, the robot has moved: R finds it.
        w.atVisit = [&](int visit) {
            QTimer::singleShot(0, w.frm.get(), [&, visit] {
                if (visit == 2) {
                    grid->setFocus();
                    QTest::keyClick(grid, Qt::Key_R);
                    QCOMPARE(lastTold(), QString("Robot Est, ligne 1, colonne 2"));
                }
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
            });
        };
        QTest::keyClick(grid, Qt::Key_F10);
        QCOMPARE(w.frm->session().state(), RunState::Finished);
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_R);
        QCOMPARE(lastTold(), QString("Robot Est, ligne 1, colonne 3"));
    }

    // The program leaves a mark at (0, 0), moves one cell east, marks that cell too and turns
    // south on it, which gives a robot and a mark in one name.
    void accessibleBoard()
    {
        Window w({}, {"CoinNO", "Est", "CoinSE"});
        build(w.main, {"Deposer Marque", "Avancer", "Deposer Marque", "A Droite"});
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(w.grid());
        QVERIFY(table);
        QCOMPARE(table->role(), QAccessible::Table);
        QCOMPARE(table->text(QAccessible::Name), QString("Terrain"));
        QCOMPARE(table->tableInterface()->rowCount(), 7);
        QCOMPARE(table->tableInterface()->columnCount(), 10);
        QCOMPARE(table->childCount(), 70);
        QCOMPARE(w.cellName(0, 0), QString("Robot Est"));
        w.run();
        QCOMPARE(w.cellName(0, 0), QString("Marque"));
        QCOMPARE(w.cellName(1, 0), QString("Robot Sud sur marque"));
        QCOMPARE(w.cellName(9, 6), QString("Trésor"));
        QCOMPARE(w.cellName(4, 3), QString("vide"));
        // Children are numbered along the rows: index 1 is row 0, column 1. With ten columns, the
        // first cell of the second row would be 10.
        QAccessibleInterface* cell = table->child(1);
        QCOMPARE(cell->role(), QAccessible::Cell);
        QCOMPARE(cell->text(QAccessible::Name), QString("Robot Sud sur marque"));
        QCOMPARE(table->indexOfChild(cell), 1);
        QCOMPARE(cell->tableCellInterface()->rowIndex(), 0);
        QCOMPARE(cell->tableCellInterface()->columnIndex(), 1);

        // A larger board: the table follows it.
        w.random.values.append({0.999, 0.999});
        // The same table interface must show the new size, 11 x 15 = 165 cells, and the old mark
        // and robot must be gone from (1, 0).
        w.click("CmdRecommencer");
        QCOMPARE(table->tableInterface()->rowCount(), 11);
        QCOMPARE(table->childCount(), 165);
        QCOMPARE(w.cellName(14, 10), QString("Trésor"));
        QCOMPARE(w.cellName(1, 0), QString("vide"));
    }

    // A robot alone is 15 wide, but on a mark it takes the mark's 28 x 28 whatever its heading. An
    // empty cell has a null picture of size 0 x 0, not a blank one.
    void pictureSizes_data()
    {
        QTest::addColumn<CellPicture>("picture");
        QTest::addColumn<QSize>("size");
        for (int d = 0; d < 4; ++d) {
            QTest::addRow("robot %d", d) << robotPicture(d, false) << QSize(15, 28);
            QTest::addRow("robot %d on a mark", d) << robotPicture(d, true) << QSize(28, 28);
        }
        QTest::newRow("mark") << CellPicture::Marque << QSize(28, 28);
        QTest::newRow("chest") << CellPicture::Tresor << QSize(34, 28);
        QTest::newRow("nothing") << CellPicture::Empty << QSize(0, 0);
    }
    void pictureSizes()
    {
        QFETCH(CellPicture, picture);
        QFETCH(QSize, size);
        QCOMPARE(cellImage(picture).size(), size);
        QCOMPARE(cellPicture(picture).size(), size);
    }

    // Counts pixels that are nearly opaque and clearly red. The thresholds leave room for blended
    // edges, and the frame's icon needs more than 10 such pixels where the editor's must have
    // none.
    void iconsDifferByTheRedMouth()
    {
        const auto redPixels = [](const QIcon& icon) {
            const QImage image = icon.pixmap(32).toImage();
            int count = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    count += c.alpha() > 200 && c.red() > 180 && c.green() < 80 && c.blue() < 80;
                }
            return count;
        };
        QVERIFY(redPixels(frameIcon()) > 10);
        QCOMPARE(redPixels(editorIcon()), 0);
        QCOMPARE(frameIcon().pixmap(16).size(), QSize(16, 16));
    }

    void robotNames_data()
    {
        QTest::addColumn<CellPicture>("picture");
        QTest::addColumn<QString>("name");
        QTest::newRow("nord") << CellPicture::RobotNord << "Robot Nord";
        QTest::newRow("ouest") << CellPicture::RobotOuest << "Robot Ouest";
        QTest::newRow("est sur marque") << CellPicture::RobotEstMarque << "Robot Est sur marque";
        QTest::newRow("nord sur marque") << CellPicture::RobotNordMarque << "Robot Nord sur marque";
        QTest::newRow("empty") << CellPicture::Empty << "vide";
        QTest::newRow("chest on a mark") << CellPicture::TresorMarque << "Trésor, marque";
    }
    void robotNames()
    {
        QFETCH(CellPicture, picture);
        QFETCH(QString, name);
        QCOMPARE(GrdTerrain::cellName(picture), name);
    }

    void namesWithWalls_data()
    {
        QTest::addColumn<CellPicture>("picture");
        QTest::addColumn<int>("walls"); // bits 1 << side
        QTest::addColumn<QString>("name");
        QTest::newRow("robot") << CellPicture::RobotEst << (1 | 8)
                               << "Robot Est, murs au nord et à l'ouest";
        QTest::newRow("mark") << CellPicture::Marque << 4 << "Marque, mur au sud";
        QTest::newRow("empty") << CellPicture::Empty << 2 << "vide, mur à l'est";
        QTest::newRow("three") << CellPicture::Tresor << (1 | 2 | 4)
                               << "Trésor, murs au nord, à l'est et au sud";
        QTest::newRow("chest on a mark")
            << CellPicture::TresorMarque << 4 << "Trésor, marque, mur au sud";
    }
    void namesWithWalls()
    {
        QFETCH(CellPicture, picture);
        QFETCH(int, walls);
        QFETCH(QString, name);
        QCOMPARE(GrdTerrain::cellName(picture, walls), name);
    }

    // The chest and a mark on one cell are both drawn and both named, in the board editor
    // as on the execution window's board, whichever is put there first.
    void chestOnAMarkShowsBoth()
    {
        BoardEditor editor;
        GrdTerrain* grid = editor.grid();
        const QRect cell = grid->cellRect(3, 1);
        editor.setTool(BoardTools::Tool::Marque);
        QTest::mouseClick(grid, Qt::LeftButton, {}, cell.center());
        editor.setTool(BoardTools::Tool::Tresor);
        QTest::mouseClick(grid, Qt::LeftButton, {}, cell.center());
        QCOMPARE(grid->picture(3, 1), CellPicture::TresorMarque);
        QCOMPARE(grid->cellName(3, 1), QString("Trésor, marque"));
        editor.setTool(BoardTools::Tool::Marque);
        QTest::mouseClick(grid, Qt::LeftButton, {}, cell.center());
        QCOMPARE(grid->picture(3, 1), CellPicture::Tresor);
        QTest::mouseClick(grid, Qt::LeftButton, {}, cell.center());
        QCOMPARE(grid->picture(3, 1), CellPicture::TresorMarque);

        // The picture shows the mark's cross round the chest.
        const QImage both = cellImage(CellPicture::TresorMarque);
        const QImage mark = cellImage(CellPicture::Marque);
        QCOMPARE(both.pixelColor(3, 3), mark.pixelColor(3, 3));
        QVERIFY(mark.pixelColor(3, 3).alpha() > 0);
        QVERIFY(both.pixelColor(both.width() / 2, both.height() / 2) !=
                mark.pixelColor(mark.width() / 2, mark.height() / 2));

        Window w;
        BoardChoice choice;
        choice.useBoard(editor.board());
        w.frm->session().setBoardChoice(&choice);
        w.frm->session().recommencer();
        QCOMPARE(w.grid()->picture(3, 1), CellPicture::TresorMarque);
        QCOMPARE(w.cellName(3, 1), QString("Trésor, marque"));
    }

    // A click within a quarter of a cell of an edge toggles its wall; nearer the middle it
    // does nothing with "Mur"; each change is one step of the editor's own history.
    void boardEditorClicks()
    {
        // Starts with the "Mur" tool. Three clicks are made around cell (2, 2), at its right edge,
        // in its middle and at its top edge, and only the edges change the board.
        BoardEditor editor;
        GrdTerrain* grid = editor.grid();
        QCOMPARE(grid->accessibleName(), QString("Plateau à modifier"));
        const QRect cell = grid->cellRect(2, 2);
        QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(cell.right() - 2, cell.center().y()));
        QVERIFY(editor.board().walls.has(2, 2, 1));
        // The same edge seen from the neighbour: the east side of (2, 2) is the west side, 3, of
        // (3, 2).
        QVERIFY(editor.board().walls.has(3, 2, 3));
        QTest::mouseClick(grid, Qt::LeftButton, {}, cell.center());
        QCOMPARE(editor.undoStack().count(), 1);
        QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(cell.center().x(), cell.top() + 1));
        QVERIFY(editor.board().walls.has(2, 1, 2));
        QCOMPARE(grid->cellName(2, 2), QString("vide, murs au nord et à l'est"));
        // The border is a wall already.
        const QRect corner = grid->cellRect(0, 0);
        // One pixel inside the corner lies near the north and west borders; neither can be
        // toggled, so no step is added to the two already there.
        QTest::mouseClick(grid, Qt::LeftButton, {}, corner.topLeft() + QPoint(1, 1));
        QCOMPARE(editor.undoStack().count(), 2);

        // With "Marque" the middle of a cell does count, and the click also makes that cell the
        // current one.
        editor.setTool(BoardTools::Tool::Marque);
        QTest::mouseClick(grid, Qt::LeftButton, {}, cell.center());
        QVERIFY(editor.board().marque(2, 2));
        QCOMPARE(grid->picture(2, 2), CellPicture::Marque);
        QCOMPARE(grid->currentCell(), QPoint(2, 2));
        editor.undoStack().undo();
        QVERIFY(!editor.board().marque(2, 2));
        QCOMPARE(grid->picture(2, 2), CellPicture::Empty);
        // The history goes back one change at a time: the first undo took the mark away, this one
        // the top wall. The wall at the right, made first, stays.
        editor.undoStack().undo();
        QVERIFY(!editor.board().walls.has(2, 2, 0));

        // The current cell is the focused cell for a screen reader.
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
        QVERIFY(table->tableInterface()->cellAt(2, 2)->state().focusable);
    }

    // The board editor's cursor is the focused cell for a screen reader: each arrow tells the
    // cell it lands on, named with its walls.
    void boardEditorCursorIsHeard()
    {
        BoardEditor editor;
        FixedBoard board = FixedBoard::empty(3, 3);
        // Side 2 of (1, 0) is the edge between that cell and (1, 1) below it. The two arrows go
        // through both cells, so each is heard with its own side of the same wall, and the wall
        // does not stop the cursor.
        board.walls.set(1, 0, 2, true);
        editor.setBoard(board);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        editor.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&editor));
        GrdTerrain* grid = editor.grid();
        grid->setFocus();
        QTRY_VERIFY(grid->hasFocus());
        // Made after the grid has the focus, so that only what the two arrows cause is recorded.
        AccessibleRecorder recorder;
        QTest::keyClick(grid, Qt::Key_Right);
        QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(recorder.focused(), (QStringList{"vide, mur au sud", "vide, mur au nord"}));
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
        QCOMPARE(table->focusChild()->text(QAccessible::Description),
                 QString("ligne 2, colonne 2"));
    }

    // Rows taken off and given back in one go of the spin box come back as they were; the
    // whole go is one step.
    void boardEditorSizeSteps()
    {
        // The mark is in the last of the seven rows, row 6 counted from 0, and the wall in row 5.
        // Going down to 5 rows cuts both off, so they can return only if the board from before the
        // first change is remembered.
        BoardEditor editor;
        FixedBoard board = FixedBoard::empty(7, 10);
        board.setMarque(3, 6, true);
        board.walls.set(3, 5, 2, true);
        editor.setBoard(board);
        auto* lignes = editor.findChild<QSpinBox*>("SpnLignes");
        for (int rows : {6, 5, 6, 7})
            lignes->setValue(rows);
        QVERIFY(editor.board() == board);
        // Ending on the size it began with, the whole go leaves no step to undo.
        QCOMPARE(editor.undoStack().count(), 0);
        lignes->setValue(4);
        QCOMPARE(editor.grid()->rows(), 4);
        QCOMPARE(editor.undoStack().count(), 1);
        // Another spin box begins a step of its own, so two undos are needed to come back to 7 x
        // 10.
        editor.findChild<QSpinBox*>("SpnColonnes")->setValue(12);
        QCOMPARE(editor.undoStack().count(), 2);
        editor.undoStack().undo();
        editor.undoStack().undo();
        QVERIFY(editor.board() == board);
        // The spin box follows the undo; otherwise it would still show 4.
        QCOMPARE(lignes->value(), 7);
    }

    // A wall is one edge: both its cells name it; the border is never named.
    void wallsOnTheGrid()
    {
        // Arguments are column, row and side, on a board of 3 rows and 4 columns. The wall east of
        // (1, 1) reads as bit 1 << 1 = 2 there and as 1 << 3 = 8 in (2, 1). Those set on the
        // border at (0, 0) and (3, 2) stay at 0.
        GrdTerrain grid;
        grid.setGridSize(3, 4);
        grid.setWall(1, 1, 1, true);
        grid.setWall(0, 0, 0, true); // the border: already a wall
        grid.setWall(3, 2, 1, true);
        QCOMPARE(grid.innerWalls(1, 1), 2);
        QCOMPARE(grid.innerWalls(2, 1), 8);
        QCOMPARE(grid.innerWalls(0, 0), 0);
        QCOMPARE(grid.innerWalls(3, 2), 0);
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&grid);
        // The accessible table takes the row first: this is the cell in column 2 and row 1.
        QAccessibleInterface* cell = table->tableInterface()->cellAt(1, 2);
        QCOMPARE(cell->text(QAccessible::Name), QString("vide, mur à l'ouest"));
        QCOMPARE(cell->text(QAccessible::Description), QString("ligne 2, colonne 3"));
        // Taken off from the neighbour's side, west of (2, 1), the wall is gone for (1, 1) as
        // well.
        grid.setWall(2, 1, 3, false);
        QCOMPARE(grid.innerWalls(1, 1), 0);
        grid.setWall(1, 1, 2, true);
        grid.setGridSize(4, 4); // a new size takes every wall down
        QCOMPARE(grid.innerWalls(1, 1), 0);
    }

    // The buttons and the status line at a moment of the run, as one text.
    static QString look(const Window& w)
    {
        // A letter stands for an enabled button and a dash for a greyed one: "E-R-pT" is a ready
        // window, with "Stop" and "Pause" greyed. QtTest does not run this function as a test,
        // because it takes an argument.
        return w.controls() + (w.button("CmdPause")->isEnabled() ? "P" : "-") +
               (w.button("CmdPas")->isEnabled() ? "p" : "-") +
               (w.button("CmdEssayer")->isEnabled() ? "T" : "-") + " " +
               w.button("CmdPause")->text() + " | " + w.frm->status();
    }

    void pauseStepContinueAndStop_data()
    {
        QTest::addColumn<QStringList>("presses"); // at visit k: "k:button"
        QTest::addColumn<QStringList>("visits");
        QTest::addColumn<QStringList>("held"); // the window while the walk is held
        QTest::addColumn<QString>("ended");
        const QStringList loop{"TQ NON Devant Tresor", "A Droite", "FIN TQ"};
        QTest::newRow("pause, step twice, continue, stop")
            << QStringList{"2:CmdPause", "2:CmdPas", "3:CmdPas", "4:CmdPause", "6:CmdStop"}
            << loop + QStringList{"TQ NON Devant Tresor", "A Droite", "FIN TQ", "end"}
            << QStringList{"-S-Pp- Continuer | En pause — étape 2",
                           "-S-Pp- Continuer | En pause — étape 3"}
            << "Arrêté après 6 étapes";
        QTest::newRow("stop while paused")
            << QStringList{"1:CmdPause", "1:CmdStop"} << QStringList{"TQ NON Devant Tresor", "end"}
            << QStringList{"-S-Pp- Continuer | En pause — étape 1 — " + turnForeverHeld}
            << "Arrêté après 1 étape";
    }
    void pauseStepContinueAndStop()
    {
        QFETCH(QStringList, presses);
        QFETCH(QStringList, visits);
        QFETCH(QStringList, held);
        QFETCH(QString, ended);
        Window w;
        build(w.main, turnForever);
        QStringList seen;
        // The presses of a visit wait until the walk holds in it, as a pupil's would.
        w.atVisit = [&](int visit) {
            QStringList now;
            for (const QString& p : presses)
                if (p.section(':', 0, 0).toInt() == visit)
                    now << p.section(':', 1);
            if (now.isEmpty())
                return;
            w.click(qPrintable(now.takeFirst()));
            // Bound to the window: a wait cut short by the end of the run takes it along.
            QTimer::singleShot(0, w.frm.get(), [&w, &seen, now] {
                if (w.frm->session().state() == RunState::Paused)
                    seen << look(w);
                for (const QString& name : now)
                    w.click(qPrintable(name));
            });
        };
        QCOMPARE(look(w), QString("E-R-pT Pause | Prêt"));
        w.run();
        QCOMPARE(w.visits, visits);
        QVERIFY2(seen == held, qPrintable(seen.join(" / ")));
        QCOMPARE(look(w), "--R--T Pause | " + ended);
        w.verifyFinished();
    }

    // Stepping from a ready window starts the run and holds it before anything is carried out.
    // Three visits are listed, FIN being the third, and each timer presses the next button.
    void stepFromReadyHoldsAtTheFirstVisit()
    {
        Window w;
        build(w.main, {"A Droite", "A Droite"});
        QStringList states;
        w.atVisit = [&](int visit) {
            QTimer::singleShot(0, w.frm.get(), [&w, &states, visit] {
                states << QString::number(visit) + ":" + w.frm->status();
                w.click(visit < 3 ? "CmdPas" : "CmdPause"); // the last one reads "Continuer"
            });
        };
        // Comes back only at the end of the run, all the holds included, so the checks can follow
        // directly.
        w.click("CmdPas");
        QCOMPARE(w.visits, (QStringList{"A Droite", "A Droite", "FIN", "end"}));
        QCOMPARE(states, (QStringList{"1:En pause — étape 1", "2:En pause — étape 2",
                                      "3:En pause — étape 3"}));
        QCOMPARE(w.frm->status(), QString("Terminé en 3 étapes — le robot n'a pas avancé"));
        QCOMPARE(w.grid()->picture(0, 0), CellPicture::RobotSud);
    }

    // At full speed the boxes keep to the screen's frames, but what the robot senses is read
    // at once, a box the learner ticks during the run included, and the boxes show the last
    // of it when the run ends.
    void sensorBoxesDuringAFullSpeedRun()
    {
        {
            Window w({}, {"CoinNO", "Est", "CoinSE"});
            build(w.main, {"TQ NON Devant Mur", "  Avancer", "  FIN TQ"});
            QVERIFY(!w.box("ChkdevantMur")->isChecked());
            w.run();
            // The list of visits also holds "end", which is no step; hence the - 1.
            QVERIFY(w.frm->status().startsWith(
                QString("Terminé en %1 étapes — le robot a avancé de ").arg(w.visits.size() - 1)));
            QVERIFY(w.box("ChkdevantMur")->isChecked());
            QVERIFY(!w.box("chkdevanttresor")->isChecked());
        }
        {
            // The loop is empty and the way ahead is clear, so the run would go on for ever unless
            // the learner's tick is read.
            Window w({}, {"CoinNO", "Est", "CoinSE"});
            build(w.main, {"TQ NON Devant Mur", "  FIN TQ"});
            w.atVisit = [&w](int visit) {
                if (visit == 10)
                    QTest::mouseClick(w.box("ChkdevantMur"), Qt::LeftButton);
                // Ends a run that missed the tick; the status would then not begin with "Terminé".
                if (visit == 1000)
                    w.frm->session().stop();
            };
            w.run();
            // Odd visits are the condition and even ones "FIN TQ". Ticked in visit 10, the box is
            // read at 11, 12 is FIN, and "end" makes 13 entries. The limit of 15 leaves little
            // room for a tick read late.
            QVERIFY2(w.visits.size() < 15, qPrintable(w.frm->status()));
            QVERIFY(w.frm->status().startsWith("Terminé"));
            QVERIFY(w.box("ChkdevantMur")->isChecked());
        }
    }

    // Tab goes through the window's controls in the designed order, each sensor box a stop of
    // its own; those greyed are passed over.
    void tabVisitsTheDesignedOrder()
    {
        Window w;
        w.frm->show();
        QVERIFY(QTest::qWaitForWindowActive(w.frm.get()));
        const QStringList designed{
            "ChkdevantMur", "chkdevantMarque", "chkdevanttresor", "chksurmarque",   "GrdTerrain",
            "CmdExec",      "CmdStop",         "lblEtat",         "CmdRecommencer", "CmdSaisie",
            "SliVitesse",   "CmdPause",        "CmdPas",          "CmdEssayer"};
        QStringList expected;
        // Greyed controls are left out by asking the window itself; when ready these include
        // "CmdStop" and "CmdPause".
        for (const QString& name : designed)
            if (w.frm->findChild<QWidget*>(name)->isEnabled())
                expected << name;
        w.frm->findChild<QWidget*>("ChkdevantMur")->setFocus();
        QStringList visited;
        // Notes the focused control first and presses Tab afterwards, so after the last round the
        // focus must be back at the first one: the chain is closed.
        for (int i = 0; i < expected.size(); ++i) {
            visited << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(visited, expected);
        QCOMPARE(QApplication::focusWidget()->objectName(), expected.first());
    }

    // A held step, each further step and the end are heard: the focus goes to the status
    // line, named by its text; when it is there already, it is told to a screen reader
    // again. A greyed "Recommencer" leaves the focus there too, not on the next control;
    // Tab from the line reaches "Recommencer".
    void statusLineTakesTheFocusAtEachHeldStep()
    {
        AccessibleRecorder told;
        Window w;
        build(w.main, {"A Droite", "A Droite"});
        w.frm->show();
        QVERIFY(QTest::qWaitForWindowActive(w.frm.get()));
        // Begins on a button that the run will grey: the focus then has to go somewhere, and the
        // test wants the status line.
        w.button("CmdRecommencer")->setFocus();
        QStringList focusAtVisit;
        QStringList toldAtVisit;
        w.atVisit = [&](int visit) {
            // Waits until the walk holds, then notes the focus and what was told since the last
            // visit. Clearing the recorder each time shows that every step is told anew, although
            // the focus does not move after the first.
            QTimer::singleShot(0, w.frm.get(), [&, visit] {
                focusAtVisit << QApplication::focusWidget()->objectName();
                toldAtVisit << told.focused().join(u'|');
                told.clear();
                if (visit < 3)
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
                else
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
            });
        };
        // Blocks through all three holds; the last one is released with F5 and the run goes on to
        // its end.
        QTest::keyClick(w.button("CmdRecommencer"), Qt::Key_F10);
        QCOMPARE(focusAtVisit, (QStringList{"lblEtat", "lblEtat", "lblEtat"}));
        // "Recommencer" going grey gave the focus to the line; each step is told again.
        QCOMPARE(toldAtVisit,
                 (QStringList{"En pause — étape 1", "En pause — étape 2", "En pause — étape 3"}));
        const QString ended = QStringLiteral("Terminé en 3 étapes — le robot n'a pas avancé");
        QCOMPARE(w.frm->status(), ended);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("lblEtat"));
        QAccessibleInterface* line =
            QAccessible::queryAccessibleInterface(w.control<QLabel>("lblEtat"));
        QCOMPARE(line->text(QAccessible::Name), ended);
        QVERIFY(line->state().focused);
        // "Recommencer" is enabled again at the end, so Tab from the line finds it as the next
        // stop.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("CmdRecommencer"));
    }

    // An ended run gone back through by the keyboard alone: Shift+F10 a visit back, the
    // timeline's arrows and ends, F10 forward to the end as it was, and F5 to go on from a
    // past visit; the board, the status line and the slider's spoken value follow.
    void stepBackAndTimelineByKeys()
    {
        Window w;
        build(w.main, {"A Droite", "A Droite"});
        w.frm->show();
        QVERIFY(QTest::qWaitForWindowActive(w.frm.get()));
        auto* timeline = w.control<QSlider>("SliEtape");
        QAccessibleInterface* slider = QAccessible::queryAccessibleInterface(timeline);
        QCOMPARE(slider->text(QAccessible::Name), QString("Étape"));
        QVERIFY(!timeline->isEnabled());
        QVERIFY(!w.button("CmdPasArriere")->isEnabled());
        QTest::keyClick(w.speed(), Qt::Key_F5);
        const QString ended = QStringLiteral("Terminé en 3 étapes — le robot n'a pas avancé");
        QCOMPARE(w.frm->status(), ended);
        QCOMPARE(w.button("CmdPasArriere")->toolTip(), QString("Pas en arrière (Maj+F10)"));
        QStringList seen;
        const auto look = [&] {
            seen << w.frm->status() + " | " + slider->text(QAccessible::Value) + " | " +
                        QString::number(int(w.grid()->picture(0, 0)));
        };
        for (int i = 0; i < 2; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10, Qt::ShiftModifier);
            look();
        }
        QCOMPARE(w.button("CmdPause")->text(), QString("Continuer"));
        timeline->setFocus();
        QTest::keyClick(timeline, Qt::Key_Left);
        look();
        QVERIFY(!w.button("CmdPasArriere")->isEnabled());
        QTest::keyClick(timeline, Qt::Key_F10);
        look();
        QCOMPARE(seen, (QStringList{"En pause — étape 3 sur 3 | étape 3 sur 3 | 2",
                                    "En pause — étape 2 sur 3 | étape 2 sur 3 | 1",
                                    "En pause — étape 1 sur 3 | étape 1 sur 3 | 0",
                                    "En pause — étape 2 sur 3 | étape 2 sur 3 | 1"}));
        for (int i = 0; i < 2; ++i)
            QTest::keyClick(timeline, Qt::Key_F10);
        QCOMPARE(w.frm->status(), ended);
        QCOMPARE(w.grid()->picture(0, 0), CellPicture::RobotSud);
        QTest::keyClick(timeline, Qt::Key_Home);
        QCOMPARE(w.frm->status(), QString("En pause — étape 1 sur 3"));
        QTest::keyClick(timeline, Qt::Key_F5);
        QCOMPARE(w.frm->status(), ended);
        QCOMPARE(w.grid()->picture(0, 0), CellPicture::RobotSud);
        QVERIFY(w.recording.messages.isEmpty());
    }

    void keysRunStepAndStop()
    {
        Window w;
        build(w.main, turnForever);
        w.frm->show();
        QVERIFY(QTest::qWaitForWindowActive(w.frm.get()));
        QCOMPARE(w.button("CmdExec")->toolTip(), QString("Executer (F5)"));
        QCOMPARE(w.button("CmdPas")->toolTip(), QString("Pas à pas (F10)"));
        QCOMPARE(w.button("CmdStop")->toolTip(), QString("Stop (Maj+F5)"));
        QStringList seen;
        w.atVisit = [&](int visit) {
            QTimer::singleShot(0, w.frm.get(), [&w, &seen, visit] {
                if (visit == 1) {
                    seen << w.frm->status();
                    QTest::keyClick(w.speed(), Qt::Key_F10); // one more visit
                } else if (visit == 2) {
                    seen << w.frm->status();
                    QTest::keyClick(w.speed(), Qt::Key_F5); // continue
                } else if (visit == 5) {
                    QTest::keyClick(w.speed(), Qt::Key_F5, Qt::ShiftModifier); // stop
                }
            });
        };
        QTest::keyClick(w.speed(), Qt::Key_F10);
        QCOMPARE(seen,
                 (QStringList{"En pause — étape 1 — " + turnForeverHeld, "En pause — étape 2"}));
        QCOMPARE(w.frm->status().left(13), QString("Arrêté après "));
    }

    // FIN counts as a step, so two turns make 3. Turns do not count as moves: the "moved" row has
    // 4 steps and 2 cells.
    void statusLineSaysHowTheRunEnded_data()
    {
        QTest::addColumn<QStringList>("program");
        QTest::addColumn<QString>("status");
        // Counted in steps ("étapes", not "pas": a pupil reads those as the robot's), with
        // how far the robot went once it reached FIN.
        QTest::newRow("FIN") << QStringList{"A Droite", "A Droite"}
                             << "Terminé en 3 étapes — le robot n'a pas avancé";
        QTest::newRow("moved") << QStringList{"A Droite", "Avancer", "Avancer"}
                               << "Terminé en 4 étapes — le robot a avancé de 2 cases";
        // Three turns to the right from north give west, where the border is next to the corner.
        // The fourth step is the move that bumps; FIN is not reached and not counted.
        QTest::newRow("bump") << QStringList{"A Droite", "A Droite", "A Droite", "Avancer"}
                              << "Boum le mur après 4 étapes";
        // No visit, so no step, and the singular after 0 as French has it.
        QTest::newRow("empty") << QStringList{} << "Terminé en 0 étape — le robot n'a pas avancé";
    }
    void statusLineSaysHowTheRunEnded()
    {
        QFETCH(QStringList, program);
        QFETCH(QString, status);
        // Heading north in the north-west corner.
        Window w({}, {"CoinNO", "Nord", "CoinSE"});
        build(w.main, program);
        QAccessibleInterface* line =
            QAccessible::queryAccessibleInterface(w.control<QLabel>("lblEtat"));
        // Named by its text, so that a screen reader speaks it on taking the focus.
        QCOMPARE(line->text(QAccessible::Name), QString("Prêt"));
        QCOMPARE(line->text(QAccessible::Description), QString("Prêt"));
        QVERIFY(line->state().focusable);
        // The bump's box comes up with the status already saying so, not "En cours…".
        QStringList statusUnderTheBox;
        // Reads the status at the moment the message is given; after the run it would be too late
        // to tell whether the box came up before or after the line changed.
        w.recording.onMessage = [&](const QString&) { statusUnderTheBox << w.frm->status(); };
        w.run();
        QCOMPARE(w.frm->status(), status);
        // Expects one message for the row that bumps and none for the others.
        QCOMPARE(statusUnderTheBox,
                 status.startsWith("Boum") ? QStringList{status} : QStringList{});
        QCOMPARE(line->text(QAccessible::Name), status);
        QCOMPARE(line->text(QAccessible::Description), status);
        w.click("CmdRecommencer");
        QCOMPARE(w.frm->status(), QString("Prêt"));
    }

    // As during a run, the close is refused at first: the boards must be given up before the
    // window can go, and the trees are unlocked on the way. The window then deletes itself, so the
    // unique_ptr has to let go of it.
    void closedWhileBoardsAreTriedUnlocksTheEditors()
    {
        Window w;
        build(w.main, turnForever); // every board goes to the cap: long enough to close
        QPointer<FrmExec> alive = w.frm.get();
        w.frm->setAttribute(Qt::WA_DeleteOnClose);
        w.frm->show();
        w.click("CmdEssayer");
        QVERIFY(w.procedures.frozen());
        QVERIFY(!w.frm->close()); // waits for the boards to be given up
        // Lets events through until the boards have been given up and the registry is free again.
        QTRY_VERIFY(!w.procedures.frozen());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!alive);
        (void)w.frm.release(); // deleted on close
    }

    // A window-modal progress dialog handles events inside its own setValue(): the trial's
    // end handled there must leave the dialog whole.
    void trialsEndInsideTheProgressDialog()
    {
        Window w;
        // Walks to the wall: every board ends at FIN.
        build(w.main, {"TQ NON Devant Mur", "  Avancer", "  FIN TQ"});
        w.frm->show();
        w.button("CmdEssayer")->click();
        // Looked up straight after the click, before any event is handled; the QPointer would turn
        // null if the dialog were deleted later.
        QPointer<QProgressDialog> progress = w.frm->findChild<QProgressDialog*>("ProgressEssais");
        QVERIFY(progress);
        bool inside = false;
        bool deletedInside = false;
        // Tells a deletion inside setValue() from a later one, by keeping the value that inside
        // has when the dialog goes.
        QObject::connect(progress, &QObject::destroyed, [&] { deletedInside = inside; });
        // Shown, as it is once the boards take half a second.
        progress->setMinimumDuration(0);
        // With the delay at 0 this call shows the dialog, and once it is visible a modal one
        // handles events in each setValue().
        progress->setValue(1);
        QVERIFY(progress->isVisible());
        // Every board given up, the end waiting among the events.
        w.frm->session().abandonBoards();
        inside = true;
        // The waiting end of the trial is handled within this call. Deleting the dialog there
        // would leave setValue() working on an object that is gone, so the dialog is hidden and
        // kept.
        progress->setValue(2);
        inside = false;
        QVERIFY(!deletedInside);
        QVERIFY(progress);
        QVERIFY(!progress->isVisible());
        QVERIFY(!w.procedures.frozen());
        QVERIFY(w.button("CmdEssayer")->isEnabled());
        QVERIFY(!w.frm->trialsWindow()); // given up: nothing to show
        // The same dialog serves the next trial, which runs to its result.
        w.click("CmdEssayer");
        QTRY_VERIFY(w.frm->trialsWindow() && w.frm->trialsWindow()->isVisible());
        QCOMPARE(w.frm->trialsWindow()->result().count(TrialResult::Fin), 100);
        QVERIFY(!progress->isVisible());
        // Still one dialog after two trials: the second used the first one's.
        QCOMPARE(w.frm->findChildren<QProgressDialog*>().size(), 1);
    }

    // The window widens to its longest line: beside the list's scroll bar too, which cut
    // "… seul « Vérifier » dit si l'exercice est réussi." at its end.
    void trialsWindowShowsItsLongestLineWhole()
    {
        TrialResult result;
        for (int i = 0; i < 40; ++i)
            result.heading << QStringLiteral("Plateau %1 : arrivé à FIN.").arg(i + 1);
        TrialsWindow window;
        window.show(result, QStringLiteral("Plateaux au hasard, hors de l'exercice : seul "
                                           "« Vérifier » dit si l'exercice est réussi."));
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* list = window.findChild<QListWidget*>("LstResultats");
        QVERIFY(list->verticalScrollBar()->isVisible());
        QCOMPARE(list->horizontalScrollBar()->maximum(), 0);
    }

    // Follows a trial from the button to the list of results and back to the board: activating a
    // line puts its first board into the execution window, ready to run.
    void tryOnAHundredBoardsThenReplayOne()
    {
        Window w({}, {"Hasard", "Hasard", "Hasard"});
        // Walks to the wall: every board ends at FIN.
        build(w.main, {"TQ NON Devant Mur", "  Avancer", "  FIN TQ"});
        w.click("CmdEssayer");
        QTRY_VERIFY(w.frm->trialsWindow() && w.frm->trialsWindow()->isVisible());
        auto* list = w.frm->trialsWindow()->findChild<QListWidget*>();
        QCOMPARE(list->accessibleName(), QString("Résultats"));
        // Item 1, not checked here, is the line for the chest; its count depends on where the
        // walks happened to end.
        QCOMPARE(list->item(0)->text(), QString("Arrivés à FIN : 100"));
        QCOMPARE(list->item(2)->text(), QString("Boum le mur : 0"));
        QCOMPARE(list->item(3)->text(), QString("Sans fin (100 000 étapes atteintes) : 0"));
        QVERIFY(w.button("CmdExec")->isEnabled());
        QVERIFY(!w.procedures.frozen());
        // The first board of the first line, drawn again and ready to run.
        const quint64 seed = w.frm->trialsWindow()->result().seeds[TrialResult::Fin].first();
        // Sent by hand, in place of the double click or the Enter key that would raise it.
        emit list->itemActivated(list->item(0));
        QCOMPARE(w.frm->session().state(), RunState::Ready);
        // Tries the same seed with the settings kept in the result, which gives the size and
        // places that the window should now show.
        const BoardRun tried =
            Trials::tryBoard(w.procedures, w.frm->trialsWindow()->result().settings, seed);
        QAccessibleTableInterface* table =
            QAccessible::queryAccessibleInterface(w.grid())->tableInterface();
        QCOMPARE(table->rowCount(), int(tried.start.rows));
        QCOMPARE(table->columnCount(), int(tried.start.cols));
        // Indexed by the direction of the start, 0 to 3 clockwise from north.
        static const char* headings[] = {"Robot Nord", "Robot Est", "Robot Sud", "Robot Ouest"};
        QCOMPARE(w.cellName(tried.start.xRobot, tried.start.yRobot),
                 QString(headings[tried.start.direction]));
        QCOMPARE(w.cellName(tried.start.xTresor, tried.start.yTresor), QString("Trésor"));
        // The program walks to the wall on any board, so this run ends at FIN as it did in the
        // trial.
        w.run();
        QCOMPARE(w.frm->status().left(8), QString("Terminé "));
    }
};

// Makes the application object before the first test, as widgets cannot exist without one. The
// .moc include comes after the class because it holds the meta-object code of a class declared in
// this .cpp.
QTEST_MAIN(TestExecutionWindow)
#include "tst_executionwindow.moc"
