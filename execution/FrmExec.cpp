#include "FrmExec.h"

#include "BoardShrink.h"
#include "CheckBoxSensors.h"
#include "Coverage.h"
#include "FittingFont.h"
#include "FrameLimiter.h"
#include "GrdTerrain.h"
#include "Pictures.h"
#include "Procedures.h"
#include "ProgramWords.h"
#include "QuietFocus.h"
#include "RunHost.h"
#include "Sensors.h"
#include "StatusLine.h"
#include "Timeline.h"
#include "TrialSettings.h"
#include "TrialsWindow.h"
#include "WindowDesign.h"
#include "World.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QShortcut>
#include <QSlider>

#include <algorithm>
#include <array>
#include <utility>

namespace {

constexpr int windowWidth = FrmExec::widthTwips;
constexpr int windowHeight = FrmExec::heightTwips;

enum Button { Exec, Stop, Recommencer, Saisie, Pause, Pas, Essayer, PasArriere };
const struct {
    const char* name;
    const char* caption;
    const char* key; // shown in the tooltip
} buttonDesigns[] = {
    {"CmdExec", QT_TRANSLATE_NOOP("FrmExec", "Executer"), "F5"},
    {"CmdStop", QT_TRANSLATE_NOOP("FrmExec", "Stop"), "Maj+F5"},
    {"CmdRecommencer", QT_TRANSLATE_NOOP("FrmExec", "Recommencer"), nullptr},
    {"CmdSaisie", QT_TRANSLATE_NOOP("FrmExec", "Fenêtre de Saisie"), nullptr},
    {"CmdPause", QT_TRANSLATE_NOOP("FrmExec", "Pause"), nullptr},
    {"CmdPas", QT_TRANSLATE_NOOP("FrmExec", "Pas à pas"), "F10"},
    {"CmdEssayer", QT_TRANSLATE_NOOP("FrmExec", "Essayer sur 100 plateaux"), nullptr},
    {"CmdPasArriere", QT_TRANSLATE_NOOP("FrmExec", "Pas en arrière"), "Maj+F10"},
};
const char* const pauseCaption = QT_TRANSLATE_NOOP("FrmExec", "Pause");
const char* const continuerCaption = QT_TRANSLATE_NOOP("FrmExec", "Continuer");

// The sensor boxes, named as the sensor table names them, are placed here; the tab goes
// through them as they stand, left to right.
const std::initializer_list<ControlDesign> design{
    {"ChkdevantMur", 480, 120, 1455, 255},
    {"chkdevantMarque", 1920, 120, 1455, 255},
    {"chkdevanttresor", 3360, 120, 1455, 255},
    {"chksurmarque", 4920, 120, 1455, 255},
    {"GrdTerrain", 120, 600, 6375, 4455},
    // The timeline, in the gap between the board and the buttons.
    {"SliEtape", 120, 5070, 6375, 315},
    {"CmdExec", 120, 5400, 1215, 495},
    {"CmdStop", 1440, 5400, 1215, 495},
    {"CmdRecommencer", 2760, 5400, 1455, 495},
    {"CmdSaisie", 4800, 5400, 1695, 495},
    {"Label1", 120, 6120, 855, 255},
    {"SliVitesse", 960, 6000, 5415, 495},
    // The row added below the design.
    {"CmdPause", 120, 6720, 1095, 495},
    {"CmdPasArriere", 1275, 6720, 1395, 495},
    {"CmdPas", 2730, 6720, 1095, 495},
    {"CmdEssayer", 3885, 6720, 2610, 495},
    {"lblEtat", 120, 7380, 6375, 720},
};

// What each run state shows: the buttons available, the hourglass, and whether the
// window's repaints are paced to one per screen frame (a fast run changes the board far
// more often than a screen can show).
struct StateLook {
    RunState state;
    bool exec, stop, recommencer, pause, pas, essayer;
    bool busy;
};
constexpr StateLook looks[] = {
    {RunState::Ready, true, false, true, false, true, true, false},
    {RunState::Running, false, true, false, true, true, false, true},
    {RunState::Paused, false, true, false, true, true, false, true},
    {RunState::Finished, false, false, true, false, false, true, false},
};

const StateLook& lookOf(RunState state)
{
    return *std::find_if(std::begin(looks), std::end(looks),
                         [state](const StateLook& l) { return l.state == state; });
}

// The sensor boxes sit side by side in boxes sized for a narrower font than most
// screens have: one size, a little smaller when needed, lets every caption show whole.
void fitCaptions(const Sensors::PerSensor<QCheckBox*>& boxes)
{
    // Each size tried is given to the boxes: their size hint measures in their own font.
    fittingFont(boxes.front()->font(), 6.25, 0.25, [&boxes](const QFont& font) {
        for (QCheckBox* box : boxes)
            box->setFont(font);
        return std::all_of(boxes.begin(), boxes.end(), [](const QCheckBox* box) {
            return box->sizeHint().width() <= box->width();
        });
    });
}

} // namespace

