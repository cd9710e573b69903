#include "FrmAide.h"

#include "ProgramWords.h"
#include "WindowDesign.h"

#include <QLabel>
#include <QPushButton>

FrmAide::FrmAide(QWidget* parent) : QDialog(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FrmAide"));
    setWindowTitle(Caption());
    setWindowModality(Qt::ApplicationModal);

    auto* text = new QLabel(QStringLiteral("Allez donc aux Cours ! "), this);
    text->setObjectName(QStringLiteral("Label1"));
    QFont large = text->font();
    large.setPointSize(18);
    text->setFont(large);

    auto* ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QWidget::hide);

    applyDesign(this, {{"Label1", 120, 360, 4575, 615}, {"Command1", 360, 1200, 2895, 495}});
    placeWindow(this, {3300, 3570, 3885, 1980});
}

QString FrmAide::Caption() const
{
    return Words::AideCaption;
}
