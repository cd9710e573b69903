#include "ProgramTreeView.h"

#include "FocusFrameStyle.h"
#include "ProgramTree.h"
#include "ProgramTreeRows.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>

#include <algorithm>
#include <cmath>

namespace {

const QColor runningBackground(255, 220, 120);

QPalette::ColorGroup colourGroup(QStyle::State state)
{
    return !(state & QStyle::State_Enabled) ? QPalette::Disabled
           : state & QStyle::State_Active   ? QPalette::Active
                                            : QPalette::Inactive;
}

} // namespace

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
    if (neverRan(node)) {
        option.font.setItalic(true);
        option.fontMetrics = QFontMetrics(option.font);
        option.palette.setColor(QPalette::Text,
                                option.palette.color(QPalette::Disabled, QPalette::Text));
    }
    // The mark is drawn where the view last scrolled to it; the run has often gone on since.
    if (node == m_shown) {
        option.font = boldFont();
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
    if (option.font.italic()) {
        // Only the rows that never ran: laid out as they are drawn.
        painter.drawText(option.rect.adjusted(margin, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         text);
    } else {
        painter.drawStaticText(
            QPointF(option.rect.left() + margin,
                    option.rect.top() + (option.rect.height() - size.height()) / 2),
            laidOut);
    }
    if (const QString value = runningValue(node); bold && !value.isEmpty()) {
        // Beside the text, or at the right edge when the text runs past it: in sight either way.
        const QString tag = tr("→ %1").arg(value);
        const int width = QFontMetrics(option.font).horizontalAdvance(tag) + 2 * margin;
        const int textEnd = option.rect.left() + 2 * margin + int(size.width());
        const int left =
            std::max(option.rect.left(), std::min(textEnd, viewport()->width() - width - 1));
        const QRect box(left, rect.top(), width, rect.height() - 1);
        painter.fillRect(box, runningBackground);
        painter.drawRect(box);
        painter.drawText(box, Qt::AlignCenter, tag);
    }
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
    // A plain row stands on the view's own background, in the plain font.
    if (node == m_shown || option.font.italic() ||
        (option.state & (QStyle::State_Selected | QStyle::State_MouseOver)) ||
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
        laidOut.prepare(QTransform(), bold ? boldFont() : font());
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

QFont ProgramTreeView::boldFont() const
{
    QFont bold = font();
    bold.setBold(true);
    return bold;
}
