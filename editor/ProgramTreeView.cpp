#include "ProgramTreeView.h"

#include "AccessibleEvents.h"
#include "FocusFrameStyle.h"
#include "ProgramTree.h"
#include "ProgramTreeAccessible.h"
#include "ProgramTreeItemAccessible.h"
#include "ProgramTreeRows.h"
#include "SliderScrollBar.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>

#include <algorithm>
#include <cmath>

namespace {

const QColor runningBackground(255, 220, 120);

QAccessibleInterface* treeAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String("ProgramTreeView") && object && object->isWidgetType())
        return new ProgramTreeAccessible(static_cast<ProgramTreeView*>(object));
    return nullptr;
}

// Set and inside the nodes going away.
bool goingWith(const ProgramNode* mark, const ProgramNode* first, int count)
{
    return mark && mark->isWithin(first, count);
}

QPalette::ColorGroup colourGroup(QStyle::State state)
{
    return !(state & QStyle::State_Enabled) ? QPalette::Disabled
           : state & QStyle::State_Active   ? QPalette::Active
                                            : QPalette::Inactive;
}

QFont boldOf(QFont font)
{
    font.setBold(true);
    return font;
}

} // namespace

ProgramTreeView::ProgramTreeView(QWidget* parent) : QAbstractScrollArea(parent)
{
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
    for (auto role : {QPalette::Highlight, QPalette::HighlightedText})
        p.setColor(QPalette::Inactive, role, p.color(QPalette::Active, role));
    setPalette(p);
    measure();
}

ProgramTreeView::~ProgramTreeView()
{
    forgetAccessibleItems(nullptr);
}

void ProgramTreeView::setTree(ProgramTree* tree)
{
    if (m_tree)
        disconnect(m_tree, nullptr, this, nullptr);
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
        connect(tree, &QObject::destroyed, this, [this] {
            forgetAccessibleItems(nullptr);
            m_running = m_shown = m_selected = nullptr;
            m_settling = nullptr;
            m_pacer.cancel();
        });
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
    initItemOption(option, nullptr);
    option.text = QStringLiteral("Ag");
    option.font = boldOf(font());
    option.fontMetrics = QFontMetrics(option.font);
    m_rowHeight = std::max(
        1, style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this).height());
    m_indent = style()->pixelMetric(QStyle::PM_TreeViewIndentation, nullptr, this);
    if (m_indent <= 0)
        m_indent = 20;
    verticalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setSingleStep(m_indent);
}

void ProgramTreeView::noteWidths(int first, int count)
{
    if (!m_rows)
        return;
    // Measured in bold, the running mark's font, the wider of the two.
    const QFontMetrics metrics(boldOf(font()));
    const int end = std::min(first + count, m_rows->count());
    for (int row = std::max(first, 0); row < end; ++row) {
        const QString& text = m_rows->nodeAt(row)->Text();
        auto width = m_textWidths.constFind(text);
        if (width == m_textWidths.constEnd())
            width = m_textWidths.insert(text, metrics.horizontalAdvance(text));
        m_widestText = std::max(m_widestText, width.value());
    }
}

int ProgramTreeView::visibleRowCount() const
{
    return std::max(1, viewport()->height() / m_rowHeight);
}

void ProgramTreeView::updateScrollBars()
{
    const int rows = m_rows ? m_rows->count() : 0;
    const int shown = visibleRowCount();
    QScrollBar* v = verticalScrollBar();
    v->setRange(0, std::max(0, rows - shown));
    v->setPageStep(shown);

    const int textMargin =
        2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
    const int contentWidth =
        m_rows ? (m_rows->maxDepth() + 1) * m_indent + m_widestText + textMargin + 2 : 0;
    QScrollBar* h = horizontalScrollBar();
    h->setRange(0, std::max(0, contentWidth - viewport()->width()));
    h->setPageStep(viewport()->width());
}

QRect ProgramTreeView::rowRect(int row) const
{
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
    rect.setLeft(rect.left() + (m_rows->depthAt(row) + 1) * m_indent);
    return rect;
}

