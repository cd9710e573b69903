#include "FrmApropos.h"

#include "Pictures.h"
#include "ProgramWords.h"
#include "QuimbolVersion.h"
#include "WindowDesign.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <limits>

namespace {
constexpr int stepTwips = 50;
constexpr int tickMs = 50;
} // namespace

FrmApropos::FrmApropos(QWidget* parent)
    : QDialog(parent, Qt::Window), m_picrob(new QLabel(this)), m_bouge(new QTimer(this))
{
    setObjectName(QStringLiteral("FrmApropos"));
    setWindowTitle(Caption());
    setWindowModality(Qt::ApplicationModal);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(grey);
    setAutoFillBackground(true);

    auto* title = new QLabel(QStringLiteral("Le Quimbol"), this);
    title->setObjectName(QStringLiteral("Label1"));
    QFont big = title->font();
    big.setPointSize(24);
    big.setBold(true);
    title->setFont(big);

    auto* version = new QLabel(
        tr("Version %1\nPour apprendre à programmer").arg(QLatin1String(QuimbolVersion)), this);
    version->setObjectName(QStringLiteral("Label2"));
    version->setWordWrap(true);

    auto* ok = new QPushButton(tr("Ok"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QWidget::hide);

    m_picrob->setObjectName(QStringLiteral("Picrob"));
    // The robot in profile, facing right, walking the way it faces.
    m_picrob->setPixmap(cellPicture(CellPicture::RobotEst));

    applyDesign(this, {{"Label2", 240, 1560, 3255, 495},
                       {"Command1", 1080, 2160, 1335, 495},
                       {"Picrob", 120, 960, 225, 420}});
    // The title keeps its designed corner and takes the size its text needs.
    title->move(twips(720), twips(360));
    title->adjustSize();
    // Just off the left edge, walking in.
    m_picrob->move(-m_picrob->width(), m_picrob->y());

    // Wide enough for the title in full, with the same margin on both sides, whatever
    // the font's width.
    placeWindow(this, {3705, 1875, 3495, 2745});
    resize(std::max(width(), title->x() * 2 + title->width()), height());
    // "Ok" stays centred when the window widens.
    ok->move((width() - ok->width()) / 2, ok->y());

    m_bouge->setObjectName(QStringLiteral("TmrBouge"));
    connect(m_bouge, &QTimer::timeout, this, &FrmApropos::TmrBouge_Timer);
    m_bouge->start(tickMs);
}

QString FrmApropos::Caption() const
{
    return Words::AproposCaption;
}

void FrmApropos::TmrBouge_Timer()
{
    // The position is 16-bit: a window wider than that wraps the walk at its limit,
    // and one with no width yet keeps the robot at the start.
    const int span = std::clamp(toTwips(width()), 1, int(std::numeric_limits<qint16>::max()));
    m_position = static_cast<qint16>((m_position + stepTwips) % span);
    m_picrob->move(twips(m_position - toTwips(m_picrob->width())), m_picrob->y());
}
