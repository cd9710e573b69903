#include "GrdTerrain.h"

#include "GrdTerrainAccessible.h"
#include "Twips.h"

#include <QAccessible>
#include <QPaintEvent>
#include <QPainter>

namespace {

// The grid as designed in the execution window.
constexpr int designWidth = 6375;
constexpr int designHeight = 4455;
constexpr int designLineWidth = 2;

const QColor lineColour(0xC0, 0xC0, 0xC0);

QAccessibleInterface* terrainAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String("GrdTerrain") && object && object->isWidgetType())
        return new GrdTerrainAccessible(static_cast<GrdTerrain*>(object));
    return nullptr;
}

// Pixel edges from twips sizes, rounded once from the running sum so that errors do not
// add up across the board.
std::vector<int> edges(const std::vector<int>& sizesTwips)
{
    std::vector<int> result{0};
    int sum = 0;
    for (int size : sizesTwips) {
        sum += size;
        result.push_back(twips(sum));
    }
    return result;
}

} // namespace

GrdTerrain::GrdTerrain(QWidget* parent) : QWidget(parent)
{
    static const bool factoryInstalled = (QAccessible::installFactory(terrainAccessible), true);
    Q_UNUSED(factoryInstalled);

    setObjectName(QStringLiteral("GrdTerrain"));
    setAccessibleName(QStringLiteral("Terrain"));
    setFixedSize(twips(designWidth), twips(designHeight));
    // Every pixel is painted on each update: no background fill needed first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    layoutEdges();
}

void GrdTerrain::setCellPixmap(CellPicture picture, const QPixmap& pixmap)
{
    if (picture == CellPicture::Empty)
        return;
    m_pixmaps[static_cast<size_t>(picture)] = pixmap;
    update();
}

void GrdTerrain::setGridSize(int rows, int cols)
{
    rows = qMax(0, rows);
    cols = qMax(0, cols);
    if (rows == m_rows && cols == m_cols)
        return;
    std::vector<CellPicture> cells(static_cast<size_t>(rows * cols), CellPicture::Empty);
    for (int y = 0; y < qMin(rows, m_rows); ++y)
        for (int x = 0; x < qMin(cols, m_cols); ++x)
            cells[static_cast<size_t>(y * cols + x)] = picture(x, y);
    m_cells = std::move(cells);
    m_columnWidths.resize(static_cast<size_t>(cols), 0);
    m_rowHeights.resize(static_cast<size_t>(rows), 0);
    m_rows = rows;
    m_cols = cols;
    layoutEdges();
    update();
    if (QAccessible::isActive()) {
        QAccessibleTableModelChangeEvent event(this, QAccessibleTableModelChangeEvent::ModelReset);
        QAccessible::updateAccessibility(&event);
    }
}

void GrdTerrain::setColumnWidth(int col, int widthTwips)
{
    if (col < 0 || col >= m_cols)
        return;
    m_columnWidths[static_cast<size_t>(col)] = qMax(0, widthTwips);
    layoutEdges();
    update();
}

void GrdTerrain::setRowHeight(int row, int heightTwips)
{
    if (row < 0 || row >= m_rows)
        return;
    m_rowHeights[static_cast<size_t>(row)] = qMax(0, heightTwips);
    layoutEdges();
    update();
}

int GrdTerrain::gridWidth() const
{
    return toTwips(width());
}

int GrdTerrain::gridHeight() const
{
    return toTwips(height());
}

int GrdTerrain::gridLineWidth() const
{
    return designLineWidth;
}

void GrdTerrain::showPicture(int x, int y, CellPicture picture)
{
    if (!contains(x, y))
        return;
    CellPicture& cell = m_cells[static_cast<size_t>(y * m_cols + x)];
    if (cell == picture)
        return;
    cell = picture;
    repaintCell(cellRect(x, y));
    tellNameChanged(x, y);
}

void GrdTerrain::repaintCell(const QRect& cell)
{
    m_dirty |= cell;
    if (m_pacer.request())
        flushRepaints();
}