ProgramNode* ProgramTreeView::nodeAt(const QPoint& point) const
{
    if (!m_rows || point.y() < 0 || !viewport()->rect().contains(point))
        return nullptr;
    return m_rows->nodeAt(verticalScrollBar()->value() + point.y() / m_rowHeight);
}

void ProgramTreeView::updateRow(int row)
{
    if (row >= 0)
        viewport()->update(rowRect(row).intersected(viewport()->rect()));
}

void ProgramTreeView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
    if (const ProgramNode* node = m_settling)
        scrollTo(node);
}

int ProgramTreeView::visibleSlotCount() const
{
    return viewport()->height() / m_rowHeight + 1;
}

void ProgramTreeView::scrollContentsBy(int dx, int)
{
    if (dx != 0 || !m_rows) {
        viewport()->update();
        return;
    }
    // A row that looks just like the row painted in its place before is left as it is: in a
    // loop of a few instructions repeated, a scroll by a whole number of repeats changes
    // only the mark's rows. A row drawn stroke by stroke is painted again.
    const int top = verticalScrollBar()->value();
    const int slotCount = visibleSlotCount();
    m_slotPictures.resize(size_t(slotCount), 0);
    for (int slot = 0; slot < slotCount; ++slot) {
        const int row = top + slot;
        qint64 now = emptySlot;
        if (row < m_rows->count()) {
            QStyleOptionViewItem option;
            const ProgramNode* node = m_rows->nodeAt(row);
            initItemOption(option, node);
            const QPixmap* picture = rowPicture(node, m_rows->depthAt(row), option, false);
            now = picture ? picture->cacheKey() : 0;
        }
        if (now == 0 || m_slotPictures[size_t(slot)] != now) {
            m_slotPictures[size_t(slot)] = 0;
            viewport()->update(QRect(0, slot * m_rowHeight, viewport()->width(), m_rowHeight));
        }
    }
}

void ProgramTreeView::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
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
    if (m_rows && node && !isExpanded(node)) {
        m_rows->setExpanded(node, true);
        announceOpening(node);
    }
}

void ProgramTreeView::collapse(ProgramNode* node)
{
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
    if (!m_rows || !node || node->tree() != m_tree)
        return;
    m_rows->reveal(node);
    const int row = m_rows->rowOf(node);
    if (row < 0)
        return;
    // The bars show or hide once the events already waiting are done: until then a resize
    // of the viewport scrolls to this row again.
    if (!m_settling)
        QMetaObject::invokeMethod(
            this, [this] { m_settling = nullptr; }, Qt::QueuedConnection);
    m_settling = node;
    QScrollBar* v = verticalScrollBar();
    const int shown = visibleRowCount();
    if (row < v->value())
        v->setValue(row);
    else if (row >= v->value() + shown)
        v->setValue(row - shown + 1);
    // Deep in the program, the row's own line and box are brought into view, with two
    // columns of its surroundings.
    QScrollBar* h = horizontalScrollBar();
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
    if (m_rows)
        updateRow(m_rows->rowOf(m_selected));
    m_selected = current;
    if (!current || !m_rows)
        return;
    updateRow(m_rows->rowOf(current));
    scrollTo(current);
    announce(current, QAccessible::Selection);
    if (hasFocus())
        announce(current, QAccessible::Focus);
}

void ProgramTreeView::setRunningValue(const QString& value)
{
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
    m_valueNode = nullptr;
    m_runningValue.clear();
    // A cleared mark goes at once; a moving one is drawn once a frame.
    if (!node)
        m_pacer.cancel();
    if (!node || m_pacer.request())
        showRunningNode();
}

void ProgramTreeView::showRunningNode()
{
    if (!m_rows)
        return;
    updateRow(m_rows->rowOf(m_shown));
    updateRow(m_rows->rowOf(m_running));
    announce(m_shown, QAccessible::DescriptionChanged);
    m_shown = m_running;
    if (m_running) {
        scrollTo(m_running);
        announce(m_running, QAccessible::DescriptionChanged);
    }
}

