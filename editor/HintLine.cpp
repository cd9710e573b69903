#include "HintLine.h"

#include "AccessibleEvents.h"

#include <QAccessibleWidget>

namespace {

// A notification, for a screen reader to speak the line when it is shown anew, wherever
// the focus is: its name "Conseil", then its description, the sentence.
QAccessibleInterface* hintAccessible(const QString& key, QObject* object)
{
    if (key == QLatin1String("HintLine") && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    return nullptr;
}

} // namespace

HintLine::HintLine(QWidget* parent) : QLabel(parent)
{
    static const bool factoryInstalled = (QAccessible::installFactory(hintAccessible), true);
    Q_UNUSED(factoryInstalled);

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

void HintLine::speak()
{
    if (text().isEmpty() || !AccessibleEvents::listening())
        return;
    // Shown again, the notification is spoken; the focus stays where it is.
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    AccessibleEvents::send(shown);
}
