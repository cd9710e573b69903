#include "FrmExec.h"

#include "CheckBoxSensors.h"
#include "ExitWatchingEventPump.h"
#include "FrameLimiter.h"
#include "GrdTerrain.h"
#include "Interpreter.h"
#include "Pictures.h"
#include "Procedures.h"
#include "ProgramWords.h"
#include "QtEventPump.h"
#include "WindowDesign.h"
#include "World.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSlider>

#include <algorithm>
#include <array>
#include <utility>

namespace {

constexpr int windowWidth = 6630;
constexpr int windowHeight = 6600;

// The sensor boxes in Sensor order, which is not their order on screen.
constexpr std::array<QLatin1String, 4> sensorNames{Words::DevantMur, Words::DevantMarque,
                                                   Words::SurMarque, Words::DevantTresor};
constexpr std::array<const char*, 4> sensorBoxNames{"ChkdevantMur", "chkdevantMarque",
                                                    "chksurmarque", "chkdevanttresor"};
// Their screen order, for the tab chain.
constexpr std::array<Sensor, 4> sensorsLeftToRight{Sensor::DevantMur, Sensor::DevantMarque,
                                                   Sensor::DevantTresor, Sensor::SurMarque};

enum Button { Exec, Stop, Recommencer, Saisie };
const struct {
    const char* name;
    const char* caption;
} buttons[] = {
    {"CmdExec", "Executer"},
    {"CmdStop", "Stop"},
    {"CmdRecommencer", "Recommencer"},
    {"CmdSaisie", "Fenêtre de Saisie"},
};

const std::initializer_list<ControlDesign> design{
    {"ChkdevantMur", 480, 120, 1455, 255},     {"chkdevantMarque", 1920, 120, 1455, 255},
    {"chkdevanttresor", 3360, 120, 1455, 255}, {"chksurmarque", 4920, 120, 1455, 255},
    {"GrdTerrain", 120, 600, 6375, 4455},      {"CmdExec", 120, 5400, 1215, 495},
    {"CmdStop", 1440, 5400, 1215, 495},        {"CmdRecommencer", 2760, 5400, 1455, 495},
    {"CmdSaisie", 4800, 5400, 1695, 495},      {"Label1", 120, 6120, 855, 255},
    {"SliVitesse", 960, 6000, 5415, 495},
};

// What each run state shows: the buttons available, the hourglass, and whether the
// window's repaints are paced to one per screen frame (a fast run changes the board far
// more often than a screen can show).
struct StateLook {
    RunState state;
    bool exec, stop, recommencer;
    bool busy;
};
constexpr StateLook looks[] = {
    {RunState::Ready, true, false, true, false},
    {RunState::Running, false, true, false, true},
    {RunState::Paused, false, true, false, true},
    {RunState::Finished, false, false, true, false},
};

const StateLook& lookOf(RunState state)
{
    return *std::find_if(std::begin(looks), std::end(looks),
                         [state](const StateLook& l) { return l.state == state; });
}

// The sensor boxes sit side by side in boxes sized for a narrower font than most
// screens have: one size, a little smaller when needed, lets every caption show whole.
void fitCaptions(const std::array<QCheckBox*, 4>& boxes)
{
    QFont font = boxes.front()->font();
    const auto fits = [&boxes] {
        return std::all_of(boxes.begin(), boxes.end(), [](const QCheckBox* box) {
            return box->sizeHint().width() <= box->width();
        });
    };
    for (qreal size = font.pointSizeF(); size >= 6.5 && !fits(); size -= 0.25) {
        font.setPointSizeF(size - 0.25);
        for (QCheckBox* box : boxes)
            box->setFont(font);
    }
}

} // namespace

struct FrmExec::Private {
    Private(Procedures& p, std::function<Initialisations()> f)
        : procedures(p), initialisations(std::move(f))
    {
    }
    QPushButton* button(Button b) const { return buttons[static_cast<size_t>(b)]; }
    Initialisations placement() const
    {
        return initialisations ? initialisations() : Initialisations();
    }

    Procedures& procedures;
    std::function<Initialisations()> initialisations;

    // Children of the window, which owns them.
    std::array<QCheckBox*, 4> boxes{};
    GrdTerrain* grid = nullptr;
    std::array<QPushButton*, 4> buttons{};
    QLabel* label1 = nullptr;
    QSlider* slider = nullptr;

    // Declared in the order each needs the one before.
    std::unique_ptr<CheckBoxSensors> sensors;
    QtEventPump qtEvents;
    std::unique_ptr<ExitWatchingEventPump> events;
    std::unique_ptr<World> world;
    std::unique_ptr<Interpreter> interpreter;
    FrameLimiter frameLimiter;

    RunState state = RunState::Ready;
    bool closePending = false;
};

FrmExec::FrmExec(Procedures& procedures, Random& random, Dialogs& dialogs,
                 std::function<Initialisations()> initialisations, QWidget* parent)
    : QWidget(parent), d(std::make_unique<Private>(procedures, std::move(initialisations)))
{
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
    connectControls();

    d->sensors = std::make_unique<CheckBoxSensors>(d->boxes);
    d->events = std::make_unique<ExitWatchingEventPump>(d->qtEvents, [this] { stop(); });
    d->world = std::make_unique<World>(random, dialogs, *d->grid, *d->sensors);
    d->interpreter = std::make_unique<Interpreter>(d->procedures, *d->world, *d->events,
                                                   [this] { return d->slider->value(); });
    d->interpreter->onVisit = [this](qint16 numero, ProgramNode* node) {
        emit runningNodeChanged(numero, node);
    };
    load();
}