void ProgramTreeView::nodesAboutToBeRemoved(ProgramNode* first, int count)
{
    // Nothing here may outlive its node.
    if (goingWith(m_shown, first, count))
        m_shown = nullptr;
    if (goingWith(m_running, first, count))
        setRunningNode(nullptr);
    if (goingWith(m_selected, first, count))
        m_selected = nullptr;
    if (goingWith(m_settling, first, count))
        m_settling = nullptr;
    forgetAccessibleItems(first, count);
}

// --- Painting -------------------------------------------------------------------------------

void ProgramTreeView::initItemOption(QStyleOptionViewItem& option, const ProgramNode* node) const
{
    option.initFrom(this);
    option.state &= ~QStyle::State_HasFocus;
    option.font = font();
    option.fontMetrics = fontMetrics();
    option.features = QStyleOptionViewItem::HasDisplay;
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.textElideMode = Qt::ElideRight;
    option.viewItemPosition = QStyleOptionViewItem::OnlyOne;
    option.widget = this;
    if (!node)
        return;
    option.text = node->Text();
    if (node == m_selected)
        option.state |= QStyle::State_Selected;
    // The mark is drawn where the view last scrolled to it; the run has often gone on since.
    if (node == m_shown) {
        if (const QString value = runningValue(node); !value.isEmpty())
            option.text = tr("%1   → %2").arg(option.text, value);
        option.font = boldOf(option.font);
        option.fontMetrics = QFontMetrics(option.font);
        option.backgroundBrush = runningBackground;
    }
}

void ProgramTreeView::paintEvent(QPaintEvent* event)
{
    if (!m_rows)
        return;
    QPainter painter(viewport());
    const QRect area = event->rect() & viewport()->rect();
    const int top = verticalScrollBar()->value();
    const QRegion region = event->region() & viewport()->rect();
    const int slotCount = visibleSlotCount();
    m_slotPictures.resize(size_t(slotCount), 0);
    // The rows each part of the region crosses, each drawn once.
    std::vector<bool> drawn(size_t(slotCount), false);
    for (const QRect& part : region) {
        const int firstSlot = std::max(0, part.top() / m_rowHeight);
        const int lastSlot = std::min(slotCount - 1, part.bottom() / m_rowHeight);
        for (int slot = firstSlot; slot <= lastSlot; ++slot) {
            if (drawn[size_t(slot)])
                continue;
            drawn[size_t(slot)] = true;
            const int row = top + slot;
            const qint64 picture = row < m_rows->count() ? drawRow(painter, row, area) : emptySlot;
            // A slot painted only in part may still show some of what was there before.
            const QRect whole =
                QRect(0, slot * m_rowHeight, viewport()->width(), m_rowHeight) & viewport()->rect();
            m_slotPictures[size_t(slot)] = (region & whole) == QRegion(whole) ? picture : 0;
        }
    }
    // The style frames the control that has the keyboard, but the viewport covers all of
    // that frame but the line its own border leaves: the rest is drawn here, inside.
    const int inner = FocusFrameStyle::frameWidth - frameWidth();
    if (hasFocus() && inner > 0 && qobject_cast<const FocusFrameStyle*>(style())) {
        const QColor colour = palette().color(QPalette::Active, QPalette::Highlight);
        const QRect edge = viewport()->rect();
        for (const QRect& side :
             {QRect(edge.left(), edge.top(), edge.width(), inner),
              QRect(edge.left(), edge.bottom() + 1 - inner, edge.width(), inner),
              QRect(edge.left(), edge.top(), inner, edge.height()),
              QRect(edge.right() + 1 - inner, edge.top(), inner, edge.height())})
            painter.fillRect(side, colour);
    }
}