struct FrmExec::Private {
    QPushButton* button(Button b) const { return buttons[static_cast<size_t>(b)]; }

    // Children of the window, which owns them.
    Sensors::PerSensor<QCheckBox*> boxes{};
    GrdTerrain* grid = nullptr;
    std::array<QPushButton*, std::size(buttonDesigns)> buttons{};
    QLabel* label1 = nullptr;
    QSlider* slider = nullptr;
    Timeline* timeline = nullptr;
    StatusLine* etat = nullptr;
    QPointer<TrialsWindow> trialsWindow;
    // The board "Plus petit plateau" searches from: its number, size and the trial's cap.
    struct {
        int board = 0, rows = 0, cols = 0, cap = 0;
    } shrinkFrom;
    bool trialsPlaced = false; // where the pupil moved it since, it stays
    // Made at the first trial and kept: its own setValue() handles events, among them the
    // trial's end, so it is only ever hidden, never deleted while it may be on the stack.
    QProgressDialog* progress = nullptr;

    // The program's one session, and the display it draws on: they outlive this window
    // while it shows them; closed, it lets go of them, and may then outlive them.
    RunSession* session = nullptr;
    RunDisplay* display = nullptr;
    bool attached = false;
    std::unique_ptr<CheckBoxSensors> sensors;
    FrameLimiter frameLimiter;
};

FrmExec::FrmExec(RunHost& host, QWidget* parent) : QWidget(parent), d(std::make_unique<Private>())
{
    d->session = &host.session();
    d->display = &host.display();
    setWindowTitle(Caption());
    setWindowIcon(frameIcon());
    setFixedSize(twips(windowWidth), twips(windowHeight));
    // The design's font size: the captions were laid out for it.
    QFont small = font();
    small.setPointSizeF(8.25);
    setFont(small);

    createControls();
    placeControls();
    setTabChain();

    d->sensors = std::make_unique<CheckBoxSensors>(d->boxes);
    // The board and the sensors as the session left them, and the speed of this slider.
    d->display->attach(d->grid, d->sensors.get());
    d->attached = true;
    d->display->setSpeed(d->slider->value());
    connectControls();
    showState();
}

// Closing is refused during a run, and the walk holds the window's stack frame, so a run
// can only be over here.
FrmExec::~FrmExec()
{
    letGo();
}

void FrmExec::letGo()
{
    if (!d->attached)
        return;
    d->attached = false;
    // The session stays for the next window: this one hears no more of it.
    d->session->disconnect(this);
    if (d->progress)
        d->session->disconnect(d->progress);
    d->display->detach(d->grid);
}

QString FrmExec::Caption() const
{
    return Words::ExecutionCaption;
}

