#include "HintLine.h"

HintLine::HintLine(QWidget* parent) : NoticeLabel(parent)
{
    setObjectName(QStringLiteral("lblConseil"));
    setAccessibleName(tr("Conseil"));
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Dark blue on the window's ground: read as advice, not as an error.
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, QColor(0, 0, 128));
    setPalette(colours);
}

void HintLine::setHint(const QString& hint)
{
    if (hint == text())
        return;
    setNotice(hint);
    emit hintChanged(hint);
}