qint64 ProgramTreeView::drawRow(QPainter& painter, int row, const QRect& area) const
{
    const ProgramNode* node = m_rows->nodeAt(row);
    const int depth = m_rows->depthAt(row);
    const QRect rect = rowRect(row);
    const int itemLeft = rect.left() + (depth + 1) * m_indent;
    QStyleOptionViewItem option;
    initItemOption(option, node);
    // A plain row, on the view's own background, is copied from a picture drawn once:
    // during a run at full speed in a long program every row shown changes at every frame,
    // and glyph after glyph, dot after dot, would be drawn again.
    const QTransform& transform = painter.transform();
    if (transform.type() <= QTransform::TxTranslate &&
        transform.dx() == std::floor(transform.dx()) &&
        transform.dy() == std::floor(transform.dy())) {
        if (const QPixmap* picture = rowPicture(node, depth, option, true)) {
            painter.drawPixmap(rect.topLeft(), *picture);
            return picture->cacheKey();
        }
    }
    // The whole row shows the selection, its lines and box included.
    if (option.state & QStyle::State_Selected) {
        const QPalette::ColorGroup group =
            option.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;
        painter.fillRect(rect, option.palette.brush(group, QPalette::Highlight));
    }
    drawBranches(painter, node, depth,
                 QRect(rect.left(), rect.top(), itemLeft - rect.left(), rect.height()), area);
    option.rect =
        QRect(itemLeft, rect.top(), std::max(0, rect.right() + 1 - itemLeft), rect.height());
    // The style draws the item's panel (the selection, the running mark's colour); the text
    // comes from a layout kept for each text, where the style would lay it out again at every
    // paint: during a run at full speed the rows are painted at every frame.
    const QString text = option.text;
    option.text.clear();
    option.features &= ~QStyleOptionViewItem::HasDisplay;
    style()->drawControl(QStyle::CE_ItemViewItem, &option, &painter, this);
    const bool bold = node == m_shown;
    const QColor pen = option.palette.color(
        colourGroup(option.state),
        option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text);
    const int margin = textMargin();
    const QStaticText& laidOut = staticText(text, bold);
    painter.setFont(option.font);
    painter.setPen(pen);
    const QSizeF size = laidOut.size();
    painter.drawStaticText(QPointF(option.rect.left() + margin,
                                   option.rect.top() + (option.rect.height() - size.height()) / 2),
                           laidOut);
    return 0;
}

