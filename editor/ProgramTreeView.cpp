/*
 * Shows a ProgramTree as a scrolled list of rows of equal height. setTree builds the
 * ProgramTreeRows and connects both objects: the rows' signals refresh widths, scroll bars and
 * viewport, while the tree's drive the selection, scrolling and what screen readers are told. The
 * vertical bar counts rows and the horizontal one pixels, and the geometry functions turn rows,
 * nodes and points into one another on that basis. The selected, running, last drawn and settling
 * nodes are held by pointer, so they must be dropped before their nodes go.
 */
#include "ProgramTreeView.h"

#include "Coverage.h"

#include "ProgramTree.h"
#include "ProgramTreeAccessible.h"
#include "ProgramTreeRows.h"
#include "SliderScrollBar.h"

#include <QHelpEvent>
#include <QMetaObject>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QToolTip>

#include <algorithm>

// The view's set-up, geometry, opening and closing, the selection and the running mark;
// painting, input and accessibility live in ProgramTreeView*.cpp beside it.

namespace {

// Qt offers the factory a class name and an object; nullptr for any other class leaves the choice
// to other factories or to Qt's defaults.
QAccessibleInterface* treeAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String("ProgramTreeView") && object && object->isWidgetType())
        return new ProgramTreeAccessible(static_cast<ProgramTreeView*>(object));
    return nullptr;
}

// Set and inside the nodes going away.
bool goingWith(const ProgramNode* mark, const ProgramNode* first, int count)
{
    // A null mark is never going away, so callers can pass marks that are not set.
    return mark && mark->isWithin(first, count);
}

} // namespace

ProgramTreeView::ProgramTreeView(QWidget* parent) : QAbstractScrollArea(parent)
{
    // The static makes the installation happen once however many views are built; the comma
    // expression only gives it a value to initialise.
    static const bool factoryInstalled = (QAccessible::installFactory(treeAccessible), true);
    Q_UNUSED(factoryInstalled);

    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    setVerticalScrollBar(new SliderScrollBar(Qt::Vertical, this));
    setHorizontalScrollBar(new SliderScrollBar(Qt::Horizontal, this));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    // The selected node is where the next button acts: keep it plain to see.
    QPalette p = palette();
    // Qt draws a window that is not active with the Inactive colours, so the Active ones are
    // copied over them.
    for (auto role : {QPalette::Highlight, QPalette::HighlightedText})
        p.setColor(QPalette::Inactive, role, p.color(QPalette::Active, role));
    setPalette(p);
    // Comes after the scroll bars are replaced, because it sets the step sizes on the bars then in
    // place.
    measure();
}

ProgramTreeView::~ProgramTreeView()
{
    forgetAccessibleItems(nullptr);
}