void FrmExec::createControls()
{
    for (size_t i = 0; i < d->boxes.size(); ++i) {
        const Sensors::Row& row = Sensors::table[i];
        d->boxes[i] = new QCheckBox(row.word, this);
        d->boxes[i]->setObjectName(QLatin1String(row.boxName));
        d->boxes[i]->setAccessibleDescription(Sensors::boxDescription(int(i)));
        d->boxes[i]->setToolTip(Sensors::boxDescription(int(i)));
    }

    d->grid = new GrdTerrain(this);
    d->grid->setObjectName(QStringLiteral("GrdTerrain"));
    // A stop of the tab chain, read cell by cell with the arrow keys; R and T go to the
    // robot and the chest.
    d->grid->setCurrentCellShown(true, false);
    for (int p = 0; p < cellPictureCount; ++p)
        d->grid->setCellPixmap(static_cast<CellPicture>(p),
                               cellPicture(static_cast<CellPicture>(p)));

    for (size_t i = 0; i < d->buttons.size(); ++i) {
        const auto& b = buttonDesigns[i];
        auto* button = new QPushButton(tr(b.caption), this);
        button->setObjectName(QLatin1String(b.name));
        button->setAutoDefault(false);
        if (b.key)
            button->setToolTip(
                QStringLiteral("%1 (%2)").arg(button->text(), QString::fromUtf8(b.key)));
        d->buttons[i] = button;
    }

    d->timeline = new Timeline(this);
    d->timeline->setObjectName(QStringLiteral("SliEtape"));
    d->timeline->setAccessibleName(tr("Étape"));
    d->timeline->setEnabled(false);

    d->etat = new StatusLine(this);
    d->etat->setObjectName(QStringLiteral("lblEtat"));

    d->label1 = new QLabel(tr("Vitesse"), this);
    d->label1->setObjectName(QStringLiteral("Label1"));
    QFont bold = d->label1->font();
    bold.setBold(true);
    bold.setPointSizeF(8.25);
    d->label1->setFont(bold);

    d->slider = new QSlider(Qt::Horizontal, this);
    d->slider->setObjectName(QStringLiteral("SliVitesse"));
    d->slider->setRange(0, 10);
    d->slider->setValue(1);
    connect(d->slider, &QSlider::valueChanged, this, [this](int value) {
        if (d->attached)
            d->display->setSpeed(value);
    });
    d->slider->setSingleStep(1);
    d->slider->setPageStep(2);
    d->slider->setTickPosition(QSlider::TicksBelow);
    d->slider->setTickInterval(1);
    d->slider->setAccessibleName(tr("Vitesse"));
    const QString direction = tr("0 : le plus rapide — 10 : le plus lent");
    d->slider->setToolTip(direction);
    d->slider->setAccessibleDescription(direction);
    d->label1->setBuddy(d->slider);
}

void FrmExec::placeControls()
{
    ::applyDesign(this, design);
    // Its size is the design's whatever it says: a new text then does not ask the child
    // window holding this one to work out its size limits again, at every start and end.
    d->etat->setFixedSize(d->etat->size());
    fitCaptions(d->boxes);
}

void FrmExec::setTabChain()
{
    QList<QWidget*> chain(d->boxes.begin(), d->boxes.end());
    // The boxes as they stand, row by row, left to right.
    std::sort(chain.begin(), chain.end(), [](const QWidget* a, const QWidget* b) {
        return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
    });
    // The designed controls first, then the row below them.
    // The status line, where the focus goes when a run is held or ends, leads to
    // "Recommencer".
    chain << d->grid << d->button(Exec) << d->button(Stop) << d->etat << d->button(Recommencer)
          << d->button(Saisie) << d->slider << d->button(Pause) << d->button(PasArriere)
          << d->button(Pas) << d->timeline << d->button(Essayer);
    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
    d->slider->setFocus(Qt::OtherFocusReason);
}