void GrdTerrain::flushRepaints()
{
    update(m_dirty);
    m_dirty = QRect();
}

void GrdTerrain::clearCell(int x, int y)
{
    showPicture(x, y, CellPicture::Empty);
}

int GrdTerrain::columnWidth(int col) const
{
    return col >= 0 && col < m_cols ? m_columnWidths[static_cast<size_t>(col)] : 0;
}

int GrdTerrain::rowHeight(int row) const
{
    return row >= 0 && row < m_rows ? m_rowHeights[static_cast<size_t>(row)] : 0;
}

CellPicture GrdTerrain::picture(int x, int y) const
{
    return contains(x, y) ? m_cells[static_cast<size_t>(y * m_cols + x)] : CellPicture::Empty;
}

QRect GrdTerrain::cellRect(int x, int y) const
{
    if (!contains(x, y))
        return QRect();
    const int left = m_xEdges[static_cast<size_t>(x)] + 1;
    const int top = m_yEdges[static_cast<size_t>(y)] + 1;
    return QRect(QPoint(left, top), QPoint(m_xEdges[static_cast<size_t>(x + 1)] - 1,
                                           m_yEdges[static_cast<size_t>(y + 1)] - 1));
}

QString GrdTerrain::cellName(CellPicture picture)
{
    static const QString directions[] = {QStringLiteral("Nord"), QStringLiteral("Est"),
                                         QStringLiteral("Sud"), QStringLiteral("Ouest")};
    switch (picture) {
    case CellPicture::Empty:
        return QString();
    case CellPicture::Marque:
        return QStringLiteral("Marque");
    case CellPicture::Tresor:
        return QStringLiteral("Trésor");
    default:
        break;
    }
    const int index = static_cast<int>(picture);
    QString name = QStringLiteral("Robot ") + directions[index % 4];
    if (index >= 4)
        name += QStringLiteral(" sur marque");
    return name;
}

void GrdTerrain::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // Pixel art must stay sharp when the screen scales it up.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QRect dirty = event->rect();
    painter.fillRect(dirty, Qt::white);
    if (m_rows == 0 || m_cols == 0)
        return;

    const int right = m_xEdges.back();
    const int bottom = m_yEdges.back();
    for (int x : m_xEdges)
        painter.fillRect(x, 0, 1, bottom + 1, lineColour);
    for (int y : m_yEdges)
        painter.fillRect(0, y, right + 1, 1, lineColour);

    for (int y = 0; y < m_rows; ++y) {
        for (int x = 0; x < m_cols; ++x) {
            const CellPicture content = m_cells[static_cast<size_t>(y * m_cols + x)];
            if (content == CellPicture::Empty)
                continue;
            const QRect cell = cellRect(x, y);
            if (!cell.intersects(dirty))
                continue;
            const QPixmap& pixmap = m_pixmaps[static_cast<size_t>(content)];
            if (pixmap.isNull())
                continue;
            const QSize size = pixmap.deviceIndependentSize().toSize();
            // Centred; a picture larger than its cell loses its edges, which are blank.
            const QPoint at(cell.left() + (cell.width() - size.width()) / 2,
                            cell.top() + (cell.height() - size.height()) / 2);
            painter.setClipRect(cell);
            painter.drawPixmap(at, pixmap);
            painter.setClipping(false);
        }
    }
}

bool GrdTerrain::contains(int x, int y) const
{
    return x >= 0 && y >= 0 && x < m_cols && y < m_rows;
}

void GrdTerrain::layoutEdges()
{
    m_xEdges = edges(m_columnWidths);
    m_yEdges = edges(m_rowHeights);
}

void GrdTerrain::tellNameChanged(int x, int y)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(this);
    if (!table || !table->tableInterface())
        return;
    if (QAccessibleInterface* cell = table->tableInterface()->cellAt(y, x)) {
        QAccessibleEvent event(cell, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}