void ProgramTreeView::setTree(ProgramTree* tree)
{
    // Only the tree is disconnected by hand: the old rows are deleted further down, and their
    // connections end with them.
    if (m_tree)
        disconnect(m_tree, nullptr, this, nullptr);
    // An item counts as valid as long as the view has a tree, so items naming the old nodes must
    // go before the new tree is put in place.
    forgetAccessibleItems(nullptr);
    m_running = m_shown = m_selected = nullptr;
    m_settling = nullptr;
    m_pacer.cancel();
    m_tree = tree;
    forgetLayouts();
    m_rows.reset(tree ? new ProgramTreeRows(*tree) : nullptr);
    if (tree) {
        // The rows follow the tree first: every handler here sees them up to date.
        connect(m_rows.get(), &ProgramTreeRows::rowsInserted, this, [this](int first, int count) {
            noteWidths(first, count);
            updateScrollBars();
            viewport()->update();
        });
        // Removed rows bring no new text to measure, so only the scroll ranges and the picture
        // need refreshing.
        connect(m_rows.get(), &ProgramTreeRows::rowsRemoved, this, [this] {
            updateScrollBars();
            viewport()->update();
        });
        connect(m_rows.get(), &ProgramTreeRows::rowChanged, this, [this](int row) {
            noteWidths(row, 1);
            updateScrollBars();
            updateRow(row);
        });
        connect(m_rows.get(), &ProgramTreeRows::reset, this, [this] {
            noteWidths(0, m_rows->count());
            updateScrollBars();
            viewport()->update();
        });
        connect(tree, &ProgramTree::nodeAboutToBeRemoved, this,
                &ProgramTreeView::nodesAboutToBeRemoved);
        connect(tree, &ProgramTree::nodeAdded, this,
                [this](ProgramNode* node) { announce(node, QAccessible::ObjectCreated); });
        connect(tree, &ProgramTree::nodeChanged, this,
                [this](ProgramNode* node) { announce(node, QAccessible::NameChanged); });
        connect(tree, &ProgramTree::selectionChanged, this, &ProgramTreeView::showSelection);
        connect(tree, &ProgramTree::ensureVisibleRequested, this, &ProgramTreeView::scrollTo);
        // QObject emits destroyed when the ProgramTree part of the object is already gone, so this
        // handler must drop its pointers without reading any node.
        connect(tree, &QObject::destroyed, this, [this] {
            forgetAccessibleItems(nullptr);
            m_running = m_shown = m_selected = nullptr;
            m_settling = nullptr;
            m_pacer.cancel();
        });
        // Rows and a selection that existed before the connections sent no signal to this view, so
        // they are taken in here.
        noteWidths(0, m_rows->count());
        showSelection(tree->SelectedItem());
    }
    updateScrollBars();
    viewport()->update();
}

ProgramTree* ProgramTreeView::tree() const
{
    return m_tree;
}

// --- Geometry ---------------------------------------------------------------------------

void ProgramTreeView::measure()
{
    // Rows as tall as the style makes an item of this font, as an item view's would be.
    QStyleOptionViewItem option;
    // The option is filled without a node; the sample text below stands in for a row's text when
    // the style works out the height.
    initItemOption(option, nullptr);
    option.text = QStringLiteral("Ag");
    option.font = boldFont();
    option.fontMetrics = QFontMetrics(option.font);
    // At least 1, because the row height is a divisor in nodeAt and in the visible row counts.
    m_rowHeight = std::max(
        1, style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this).height());
    m_indent = style()->pixelMetric(QStyle::PM_TreeViewIndentation, nullptr, this);
    if (m_indent <= 0)
        m_indent = 20;
    // One step is one row vertically, and one level of indentation, in pixels, horizontally.
    verticalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setSingleStep(m_indent);
}

void ProgramTreeView::noteWidths(int first, int count)
{
    if (!m_rows)
        return;
    // Measured in bold, the running mark's font, the wider of the two.
    const QFontMetrics metrics(boldFont());
    // The range is clamped to the rows that exist, so a caller may pass a first or a count that
    // overshoots.
    const int end = std::min(first + count, m_rows->count());
    for (int row = std::max(first, 0); row < end; ++row) {
        const QString& text = m_rows->nodeAt(row)->Text();
        // Widths are kept by text, so an instruction repeated many times is measured once. The
        // maximum only grows here, which lets a change look at its own rows alone.
        auto width = m_textWidths.constFind(text);
        if (width == m_textWidths.constEnd())
            width = m_textWidths.insert(text, metrics.horizontalAdvance(text));
        m_widestText = std::max(m_widestText, width.value());
    }
}

int ProgramTreeView::visibleRowCount() const
{
    // Counts whole rows, and at least 1 so that a very low viewport still has a page to scroll by.
    return std::max(1, viewport()->height() / m_rowHeight);
}