void FrmExec::connectControls()
{
    RunSession* session = d->session;
    // A press reaches the session only from a window that shows it: a click may still be on
    // its way to a window closed, whose session goes on without it.
    const auto press = [this](Button b, auto handler) {
        connect(d->button(b), &QPushButton::clicked, this, [this, handler] {
            if (d->attached)
                handler();
        });
    };
    press(Exec, [this, session] {
        session->run();
        // However the run ended, it is heard; Tab from there reaches "Recommencer", and
        // another Space must not throw the pupil back to the editor.
        speakStatus();
    });
    press(Stop, [session] { session->stop(); });
    press(Recommencer, [session] { session->recommencer(); });
    press(Saisie, [this] { emit editorRequested(); });
    press(Pause, [session] { session->pauseOrContinue(); });
    press(Pas, [this, session] {
        const bool starts = session->state() == RunState::Ready;
        session->step();
        if (starts)
            speakStatus();
    });
    press(Essayer, [this] { tryOnBoards(); });
    press(PasArriere, [this, session] {
        session->stepBack();
        speakStatus();
    });
    connect(d->timeline, &QSlider::valueChanged, this, [this, session](int step) {
        if (d->attached)
            session->showStep(step);
    });

    // F5 runs or continues, F10 steps, Shift+F5 stops, wherever the focus is in the window.
    const auto key = [this](QKeySequence sequence, auto handler) {
        auto* shortcut =
            new QShortcut(sequence, this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, handler);
    };
    key(QKeySequence(Qt::Key_F5), [this, session] {
        if (d->attached && (session->state() == RunState::Paused || session->showsPast()))
            session->pauseOrContinue();
        else
            d->button(Exec)->click();
    });
    key(QKeySequence(Qt::Key_F10), [this] { d->button(Pas)->click(); });
    key(QKeySequence(Qt::SHIFT | Qt::Key_F5), [this] { d->button(Stop)->click(); });
    key(QKeySequence(Qt::SHIFT | Qt::Key_F10), [this] { d->button(PasArriere)->click(); });

    connect(session, &RunSession::stateChanged, this, &FrmExec::showState);
    for (QCheckBox* box : d->boxes)
        connect(box, &QCheckBox::clicked, session, &RunSession::sensorsTouched);
    // Not spoken: the focus stays on the box the pupil ticked.
    connect(session, &RunSession::heldChanged, this,
            [this] { d->etat->setStatus(d->session->status()); });
    connect(session, &RunSession::trialFinished, this, &FrmExec::showTrial);
    connect(session, &RunSession::ended, this, &FrmExec::closeWindow);
}

RunSession& FrmExec::session() const
{
    return *d->session;
}

void FrmExec::showState()
{
    if (d->trialsWindow)
        d->trialsWindow->setBusy(d->session->frozen());
    const RunState state = d->session->state();
    const StateLook& look = lookOf(state);
    const bool execHadFocus = d->button(Exec)->hasFocus();
    // While boards are tried, nothing else may run or draw.
    const bool free = !d->session->boardsInProgress();
    // A past visit shown, the run can go on from it, and forward through what was recorded.
    const bool past = d->session->showsPast();
    const std::pair<Button, bool> available[] = {{Exec, look.exec && free},
                                                 {Stop, look.stop},
                                                 {Recommencer, look.recommencer && free},
                                                 {Pause, look.pause || past},
                                                 {Pas, (look.pas || past) && free},
                                                 {Essayer, look.essayer && free},
                                                 {PasArriere, d->session->canStepBack()}};
    // Those that come on first: a focused button going grey would hand the focus on to
    // whatever follows it in the tab chain.
    for (const auto& [b, on] : available)
        if (on)
            d->button(b)->setEnabled(true);
    // "Executer" pressed from the keyboard: the next Space stops the run.
    if (execHadFocus && look.stop)
        QuietFocus::moveWithin(d->button(Stop));
    // Any other focused button going grey leaves the focus on the status line, which tells
    // what happened, rather than on the next control ("Fenêtre de Saisie" after
    // "Recommencer").
    for (const auto& [b, on] : available)
        if (!on && d->button(b)->hasFocus())
            QuietFocus::moveWithin(d->etat);
    for (const auto& [b, on] : available)
        if (!on)
            d->button(b)->setEnabled(false);
    if (look.busy) {
        setCursor(Qt::WaitCursor);
        // The walk processes events after every visit; at full speed, repainting each
        // time would cost far more than the walk. One repaint per screen frame shows all.
        d->frameLimiter.limit(window());
    } else {
        d->frameLimiter.release();
        unsetCursor();
    }
    // Held, the walk shows each step at once; going, the boxes keep to the frames.
    d->sensors->setPaced(state == RunState::Running);
    const bool held = state == RunState::Paused || past;
    d->button(Pause)->setText(held ? tr(continuerCaption) : tr(pauseCaption));
    d->button(Pause)->setToolTip(held ? tr(continuerCaption) + QStringLiteral(" (F5)")
                                      : tr(pauseCaption));
    showTimeline();
    d->etat->setStatus(d->session->status());
    // A run that met its task's goal shows it where the robot stands.
    const std::optional<QString> verdict = d->session->goalVerdict();
    const World& world = d->session->world();
    d->grid->setGoalSign(verdict && verdict->isEmpty()
                             ? std::optional(QPoint(world.XRobot(), world.YRobot()))
                             : std::nullopt);
    // Each held step is heard, the same one again after a pause; the walk is held before
    // its first visit only for an instant. A bump's box says its own words. On the
    // timeline, the slider says where it is and keeps the keys.
    if (((state == RunState::Paused && d->session->steps() > 0) || past) &&
        !d->session->world().bumped() && !d->timeline->hasFocus())
        speakStatus();
    // The trial over, its progress goes, and so does its timer to show itself: a value of
    // -1 is a dialog reset, waiting for the next trial.
    if (d->progress && !d->session->boardsInProgress() && d->progress->value() != -1) {
        d->progress->hide();
        d->progress->reset();
    }
}