// Closing is refused during a run, and the walk holds the window's stack frame, so a run
// can only be over here.
FrmExec::~FrmExec() = default;

QString FrmExec::Caption() const
{
    return Words::ExecutionCaption;
}

void FrmExec::createControls()
{
    for (size_t i = 0; i < d->boxes.size(); ++i) {
        d->boxes[i] = new QCheckBox(sensorNames[i], this);
        d->boxes[i]->setObjectName(QLatin1String(sensorBoxNames[i]));
    }

    d->grid = new GrdTerrain(this);
    d->grid->setObjectName(QStringLiteral("GrdTerrain"));
    for (int p = 0; p <= static_cast<int>(CellPicture::Tresor); ++p)
        d->grid->setCellPixmap(static_cast<CellPicture>(p),
                               cellPicture(static_cast<CellPicture>(p)));

    for (size_t i = 0; i < d->buttons.size(); ++i) {
        auto* button = new QPushButton(QString::fromUtf8(buttons[i].caption), this);
        button->setObjectName(QLatin1String(buttons[i].name));
        button->setAutoDefault(false);
        d->buttons[i] = button;
    }

    d->label1 = new QLabel(QStringLiteral("Vitesse"), this);
    d->label1->setObjectName(QStringLiteral("Label1"));
    QFont bold = d->label1->font();
    bold.setBold(true);
    bold.setPointSizeF(8.25);
    d->label1->setFont(bold);

    d->slider = new QSlider(Qt::Horizontal, this);
    d->slider->setObjectName(QStringLiteral("SliVitesse"));
    d->slider->setRange(0, 10);
    d->slider->setValue(1);
    d->slider->setSingleStep(1);
    d->slider->setPageStep(2);
    d->slider->setTickPosition(QSlider::TicksBelow);
    d->slider->setTickInterval(1);
    d->slider->setAccessibleName(QStringLiteral("Vitesse"));
    const QString direction = QStringLiteral("0 : le plus rapide — 10 : le plus lent");
    d->slider->setToolTip(direction);
    d->slider->setAccessibleDescription(direction);
    d->label1->setBuddy(d->slider);
}

void FrmExec::placeControls()
{
    ::applyDesign(this, design);
    fitCaptions(d->boxes);
}

void FrmExec::setTabChain()
{
    for (size_t i = 1; i < sensorsLeftToRight.size(); ++i)
        setTabOrder(d->boxes[static_cast<size_t>(sensorsLeftToRight[i - 1])],
                    d->boxes[static_cast<size_t>(sensorsLeftToRight[i])]);
    d->slider->setFocus(Qt::OtherFocusReason);
}

void FrmExec::connectControls()
{
    connect(d->button(Exec), &QPushButton::clicked, this, [this] { executer(); });
    connect(d->button(Stop), &QPushButton::clicked, this, [this] { stop(); });
    connect(d->button(Recommencer), &QPushButton::clicked, this, [this] { recommencer(); });
    connect(d->button(Saisie), &QPushButton::clicked, this, &FrmExec::editorRequested);
}

// Load: a board with robot, chest and sensors before anything runs.
void FrmExec::load()
{
    d->world->InitWindow();
    d->world->InitPrg(d->placement());
    setState(RunState::Ready);
}

RunState FrmExec::state() const
{
    return d->state;
}

bool FrmExec::runInProgress() const
{
    return ::runInProgress(d->state);
}

void FrmExec::setState(RunState state)
{
    const StateLook& look = lookOf(state);
    const bool execHadFocus = d->button(Exec)->hasFocus();
    const std::pair<Button, bool> available[] = {
        {Exec, look.exec}, {Stop, look.stop}, {Recommencer, look.recommencer}};
    // Those that come on first: a focused button going grey would hand the focus on to
    // whatever follows it in the tab chain.
    for (const auto& [b, on] : available)
        if (on)
            d->button(b)->setEnabled(true);
    // "Executer" pressed from the keyboard: the next Space stops the run.
    if (execHadFocus && look.stop)
        d->button(Stop)->setFocus(Qt::OtherFocusReason);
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
    d->procedures.setRunState(state);
    const bool changed = state != d->state;
    d->state = state;
    if (changed)
        emit stateChanged(state);
}

void FrmExec::stop()
{
    // Outside a run the flag would only spoil the next one.
    if (runInProgress())
        d->world->Arret() = -1;
}

void FrmExec::keepOpen()
{
    d->closePending = false;
}

void FrmExec::executer()
{
    // One run at a time: the walk keeps the interface live, so a second click could
    // otherwise start a run inside the first.
    if (runInProgress())
        return;
    setState(RunState::Running);
    d->interpreter->Executer(0);
    setState(RunState::Finished);
    emit runningNodeChanged(0, nullptr);
    // However the run ended, the next press draws a new board; another Space must not
    // throw the pupil back to the editor.
    d->button(Recommencer)->setFocus(Qt::OtherFocusReason);

    if (d->closePending) {
        d->closePending = false;
        closeWindow();
    }
}

void FrmExec::recommencer()
{
    if (runInProgress())
        return;
    d->world->InitWindow();
    d->world->ClearWindow();
    d->world->InitPrg(d->placement());
    setState(RunState::Ready);
}

void FrmExec::closeEvent(QCloseEvent* event)
{
    if (runInProgress()) {
        event->ignore();
        d->closePending = true;
        stop();
        return;
    }
    event->accept();
    emit closed();
}

void FrmExec::closeWindow()
{
    if (auto* holder = qobject_cast<QMdiSubWindow*>(parentWidget()))
        holder->close();
    else
        close();
}
