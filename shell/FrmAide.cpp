#include "FrmAide.h"

#include "ProgramWords.h"
#include "WindowDesign.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>

FrmAide::FrmAide(QWidget* parent) : QDialog(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FrmAide"));
    setWindowTitle(Caption());
    setWindowModality(Qt::ApplicationModal);

    auto* text = new QLabel(tr("Allez donc aux Cours ! "), this);
    text->setObjectName(QStringLiteral("Label1"));
    QFont large = text->font();
    large.setPointSize(18);
    text->setFont(large);

    auto* ok = new QPushButton(tr("Ok"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QWidget::hide);

    applyDesign(this, {{"Label1", 120, 360, 4575, 615}, {"Command1", 360, 1200, 2895, 495}});
    placeWindow(this, {3300, 3570, 3885, 1980});
    // The sentence is wider than the window the design gives it: the window widens to
    // show it whole, "!" included, with the same margin on both sides.
    text->resize(std::max(text->width(), text->sizeHint().width()), text->height());
    resize(std::max(width(), text->x() * 2 + text->width()), height());
}

QString FrmAide::Caption() const
{
    return Words::AideCaption;
}