void ProgramTreeView::updateScrollBars()
{
    const int rows = m_rows ? m_rows->count() : 0;
    const int shown = visibleRowCount();
    QScrollBar* v = verticalScrollBar();
    // The bar's value is the first row shown. With 50 rows and room for 12 it stops at 38, where
    // the last row sits at the bottom.
    v->setRange(0, std::max(0, rows - shown));
    v->setPageStep(shown);

    const int textMargin =
        2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
    // A row at the greatest depth starts after one indentation more than its depth, hence the + 1.
    // The deepest row and the widest text need not be the same row, so the sum is an upper bound.
    const int contentWidth =
        m_rows ? (m_rows->maxDepth() + 1) * m_indent + m_widestText + textMargin + 2 : 0;
    QScrollBar* h = horizontalScrollBar();
    h->setRange(0, std::max(0, contentWidth - viewport()->width()));
    h->setPageStep(viewport()->width());
}

QRect ProgramTreeView::rowRect(int row) const
{
    // The top is relative to the first row shown, so rows scrolled off above get a negative one.
    const int top = (row - verticalScrollBar()->value()) * m_rowHeight;
    // As wide as the widest row, or the viewport.
    const int width = viewport()->width() + horizontalScrollBar()->maximum();
    return QRect(-horizontalScrollBar()->value(), top, width, m_rowHeight);
}

QRect ProgramTreeView::visualRect(const ProgramNode* node) const
{
    const int row = m_rows ? m_rows->rowOf(node) : -1;
    if (row < 0)
        return {};
    QRect rect = rowRect(row);
    // Moves the left edge only, leaving the right one in place. With an indentation of 20, a row
    // of depth 2 starts 60 pixels in, past its lines and box.
    rect.setLeft(rect.left() + (m_rows->depthAt(row) + 1) * m_indent);
    return rect;
}

ProgramNode* ProgramTreeView::nodeAt(const QPoint& point) const
{
    if (!m_rows || point.y() < 0 || !viewport()->rect().contains(point))
        return nullptr;
    // A point below the last row gives a row out of range, for which the rows return nullptr.
    return m_rows->nodeAt(verticalScrollBar()->value() + point.y() / m_rowHeight);
}

void ProgramTreeView::updateRow(int row)
{
    // Callers pass rowOf() straight in; its -1, for no node or a hidden one, is ignored here.
    if (row >= 0)
        viewport()->update(rowRect(row).intersected(viewport()->rect()));
}

void ProgramTreeView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The ranges follow the new size first, since scrollTo can only move a bar within its range. A
    // bar that has just appeared may have shrunk the viewport over the row being settled, which is
    // then brought back.
    updateScrollBars();
    if (const ProgramNode* node = m_settling)
        scrollTo(node);
}

int ProgramTreeView::visibleSlotCount() const
{
    // One more than the whole rows, for the row cut off at the bottom: 100 pixels of 18-pixel rows
    // hold 5 whole rows and part of a sixth.
    return viewport()->height() / m_rowHeight + 1;
}

void ProgramTreeView::scrollContentsBy(int dx, int)
{
    // A sideways move shifts the content of the rows, so comparing them slot by slot would not
    // help.
    if (dx != 0 || !m_rows) {
        viewport()->update();
        return;
    }
    // A row that looks just like the row painted in its place before is left as it is: in a
    // loop of a few instructions repeated, a scroll by a whole number of repeats changes
    // only the mark's rows. A row drawn stroke by stroke is painted again.
    const int top = verticalScrollBar()->value();
    const int slotCount = visibleSlotCount();
    // New slots start at 0, which the test below treats as needing paint.
    m_slotPictures.resize(size_t(slotCount), 0);
    for (int slot = 0; slot < slotCount; ++slot) {
        const int row = top + slot;
        // A slot below the last row has a value of its own, so blank space that stays blank is not
        // painted again.
        qint64 now = emptySlot;
        if (row < m_rows->count()) {
            QStyleOptionViewItem option;
            const ProgramNode* node = m_rows->nodeAt(row);
            initItemOption(option, node);
            // A pixmap's cache key identifies its content, so equal keys mean the same picture; 0
            // stands for a row that has none.
            const QPixmap* picture = rowPicture(node, m_rows->depthAt(row), option, false);
            now = picture ? picture->cacheKey() : 0;
        }
        if (now == 0 || m_slotPictures[size_t(slot)] != now) {
            // The old key is forgotten with the request to paint, so another scroll before a new
            // key is stored still treats the slot as out of date.
            m_slotPictures[size_t(slot)] = 0;
            viewport()->update(QRect(0, slot * m_rowHeight, viewport()->width(), m_rowHeight));
        }
    }
}

