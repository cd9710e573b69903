#include "StatusLine.h"

#include "AccessibleEvents.h"
#include "QuietFocus.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

StatusLine::StatusLine(QWidget* parent) : QLabel(parent)
{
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
