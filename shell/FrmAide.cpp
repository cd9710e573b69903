#include "FrmAide.h"

#include "ProgramWords.h"
#include "Twips.h"

#include <QLabel>
#include <QPushButton>

FrmAide::FrmAide(QWidget* parent) : QDialog(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FrmAide"));
    setWindowTitle(caption());
    setWindowModality(Qt::ApplicationModal);

    auto* text = new QLabel(QStringLiteral("Allez donc aux Cours ! "), this);
    text->setObjectName(QStringLiteral("Label1"));
    QFont large = text->font();
    large.setPointSize(18);
    text->setFont(large);
    text->setGeometry(twipsRect(120, 360, 4575, 615));

    auto* ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setDefault(true);
    ok->setGeometry(twipsRect(360, 1200, 2895, 495));
    connect(ok, &QPushButton::clicked, this, &QWidget::hide);

    resize(twips(3885), twips(1980));
    move(twips(3300), twips(3570));
}

QString FrmAide::caption()
{
    return Words::AideCaption;
}