void ProgramTreeView::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        // The order matters: updateScrollBars needs the new row height, indentation and text
        // widths.
        measure();
        forgetLayouts();
        noteWidths(0, m_rows ? m_rows->count() : 0);
        updateScrollBars();
        viewport()->update();
    }
}

// --- Opening, closing, scrolling ------------------------------------------------------------

bool ProgramTreeView::isExpanded(const ProgramNode* node) const
{
    return m_rows && m_rows->isExpanded(node);
}

void ProgramTreeView::expand(ProgramNode* node)
{
    // Nothing is announced when the block is already open.
    if (m_rows && node && !isExpanded(node)) {
        m_rows->setExpanded(node, true);
        announceOpening(node);
    }
}

void ProgramTreeView::collapse(ProgramNode* node)
{
    // isExpanded is false for a node that holds nothing, so such a node is left alone and no
    // closing is announced.
    if (m_rows && isExpanded(node)) {
        m_rows->setExpanded(node, false);
        announceOpening(node);
    }
}

void ProgramTreeView::toggle(ProgramNode* node)
{
    if (isExpanded(node))
        collapse(node);
    else
        expand(node);
}

void ProgramTreeView::expandAll()
{
    if (m_rows)
        m_rows->expandAll();
}

void ProgramTreeView::collapseAll()
{
    if (m_rows)
        m_rows->collapseAll();
}

void ProgramTreeView::scrollTo(const ProgramNode* node)
{
    // A node of another tree has no row here and is refused before any block is opened for it.
    if (!m_rows || !node || node->tree() != m_tree)
        return;
    // Blocks are opened before the row is looked up, as a node inside a closed one has none and
    // opening them shifts the rows below.
    m_rows->reveal(node);
    const int row = m_rows->rowOf(node);
    if (row < 0)
        return;
    // The bars show or hide once the events already waiting are done: until then a resize
    // of the viewport scrolls to this row again.
    if (!m_settling)
        QMetaObject::invokeMethod(
            this, [this] { m_settling = nullptr; }, Qt::QueuedConnection);
    // A later call before the queued reset only replaces the target, so one reset serves them all
    // and the last node asked for wins.
    m_settling = node;
    QScrollBar* v = verticalScrollBar();
    // The view moves as little as it can. With 12 rows shown from row 10, row 25 sets the bar to
    // 25 - 12 + 1 = 14, making it the last row in view; a row already in view moves nothing.
    const int shown = visibleRowCount();
    if (row < v->value())
        v->setValue(row);
    else if (row >= v->value() + shown)
        v->setValue(row - shown + 1);
    // Deep in the program, the row's own line and box are brought into view, with two
    // columns of its surroundings.
    QScrollBar* h = horizontalScrollBar();
    // Three indentations from here must be in view. At depth 5 with an indentation of 20 that is
    // pixels 100 to 160; otherwise the bar goes to 60, or to 0 near the top level.
    const int left = m_rows->depthAt(row) * m_indent;
    if (left < h->value() || left + 3 * m_indent > h->value() + viewport()->width())
        h->setValue(std::max(0, left - 2 * m_indent));
}

// --- Selection and the running mark ---------------------------------------------------------

void ProgramTreeView::select(ProgramNode* node)
{
    if (m_tree && node)
        m_tree->select(node);
}