bool ProgramTreeView::plainPanelIsBlank(const QStyleOptionViewItem& plain) const
{
    const qint64 palette = plain.palette.cacheKey();
    if (m_panelProbe.style != style() || m_panelProbe.state != plain.state ||
        m_panelProbe.palette != palette) {
        // Drawn over two backgrounds, a panel that draws nothing leaves both as they were.
        bool blank = true;
        QStyleOptionViewItem option = plain;
        option.rect = QRect(0, 0, 32, m_rowHeight);
        for (const QColor& under : {QColor(Qt::black), QColor(Qt::white)}) {
            QImage probe(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
            probe.fill(under);
            QPainter painter(&probe);
            style()->drawControl(QStyle::CE_ItemViewItem, &option, &painter, this);
            painter.end();
            for (int y = 0; blank && y < probe.height(); ++y)
                for (int x = 0; blank && x < probe.width(); ++x)
                    blank = probe.pixel(x, y) == under.rgba();
        }
        m_panelProbe = {style(), plain.state, palette, blank};
    }
    return m_panelProbe.blank;
}

const QPixmap* ProgramTreeView::rowPicture(const ProgramNode* node, int depth,
                                           const QStyleOptionViewItem& option, bool make) const
{
    // A plain row stands on the view's own background.
    if (node == m_shown || (option.state & (QStyle::State_Selected | QStyle::State_MouseOver)) ||
        option.backgroundBrush.style() != Qt::NoBrush)
        return nullptr;
    QStyleOptionViewItem plain = option;
    plain.text.clear();
    plain.features &= ~QStyleOptionViewItem::HasDisplay;
    const QBrush& base = viewport()->palette().brush(QPalette::Base);
    const qreal ratio = viewport()->devicePixelRatio();
    // The picture lands on whole pixels only at a whole ratio; the glyphs and dots keep
    // their place within the row.
    if (depth >= maxPictureDepth || base.style() != Qt::SolidPattern ||
        ratio != std::floor(ratio) || !plainPanelIsBlank(plain))
        return nullptr;
    // What tells two rows' pictures apart: the text, the depth, which columns carry an
    // ancestor's line, the node's own line down and its box.
    RowLook look{node->Text(), 0, depth, 0};
    int column = depth;
    for (const ProgramNode* a = node->Parent(); a; a = a->Parent()) {
        --column;
        if (a->Next())
            look.columns |= quint64(1) << column;
    }
    look.flags = (node->Next() ? 1 : 0) | (!node->Parent() && node->row() == 0 ? 2 : 0) |
                 (node->Children() > 0 ? 4 : 0) | (m_rows->isExpanded(node) ? 8 : 0);
    const qint64 palette = plain.palette.cacheKey();
    auto found = m_rowPictures.find(look);
    if (found == m_rowPictures.end() || found->palette != palette || found->state != plain.state ||
        found->ratio != ratio) {
        if (!make)
            return nullptr;
        if (found != m_rowPictures.end()) {
            m_rowPictureBytes -= qint64(found->picture.width()) * found->picture.height() * 4;
            m_rowPictures.erase(found);
        }
        // A program shows a few looks over and over; a store grown past any program's
        // needs starts again.
        if (m_rowPictureBytes > 8 * 1024 * 1024) {
            m_rowPictures.clear();
            m_rowPictureBytes = 0;
        }
        const QStaticText& laidOut = staticText(node->Text(), false);
        const QSizeF size = laidOut.size();
        // A glyph may reach a little past the text's advance.
        const int overhang = 2;
        const int itemLeft = (depth + 1) * m_indent;
        const int margin = textMargin();
        const QSize logical(itemLeft + margin + int(std::ceil(size.width())) + overhang,
                            m_rowHeight);
        QPixmap picture(logical * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(base.color());
        QPainter p(&picture);
        const QRect branches(0, 0, itemLeft, m_rowHeight);
        drawBranches(p, node, depth, branches, branches);
        p.setFont(font());
        p.setPen(plain.palette.color(colourGroup(plain.state), QPalette::Text));
        p.drawStaticText(QPointF(itemLeft + margin, (m_rowHeight - size.height()) / 2), laidOut);
        p.end();
        m_rowPictureBytes += qint64(picture.width()) * picture.height() * 4;
        found = m_rowPictures.insert(look, {picture, palette, plain.state, ratio});
    }
    return &found->picture;
}

void ProgramTreeView::forgetLayouts()
{
    m_widestText = 0;
    m_textWidths.clear();
    m_texts.clear();
    m_boldTexts.clear();
    m_rowPictures.clear();
    m_rowPictureBytes = 0;
}

int ProgramTreeView::textMargin() const
{
    return style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
}

const QStaticText& ProgramTreeView::staticText(const QString& text, bool bold) const
{
    QHash<QString, QStaticText>& cache = bold ? m_boldTexts : m_texts;
    auto found = cache.find(text);
    if (found == cache.end()) {
        QStaticText laidOut(text);
        laidOut.setTextFormat(Qt::PlainText);
        laidOut.prepare(QTransform(), bold ? boldOf(font()) : font());
        found = cache.insert(text, laidOut);
    }
    return found.value();
}

void ProgramTreeView::drawBranches(QPainter& painter, const ProgramNode* node, int depth,
                                   const QRect& rect, const QRect& area) const
{
    const int step = m_indent;
    const int midY = rect.top() + rect.height() / 2;
    const auto shown = [&area](int left, int width) {
        return left <= area.right() && left + width > area.left();
    };
    painter.save();
    painter.setPen(QPen(palette().color(QPalette::Mid), 1, Qt::DotLine));

    // The node's own column, rightmost: its link to the siblings and to its text.
    int left = rect.left() + depth * step;
    int midX = left + step / 2;
    if (shown(left, step)) {
        const bool topRoot = !node->Parent() && node->row() == 0;
        painter.drawLine(midX, topRoot ? midY : rect.top(), midX,
                         node->Next() ? rect.bottom() : midY);
        painter.drawLine(midX, midY, left + step, midY);
    }
    // Ancestors' columns: a line runs on wherever an ancestor has a sibling below. A row deep
    // in the program has far more columns than the view is wide: the walk up the ancestors
    // stops at the painted area's left.
    for (const ProgramNode* a = node->Parent(); a && left > area.left(); a = a->Parent()) {
        left -= step;
        midX = left + step / 2;
        if (a->Next() && shown(left, step))
            painter.drawLine(midX, rect.top(), midX, rect.bottom());
    }

    const int boxLeft = rect.left() + depth * step;
    if (node->Children() > 0 && shown(boxLeft, step)) {
        const int half = 4;
        const QRect box(boxLeft + step / 2 - half, midY - half, 2 * half, 2 * half);
        painter.setPen(palette().color(QPalette::Dark));
        painter.fillRect(box, palette().color(QPalette::Base));
        painter.drawRect(box);
        painter.setPen(palette().color(QPalette::Text));
        painter.drawLine(box.left() + 2, midY, box.right() - 2, midY);
        if (!m_rows->isExpanded(node))
            painter.drawLine(box.center().x(), box.top() + 2, box.center().x(), box.bottom() - 2);
    }
    painter.restore();
}

// --- Mouse and keys -------------------------------------------------------------------------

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

// --- Accessibility --------------------------------------------------------------------------

QAccessibleInterface* ProgramTreeView::accessibleItem(ProgramNode* node)
{
    if (!node || !m_tree || node->tree() != m_tree)
        return nullptr;
    const auto found = m_accessibleItems.constFind(node);
    if (found != m_accessibleItems.constEnd())
        return QAccessible::accessibleInterface(found.value());
    auto* item = new ProgramTreeItemAccessible(this, node);
    m_accessibleItems.insert(node, QAccessible::registerAccessibleInterface(item));
    return item;
}

void ProgramTreeView::forgetAccessibleItems(const ProgramNode* first, int count)
{
    for (auto it = m_accessibleItems.begin(); it != m_accessibleItems.end();) {
        if (first && !it.key()->isWithin(first, count)) {
            ++it;
            continue;
        }
        if (AccessibleEvents::listening()) {
            QAccessibleEvent gone(QAccessible::accessibleInterface(it.value()),
                                  QAccessible::ObjectDestroyed);
            AccessibleEvents::send(gone);
        }
        QAccessible::deleteAccessibleInterface(it.value());
        it = m_accessibleItems.erase(it);
    }
}

void ProgramTreeView::announce(ProgramNode* node, QAccessible::Event event)
{
    // Nothing is made for a screen reader that is not there.
    if (!node || !AccessibleEvents::listening())
        return;
    if (QAccessibleInterface* item = accessibleItem(node)) {
        QAccessibleEvent e(item, event);
        AccessibleEvents::send(e);
    }
}

void ProgramTreeView::announceOpening(ProgramNode* node)
{
    if (!node || !AccessibleEvents::listening())
        return;
    QAccessibleInterface* item = accessibleItem(node);
    if (!item)
        return;
    QAccessible::State changed;
    changed.expanded = true;
    changed.collapsed = true;
    QAccessibleStateChangeEvent e(item, changed);
    AccessibleEvents::send(e);
    // Qt hands no opening or closing on to a screen reader: the row the pupil is on is told
    // again, as a row newly focused, to be heard with its new state.
    if (hasFocus() && m_tree && m_tree->SelectedItem() == node)
        focusAgain(node);
}

void ProgramTreeView::focusAgain(ProgramNode* node)
{
    const auto found = m_accessibleItems.find(node);
    if (found != m_accessibleItems.end()) {
        QAccessible::deleteAccessibleInterface(found.value());
        m_accessibleItems.erase(found);
    }
    announce(node, QAccessible::Focus);
}