QString FrmExec::neverRunLine() const
{
    const Procedures& procedures = d->session->procedures();
    return d->session->coverage().neverRunLine(procedures, [&procedures](int numero) {
        const auto* window = qobject_cast<const QWidget*>(procedures.window(numero));
        return window ? window->windowTitle() : QString::number(numero);
    });
}

void FrmExec::showTimeline()
{
    const bool on = d->session->hasRecording();
    // A focused timeline going grey leaves the focus on the status line.
    if (!on && d->timeline->hasFocus())
        QuietFocus::moveWithin(d->etat);
    d->timeline->setEnabled(on);
    if (on)
        d->timeline->showRecording(d->session->firstRecorded(), d->session->lastRecorded(),
                                   d->session->shownStep());
    else
        d->timeline->showRecording(0, 0, 0);
}

void FrmExec::speakStatus()
{
    // Only from within the window: the pupil may be writing in an editor meanwhile.
    const QWidget* focus = QApplication::focusWidget();
    if (!focus || isAncestorOf(focus))
        d->etat->speak();
}

QString FrmExec::status() const
{
    return d->etat->text();
}

void FrmExec::tryOnBoards(bool sameBoards)
{
    if (!d->attached || !(sameBoards ? d->session->tryOnSameBoards() : d->session->tryOnBoards()))
        return;
    if (!d->progress) {
        // Shown only when the boards take longer than half a second.
        d->progress = new QProgressDialog(tr("Essai sur %1 plateaux…").arg(TrialSettings().boards),
                                          tr("Annuler"), 0, TrialSettings().boards, this);
        d->progress->setObjectName(QStringLiteral("ProgressEssais"));
        d->progress->setWindowTitle(Words::FrameCaption);
        d->progress->setWindowModality(Qt::WindowModal);
        d->progress->setAutoClose(false);
        d->progress->setAutoReset(false);
        connect(d->session, &RunSession::boardsProgress, d->progress, [this](int done, int) {
            if (d->session->boardsInProgress())
                d->progress->setValue(done);
        });
        connect(d->progress, &QProgressDialog::canceled, d->session, &RunSession::cancelBoards);
    }
    d->progress->reset();
    d->progress->setMinimumDuration(500);
    d->progress->setValue(0);
}