void ProgramTreeView::showSelection(ProgramNode* current)
{
    // The old row is repainted before m_selected changes, while it can still be found.
    if (m_rows)
        updateRow(m_rows->rowOf(m_selected));
    m_selected = current;
    if (!current || !m_rows)
        return;
    updateRow(m_rows->rowOf(current));
    // Scrolling comes before the announcements, so a screen reader that asks for the row's
    // rectangle finds it opened and in place.
    scrollTo(current);
    announce(current, QAccessible::Selection);
    if (hasFocus())
        announce(current, QAccessible::Focus);
}

void ProgramTreeView::setCoverage(const Coverage* coverage)
{
    m_coverage = coverage;
    viewport()->update();
}

bool ProgramTreeView::neverRan(const ProgramNode* node) const
{
    // Without a coverage, no node is reported as never run.
    return m_coverage && m_coverage->neverRan(node);
}

bool ProgramTreeView::viewportEvent(QEvent* event)
{
    // With a coverage in use the event ends here, even over a row with nothing to say, where an
    // earlier tip is hidden. The rectangle given to showText makes the tip close when the pointer
    // leaves that row.
    if (event->type() == QEvent::ToolTip && m_coverage && !m_coverage->isEmpty()) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const ProgramNode* node = nodeAt(help->pos());
        const QString tip = neverRan(node) ? tr("jamais exécuté") : m_coverage->tooltip(node);
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, viewport(), visualRect(node));
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void ProgramTreeView::setRunningValue(const QString& value)
{
    // A value belongs to the running node, so an empty value or the lack of a mark both mean that
    // no node carries one.
    const ProgramNode* node = value.isEmpty() ? nullptr : m_running;
    if (node == m_valueNode && value == m_runningValue)
        return;
    if (m_rows)
        updateRow(m_rows->rowOf(m_valueNode));
    m_valueNode = node;
    m_runningValue = node ? value : QString();
    if (m_rows)
        updateRow(m_rows->rowOf(m_valueNode));
    announce(m_running, QAccessible::DescriptionChanged);
}

void ProgramTreeView::moveRunningNode(ProgramNode* node)
{
    if (node == m_running)
        return;
    m_running = node;
    // The value described the node just left, so it must not follow the mark to the next one.
    m_valueNode = nullptr;
    m_runningValue.clear();
    // A cleared mark goes at once; a moving one is drawn once a frame.
    if (!node)
        m_pacer.cancel();
    // Clearing is tested first so that it is drawn without asking the pacer. When the pacer
    // declines, m_running has moved on but m_shown still names the row last drawn.
    if (!node || m_pacer.request())
        showRunningNode();
}

void ProgramTreeView::showRunningNode()
{
    if (!m_rows)
        return;
    // Only the row last drawn and the current one are repainted. If the mark went from A through B
    // to C between two drawings, B was never drawn and needs nothing.
    updateRow(m_rows->rowOf(m_shown));
    updateRow(m_rows->rowOf(m_running));
    announce(m_shown, QAccessible::DescriptionChanged);
    m_shown = m_running;
    if (m_running) {
        scrollTo(m_running);
        announce(m_running, QAccessible::DescriptionChanged);
    }
}

// Runs while the nodes still exist, since telling whether a mark lies within them has to read
// them.
void ProgramTreeView::nodesAboutToBeRemoved(ProgramNode* first, int count)
{
    // Nothing here may outlive its node.
    if (goingWith(m_shown, first, count))
        m_shown = nullptr;
    // The running mark is cleared through its setter, not by a plain assignment, and only after
    // m_shown has let go of a node that is leaving.
    if (goingWith(m_running, first, count))
        setRunningNode(nullptr);
    if (goingWith(m_selected, first, count))
        m_selected = nullptr;
    if (goingWith(m_settling, first, count))
        m_settling = nullptr;
    // Limited to the nodes going away, so that the items of the other rows stay usable.
    forgetAccessibleItems(first, count);
}
