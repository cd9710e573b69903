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
#include "Twips.h"
#include "World.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSlider>

#include <algorithm>
#include <array>
#include <memory>

namespace {

struct Control {
    const char* name;
    const char* caption;
    int left, top, width, height; // twips
};

// In Sensor order, which is not their order on screen.
const std::array<Control, 4> sensorBoxes{{
    {"ChkdevantMur", "Devant Mur", 480, 120, 1455, 255},
    {"chkdevantMarque", "Devant Marque", 1920, 120, 1455, 255},
    {"chksurmarque", "Sur Marque", 4920, 120, 1455, 255},
    {"chkdevanttresor", "Devant Tresor", 3360, 120, 1455, 255},
}};

enum Button { Exec, Stop, Recommencer, Saisie };
const std::array<Control, 4> buttons{{
    {"CmdExec", "Executer", 120, 5400, 1215, 495},
    {"CmdStop", "Stop", 1440, 5400, 1215, 495},
    {"CmdRecommencer", "Recommencer", 2760, 5400, 1455, 495},
    {"CmdSaisie", "Fenêtre de Saisie", 4800, 5400, 1695, 495},
}};

const Control label1{"Label1", "Vitesse", 120, 6120, 855, 255};
const Control sliVitesse{"SliVitesse", "", 960, 6000, 5415, 495};
const Control grdTerrain{"GrdTerrain", "", 120, 600, 6375, 4455};

constexpr int windowWidth = 6630;
constexpr int windowHeight = 6600;

template <class W> W* place(W* widget, const Control& c)
{
    widget->setObjectName(QLatin1String(c.name));
    widget->setGeometry(twipsRect(c.left, c.top, c.width, c.height));
    return widget;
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

// The screen order of the sensor boxes, for the tab chain.
constexpr std::array<Sensor, 4> sensorsLeftToRight{Sensor::DevantMur, Sensor::DevantMarque,
                                                   Sensor::DevantTresor, Sensor::SurMarque};

} // namespace

struct FrmExec::Private {
    Procedures& procedures;
    std::function<Initialisations()> placement;

    std::array<QCheckBox*, 4> boxes{};
    GrdTerrain* grid = nullptr;
    std::array<QPushButton*, 4> buttons{};
    QLabel* label1 = nullptr;
    QSlider* slider = nullptr;

    std::unique_ptr<CheckBoxSensors> sensors;
    QtEventPump qtEvents;
    std::unique_ptr<ExitWatchingEventPump> events;
    std::unique_ptr<World> world;
    std::unique_ptr<Interpreter> interpreter;
    FrameLimiter frameLimiter;

    bool running = false;
    bool closePending = false;

