#include "HintLine.h"

HintLine::HintLine(QWidget* parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("lblConseil"));
    setAccessibleName(tr("Conseil"));
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextFormat(Qt::PlainText);
    // Dark blue on the window's ground: read as advice, not as an error.
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, QColor(0, 0, 128));
    setPalette(colours);
}

void HintLine::setHint(const QString& hint)
{
    if (hint == text())
        return;
    setText(hint);
    // A named label shows no text to a screen reader: its description carries it.
    setAccessibleDescription(hint);
    emit hintChanged(hint);
}
