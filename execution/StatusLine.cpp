#include "StatusLine.h"

#include "AccessibleEvents.h"
#include "QuietFocus.h"
#include "ScreenPixels.h"

#include <QAccessibleWidget>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace {

// A line read by its text, at its place on the screen.
class StatusLineAccessible final : public QAccessibleWidget {
public:
    explicit StatusLineAccessible(StatusLine* line)
        : QAccessibleWidget(line, QAccessible::StaticText)
    {
    }
    QString text(QAccessible::Text t) const override
    {
        const QString own = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && own.isEmpty())
            return static_cast<const QLabel*>(widget())->text();
        return own;
    }
    QRect rect() const override { return ScreenPixels::rectOf(widget(), widget()->rect()); }
};

QAccessibleInterface* statusAccessible(const QString& key, QObject* object)
{
    if (key == QLatin1String("StatusLine"))
        if (auto* line = qobject_cast<StatusLine*>(object))
            return new StatusLineAccessible(line);
    return nullptr;
}

} // namespace

StatusLine::StatusLine(QWidget* parent) : QLabel(parent)
{
    static const bool factoryInstalled = (QAccessible::installFactory(statusAccessible), true);
    Q_UNUSED(factoryInstalled);
    setFocusPolicy(Qt::StrongFocus);
    // The text clear of the focus frame.
    setIndent(4);
    // A held condition's sentence takes two or three lines; a short status stays on the first.
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void StatusLine::setStatus(const QString& text)
{
    // A label with no accessible name of its own is named by its text.
    setText(text);
    setAccessibleDescription(text);
}

void StatusLine::speak()
{
    if (!hasFocus()) {
        QuietFocus::moveWithin(this);
        return;
    }
    // Already here: a screen reader is told again; a name change would not be spoken.
    AccessibleEvents::focusAgain(this);
}

void StatusLine::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.backgroundColor = palette().color(backgroundRole());
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

// The label's own handlers hand the focus to its text document, which works out what to
// repaint and whether to show a cursor: nothing to do for a line nobody can select or edit.
void StatusLine::focusInEvent(QFocusEvent* event)
{
    QFrame::focusInEvent(event);
    update();
}

void StatusLine::focusOutEvent(QFocusEvent* event)
{
    QFrame::focusOutEvent(event);
    update();
}