    Private(Procedures& p, std::function<Initialisations()> f)
        : procedures(p), placement(std::move(f))
    {
    }
    QPushButton* button(Button b) const { return buttons[static_cast<size_t>(b)]; }
};

FrmExec::FrmExec(Procedures& procedures, Random& random, Dialogs& dialogs,
                 std::function<Initialisations()> placement, QWidget* parent)
    : QWidget(parent), d(new Private(procedures, std::move(placement)))
{
    setWindowTitle(Words::ExecutionCaption);
    setWindowIcon(frameIcon());
    setFixedSize(twips(windowWidth), twips(windowHeight));
    // The design's font size: the captions were laid out for it.
    QFont small = font();
    small.setPointSizeF(8.25);
    setFont(small);
    createControls();

    d->sensors = std::make_unique<CheckBoxSensors>(d->boxes);
    d->events = std::make_unique<ExitWatchingEventPump>(d->qtEvents, [this] { stop(); });
    d->world = std::make_unique<World>(random, dialogs, *d->grid, *d->sensors);
    d->interpreter = std::make_unique<Interpreter>(d->procedures, *d->world, *d->events,
                                                   [this] { return d->slider->value(); });
    d->interpreter->onVisit = [this](qint16 numero, ProgramNode* node) {
        emit runningNodeChanged(numero, node);
    };

    // Load: a board with robot, chest and sensors before anything runs.
    d->world->InitWindow();
    d->world->InitPrg(d->placement ? d->placement() : Initialisations());
}

FrmExec::~FrmExec()
{
    // Closing is refused during a run, and the walk holds the window's stack frame, so
    // a run can only be over here.
    Q_ASSERT(!d->running);
    delete d;
}

void FrmExec::createControls()
{
    for (size_t i = 0; i < sensorBoxes.size(); ++i) {
        auto* box =
            place(new QCheckBox(QString::fromUtf8(sensorBoxes[i].caption), this), sensorBoxes[i]);
        d->boxes[i] = box;
    }
    fitCaptions(d->boxes);
    for (size_t i = 1; i < sensorsLeftToRight.size(); ++i)
        setTabOrder(d->boxes[static_cast<size_t>(sensorsLeftToRight[i - 1])],
                    d->boxes[static_cast<size_t>(sensorsLeftToRight[i])]);

    d->grid = place(new GrdTerrain(this), grdTerrain);
    for (int p = 0; p <= static_cast<int>(CellPicture::Tresor); ++p)
        d->grid->setCellPixmap(static_cast<CellPicture>(p),
                               cellPicture(static_cast<CellPicture>(p)));

    for (size_t i = 0; i < buttons.size(); ++i) {
        auto* button =
            place(new QPushButton(QString::fromUtf8(buttons[i].caption), this), buttons[i]);
        button->setAutoDefault(false);
        d->buttons[i] = button;
    }
    d->button(Stop)->setEnabled(false);

    d->label1 = place(new QLabel(QString::fromUtf8(label1.caption), this), label1);
    QFont bold = d->label1->font();
    bold.setBold(true);
    bold.setPointSizeF(8.25);
    d->label1->setFont(bold);

    d->slider = place(new QSlider(Qt::Horizontal, this), sliVitesse);
    d->slider->setRange(0, 10);
    d->slider->setValue(1);
    d->slider->setSingleStep(1);
    d->slider->setPageStep(2);
    d->slider->setTickPosition(QSlider::TicksBelow);
    d->slider->setTickInterval(1);
    d->slider->setAccessibleName(QStringLiteral("Vitesse"));
    d->label1->setBuddy(d->slider);
    d->slider->setFocus(Qt::OtherFocusReason);

    connect(d->button(Exec), &QPushButton::clicked, this, [this] { executer(); });
    connect(d->button(Stop), &QPushButton::clicked, this, [this] { stop(); });
    connect(d->button(Recommencer), &QPushButton::clicked, this, [this] { recommencer(); });
    connect(d->button(Saisie), &QPushButton::clicked, this, &FrmExec::editorRequested);
}

bool FrmExec::runInProgress() const
{
    return d->running;
}

void FrmExec::stop()
{
    // Outside a run the flag would only spoil the next one.
    if (d->running)
        d->world->Arret() = -1;
}

void FrmExec::executer()
{
    // One run at a time: the walk keeps the interface live, so a second click could
    // otherwise start a run inside the first.
    if (d->running)
        return;
    d->running = true;
    d->button(Recommencer)->setEnabled(false);
    d->button(Stop)->setEnabled(true);
    d->button(Exec)->setEnabled(false);
    setCursor(Qt::WaitCursor);
    d->procedures.setRunInProgress(true);
    // The walk processes events after every visit; at full speed, repainting each time
    // would cost far more than the walk. One repaint per screen frame shows everything.
    d->frameLimiter.limit(window());

    d->interpreter->Executer(0);

    d->frameLimiter.release();
    unsetCursor();
    d->button(Exec)->setEnabled(false);
    d->button(Stop)->setEnabled(false);
    d->button(Recommencer)->setEnabled(true);
    d->procedures.setRunInProgress(false);
    d->running = false;
    emit runningNodeChanged(0, nullptr);

    if (d->closePending) {
        d->closePending = false;
        closeWindow();
    }
}

void FrmExec::recommencer()
{
    if (d->running)
        return;
    d->world->InitWindow();
    d->world->ClearWindow();
    d->world->InitPrg(d->placement ? d->placement() : Initialisations());
    d->button(Exec)->setEnabled(true);
}

void FrmExec::closeEvent(QCloseEvent* event)
{
    if (d->running) {
        event->ignore();
        d->closePending = true;
        stop();
        return;
    }
    event->accept();
}

void FrmExec::closeWindow()
{
    if (auto* holder = qobject_cast<QMdiSubWindow*>(parentWidget()))
        holder->close();
    else
        close();
}
