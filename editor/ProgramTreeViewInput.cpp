#include "ProgramTreeView.h"

#include "ProgramTree.h"
#include "ProgramTreeRows.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMetaObject>
#include <QScrollBar>

#include <algorithm>

void ProgramTreeView::mousePressEvent(QMouseEvent* event)
{
    ProgramNode* node = nodeAt(event->position().toPoint());
    // A click beside the rows keeps the selection: the next button still has a target.
    if (!node || (event->button() != Qt::LeftButton && event->button() != Qt::RightButton))
        return;
    const int row = m_rows->rowOf(node);
    const int column =
        (event->position().toPoint().x() + horizontalScrollBar()->value()) / m_indent;
    if (event->button() == Qt::LeftButton && node->Children() > 0 &&
        column == m_rows->depthAt(row)) {
        toggle(node);
        return;
    }
    select(node);
}

void ProgramTreeView::mouseDoubleClickEvent(QMouseEvent* event)
{
    ProgramNode* node = nodeAt(event->position().toPoint());
    if (!node || event->button() != Qt::LeftButton)
        return;
    // On the box, the second click opens or closes again, as the first did; on the text,
    // a double click opens or closes the block.
    if (node->Children() > 0)
        toggle(node);
    else
        select(node);
}

void ProgramTreeView::keyPressEvent(QKeyEvent* event)
{
    if (!m_rows || m_rows->count() == 0 ||
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    ProgramNode* current = m_selected;
    const int row = m_rows->rowOf(current);
    const int last = m_rows->count() - 1;
    const int page = std::max(1, visibleRowCount() - 1);
    const auto goTo = [this](int r) { select(m_rows->nodeAt(r)); };
    switch (event->key()) {
    case Qt::Key_Up:
        goTo(row < 0 ? 0 : std::max(0, row - 1));
        break;
    case Qt::Key_Down:
        goTo(row < 0 ? 0 : std::min(last, row + 1));
        break;
    case Qt::Key_Home:
        goTo(0);
        break;
    case Qt::Key_End:
        goTo(last);
        break;
    case Qt::Key_PageUp:
        goTo(row < 0 ? 0 : std::max(0, row - page));
        break;
    case Qt::Key_PageDown:
        goTo(row < 0 ? 0 : std::min(last, row + page));
        break;
    case Qt::Key_Left:
        // Closes the block, or goes to the block around.
        if (isExpanded(current))
            collapse(current);
        else if (current && current->Parent())
            select(current->Parent());
        break;
    case Qt::Key_Right:
        // Opens the block, or goes into it.
        if (current && current->Children() > 0) {
            if (isExpanded(current))
                select(current->Child());
            else
                expand(current);
        }
        break;
    case Qt::Key_Plus:
        expand(current);
        break;
    case Qt::Key_Minus:
        collapse(current);
        break;
    default:
        if (!typeAhead(event->text())) {
            QAbstractScrollArea::keyPressEvent(event);
            return;
        }
    }
    event->accept();
}

bool ProgramTreeView::typeAhead(const QString& text)
{
    if (text.isEmpty() || !text.front().isPrint() || text.front().isSpace())
        return false;
    // Letters typed in quick succession make one word; a pause starts a new one.
    if (!m_typedSince.isValid() || m_typedSince.elapsed() > QApplication::keyboardInputInterval())
        m_typed.clear();
    m_typedSince.start();
    m_typed += text;
    // The same letter again goes on to the next row that starts with it; a new word looks
    // from the next row on, and a longer one may stay where it is.
    const bool repeated = m_typed.count(m_typed.front()) == m_typed.size();
    const QString word = repeated ? QString(m_typed.front()) : m_typed;
    const int count = m_rows->count();
    const int current = std::max(0, m_rows->rowOf(m_selected));
    const int from = repeated ? current + 1 : current;
    for (int i = 0; i < count; ++i) {
        ProgramNode* node = m_rows->nodeAt((from + i) % count);
        if (node->Text().startsWith(word, Qt::CaseInsensitive)) {
            select(node);
            break;
        }
    }
    return true;
}

void ProgramTreeView::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    // The focus frame goes round the whole view.
    update();
    viewport()->update();
    // Qt tells of the view's own focus after this handler: the row's comes after it, or a
    // screen reader would end on the view and never say the row.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (hasFocus() && m_selected)
                announce(m_selected, QAccessible::Focus);
        },
        Qt::QueuedConnection);
}

void ProgramTreeView::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    update();
    viewport()->update();
}