void FrmExec::showTrial()
{
    if (!d->trialsWindow) {
        d->trialsWindow = new TrialsWindow(this);
        connect(d->trialsWindow, &TrialsWindow::replayRequested, this, &FrmExec::replay);
        connect(d->trialsWindow, &TrialsWindow::sameBoardsRequested, this,
                [this] { tryOnBoards(true); });
        connect(d->trialsWindow, &TrialsWindow::keepRequested, this, [this] {
            // Nothing of the board changes while a run or boards go on.
            if (d->attached && !d->session->frozen())
                emit keepBoardRequested(currentBoard());
        });
        connect(d->trialsWindow, &TrialsWindow::shrinkRequested, this, &FrmExec::shrinkBoard);
        connect(d->trialsWindow, &TrialsWindow::shrinkCancelled, d->session,
                &RunSession::cancelShrink);
        connect(d->session, &RunSession::shrunk, this, &FrmExec::showShrunk);
    }
    const bool first = !d->trialsWindow->isVisible() && !d->trialsPlaced;
    d->trialsWindow->setBusy(d->session->frozen());
    d->trialsWindow->fill(d->session->trialResult(), neverRunLine());
    // Placed while still hidden, so that a window manager puts its frame, title bar
    // included, where the place was found.
    if (first) {
        d->trialsPlaced = true;
        emit trialsWindowOpened(d->trialsWindow);
    }
    d->trialsWindow->present();
}

void FrmExec::shrinkBoard(int failing)
{
    if (!d->attached || !d->trialsWindow || d->session->frozen())
        return;
    const TrialResult& trial = d->trialsWindow->result();
    if (failing < 0 || failing >= int(trial.failing.size()))
        return;
    const BoardRun& run = trial.failing[size_t(failing)];
    // The failing board drawn, then searched from: the same ending, on a smaller board.
    d->session->replay(trial.settings, run.seed);
    const FixedBoard start = currentBoard();
    const BoardEnding ending = run.ending;
    d->shrinkFrom = {run.index + 1, start.rows, start.cols, trial.settings.cap};
    const auto same = [ending](const BoardRun& r) {
        return r.ending == ending && (ending != BoardEnding::Fin || !r.tresor);
    };
    if (d->session->shrinkBoard(start, same, trial.settings.cap))
        d->trialsWindow->setShrinking(true);
}

void FrmExec::showShrunk(const FixedBoard& board, bool cancelled)
{
    // The session's search may be the one of "Vérification".
    if (!d->trialsWindow || !d->trialsWindow->shrinking())
        return;
    d->trialsWindow->setShrinking(false);
    if (cancelled) {
        d->trialsWindow->showShrunk(tr("Recherche annulée."));
        return;
    }
    // How the program fails there, in the words of the result's lines.
    const BoardRun run = BoardShrink::run(d->session->procedures(), board, d->shrinkFrom.cap);
    QString how;
    switch (run.ending) {
    case BoardEnding::Bump:
        how = tr("le robot se cogne au mur.");
        break;
    case BoardEnding::Cap:
        how = tr("le programme ne s'arrête pas.");
        break;
    case BoardEnding::Fin:
        how = tr("le robot finit en ligne %1, colonne %2 ; il devait finir devant le trésor.")
                  .arg(run.end.yRobot + 1)
                  .arg(run.end.xRobot + 1);
        break;
    }
    d->trialsWindow->showShrunk(tr("Plateau %1 réduit de %2 × %3 à %4 × %5 : %6")
                                    .arg(d->shrinkFrom.board)
                                    .arg(d->shrinkFrom.rows)
                                    .arg(d->shrinkFrom.cols)
                                    .arg(board.rows)
                                    .arg(board.cols)
                                    .arg(how));
    // Drawn as the fixed board, for the pupil to step through.
    if (d->attached)
        emit keepBoardRequested(board);
}

void FrmExec::replay(quint64 seed)
{
    if (d->attached && d->trialsWindow)
        d->session->replay(d->trialsWindow->result().settings, seed);
}

TrialsWindow* FrmExec::trialsWindow() const
{
    return d->trialsWindow;
}

FixedBoard FrmExec::currentBoard() const
{
    return d->session->world().setUpBoard();
}

void FrmExec::closeEvent(QCloseEvent* event)
{
    if (!d->attached) {
        event->accept();
        return;
    }
    // What this window shows ends with it: a run, a trial. A check goes on without it.
    if (d->session->runInProgress() || d->session->trialInProgress()) {
        event->ignore();
        d->session->requestEnd();
        return;
    }
    event->accept();
    letGo();
    emit closed();
}

void FrmExec::closeWindow()
{
    if (auto* holder = qobject_cast<QMdiSubWindow*>(parentWidget()))
        holder->close();
    else
        close();
}
