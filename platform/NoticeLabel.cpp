#include "NoticeLabel.h"

#include "AccessibleEvents.h"

#include <QAccessibleWidget>
#include <QTimer>

namespace {

QAccessibleInterface* noticeAccessible(const QString& key, QObject* object)
{
    if (key == QLatin1String("NoticeLabel") && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    return nullptr;
}

} // namespace

NoticeLabel::NoticeLabel(QWidget* parent) : QLabel(parent)
{
    static const bool factoryInstalled = (QAccessible::installFactory(noticeAccessible), true);
    Q_UNUSED(factoryInstalled);
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    // Empty, it stays hidden: a window opening has no empty notification to speak.
    setVisible(false);
}

void NoticeLabel::setNotice(const QString& text)
{
    setText(text);
    // A named label shows no text to a screen reader: its description carries it.
    setAccessibleDescription(text);
    // Shown, a notification is spoken: not again for the same change.
    const bool appears = isHidden() && !text.isEmpty();
    setVisible(!text.isEmpty());
    if (appears && isVisible()) {
        m_justShown = true;
        QTimer::singleShot(0, this, [this] { m_justShown = false; });
    }
}

void NoticeLabel::say(const QString& text)
{
    setNotice(text);
    speak();
}

void NoticeLabel::speak()
{
    if (text().isEmpty() || m_justShown || !AccessibleEvents::listening())
        return;
    // Shown again, the notification is spoken; the focus stays where it is.
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    AccessibleEvents::send(shown);
}
