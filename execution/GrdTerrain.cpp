/*
 * Draws a board of cell pictures, walls, a goal sign and a current cell, and turns keys and clicks
 * into signals. Pictures and walls lie in row-major vectors that share the index y * m_cols + x,
 * and the edge lists, computed from twips sizes, serve both painting and hit-testing. Size the
 * grid with setGridSize before filling it, since the cell, wall, column and row setters ignore
 * positions outside it. Picture changes are collected and go through requestFlush, paced by
 * m_pacer, to flushRepaints, which repaints them and tells accessibility clients the new names.
 */
#include "GrdTerrain.h"

#include "AccessibleEvents.h"

#include "GrdTerrainAccessible.h"
#include "Twips.h"

#include "ProgramWords.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace {

// The grid as designed in the execution window.
constexpr int designWidth = 6375;
constexpr int designHeight = 4455;
// Only reported, by gridLineWidth; paintEvent draws the lines one pixel wide.
constexpr int designLineWidth = 2;

const QColor lineColour(0xC0, 0xC0, 0xC0);
// Dark and thick enough to tell from a grid line at a glance, at any scale.
const QColor wallColour(0x30, 0x28, 0x20);
constexpr int wallWidth = 3; // logical pixels, centred on the edge
const QColor cursorColour(0x00, 0x66, 0xCC);

// Steps to the neighbour on each side: 0 north, 1 east, 2 south, 3 west, with y growing downwards.
// The wall bits (1 << side), the arrow keys, the spoken names and the click distances all use this
// order, so it can't be changed here alone.
constexpr int dxOf[] = {0, 1, 0, -1};
constexpr int dyOf[] = {-1, 0, 1, 0};

// Qt offers every installed factory the class names it wants an interface for; nullptr leaves the
// others to the next factory.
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
    // The leading 0 makes n sizes give n + 1 edges: {300, 300} gives 0, twips(300), twips(600). So
    // cell x always has its far edge at x + 1, and back() is valid even on an empty grid.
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
    // A static local, so the factory is installed once, by the first grid built, however many
    // follow; the comma operator only supplies a value to store.
    static const bool factoryInstalled = (QAccessible::installFactory(terrainAccessible), true);
    Q_UNUSED(factoryInstalled);

    setObjectName(QStringLiteral("GrdTerrain"));
    setAccessibleName(tr("Terrain"));
    setFixedSize(twips(designWidth), twips(designHeight));
    // Every pixel is painted on each update: no background fill needed first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // With no columns or rows yet, this still puts the leading 0 in both edge lists.
    layoutEdges();
}

// Empty is refused because paintEvent draws nothing for it. The enum value is the index into
// m_pixmaps.
void GrdTerrain::setCellPixmap(CellPicture picture, const QPixmap& pixmap)
{
    if (picture == CellPicture::Empty)
        return;
    m_pixmaps[static_cast<size_t>(picture)] = pixmap;
    update();
}

// Keeps the pictures that fit in the new size but drops every inner wall. Columns and rows that
// remain keep their sizes.
void GrdTerrain::setGridSize(int rows, int cols)
{
    rows = qMax(0, rows);
    cols = qMax(0, cols);
    if (rows == m_rows && cols == m_cols)
        return;
    std::vector<CellPicture> cells(static_cast<size_t>(rows * cols), CellPicture::Empty);
    m_walls.assign(static_cast<size_t>(rows * cols), 0);
    // Pulls the current cell back inside a smaller board, or to 0 on an empty one, without
    // emitting currentCellChanged.
    m_current = QPoint(qBound(0, m_current.x(), qMax(0, cols - 1)),
                       qBound(0, m_current.y(), qMax(0, rows - 1)));
    // Indexes depend on the column count, so cells are moved one by one: going from 3 columns to
    // 4, cell (1, 1) moves from index 4 to 5. picture() reads through the old m_cells, m_rows and
    // m_cols, which must therefore be replaced only after this loop.
    for (int y = 0; y < qMin(rows, m_rows); ++y)
        for (int x = 0; x < qMin(cols, m_cols); ++x)
            cells[static_cast<size_t>(y * cols + x)] = picture(x, y);
    m_cells = std::move(cells);
    m_changed.assign(m_cells.size(), false);
    // The pending indexes were made with the old column count and would point at other cells, or
    // past the end, in the next flush.
    m_changedCells.clear();
    // New columns and rows start at size 0 and show nothing until setColumnWidth and setRowHeight
    // give them one.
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

// A negative width counts as 0. The whole grid is repainted because every column to the right
// moves.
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

// Converted back from the pixel width, so rounding may make it differ slightly from designWidth.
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

// Stores the picture at once, so picture() is right immediately, while the repaint and the name
// event wait for the flush.
void GrdTerrain::showPicture(int x, int y, CellPicture picture)
{
    if (!contains(x, y))
        return;
    const size_t index = static_cast<size_t>(y * m_cols + x);
    CellPicture& cell = m_cells[index];
    if (cell == picture)
        return;
    cell = picture;
    // The flag keeps a cell from being listed twice between flushes: a cell changed five times is
    // repainted and told once, with its last picture.
    if (!m_changed[index]) {
        m_changed[index] = true;
        m_changedCells.push_back(int(index));
    }
    requestFlush();
}

// Adds a rectangle to the next flush without announcing a name. It need not match a cell: setWall
// passes one that covers two cells and their border.
void GrdTerrain::repaintCell(const QRect& cell)
{
    m_dirty |= cell;
    requestFlush();
}

// Flushes now if the pacer agrees, otherwise leaves the flush owed. While one is owed, further
// requests return at once and their changes simply join it.
void GrdTerrain::requestFlush()
{
    if (m_flushOwed)
        return;
    if (m_pacer.request())
        flushRepaints();
    else
        m_flushOwed = true;
}

// Unites the collected rectangles and changed cells into one bounding rectangle, so two changes in
// opposite corners repaint all that lies between.
void GrdTerrain::flushRepaints()
{
    m_flushOwed = false;
    QRect dirty = m_dirty;
    for (const int index : m_changedCells) {
        m_changed[size_t(index)] = false;
        // Reverses y * m_cols + x: with 10 columns, index 23 is x = 3, y = 2. Only cells of the
        // present grid are listed, so m_cols isn't 0 here.
        const int x = index % m_cols, y = index / m_cols;
        dirty |= cellRect(x, y);
        tellNameChanged(x, y);
    }
    m_changedCells.clear();
    update(dirty);
    m_dirty = QRect();
}

void GrdTerrain::clearCell(int x, int y)
{
    showPicture(x, y, CellPicture::Empty);
}

// An inner wall is stored twice, once in each cell it separates, and both bits are always written
// together. A wall east of (2, 3) sets bit 2 there and bit 8, west, in (3, 3).
void GrdTerrain::setWall(int x, int y, int side, bool present)
{
    side &= 3;
    const int nx = x + dxOf[side];
    const int ny = y + dyOf[side];
    // The border is always a wall, and drawn as one.
    if (!contains(x, y) || !contains(nx, ny))
        return;
    quint8& here = m_walls[static_cast<size_t>(y * m_cols + x)];
    quint8& there = m_walls[static_cast<size_t>(ny * m_cols + nx)];
    const quint8 bit = quint8(1 << side);
    const quint8 opposite = quint8(1 << ((side + 2) & 3));
    // Checking one cell is enough, as its neighbour always holds the matching bit.
    if (bool(here & bit) == present)
        return;
    here = present ? quint8(here | bit) : quint8(here & ~bit);
    there = present ? quint8(there | opposite) : quint8(there & ~opposite);
    // The wall lies on the line between the two cells and overlaps both.
    repaintCell(cellRect(x, y).adjusted(-wallWidth, -wallWidth, wallWidth, wallWidth) |
                cellRect(nx, ny).adjusted(-wallWidth, -wallWidth, wallWidth, wallWidth));
    // Told after both bits are written, so that a client asking for either name gets the new
    // walls. Unlike picture changes, this doesn't wait for the flush.
    tellNameChanged(x, y);
    tellNameChanged(nx, ny);
}

// Does nothing, not even a repaint, when there is no inner wall. The border isn't stored, so it
// stays.
void GrdTerrain::clearWalls()
{
    if (std::find_if(m_walls.begin(), m_walls.end(), [](quint8 w) { return w != 0; }) ==
        m_walls.end())
        return;
    std::fill(m_walls.begin(), m_walls.end(), quint8(0));
    update();
}

// A mask of 1 north, 2 east, 4 south, 8 west. The border is not included, and a cell outside the
// grid gives 0.
int GrdTerrain::innerWalls(int x, int y) const
{
    return contains(x, y) ? m_walls[static_cast<size_t>(y * m_cols + x)] : 0;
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

// The inside of the cell, without its grid lines: edges at 20 and 40 give pixels 21 to 39. A cell
// of zero width or height gives an empty rectangle, and one outside the grid a null one.
QRect GrdTerrain::cellRect(int x, int y) const
{
    if (!contains(x, y))
        return QRect();
    const int left = m_xEdges[static_cast<size_t>(x)] + 1;
    const int top = m_yEdges[static_cast<size_t>(y)] + 1;
    return QRect(QPoint(left, top), QPoint(m_xEdges[static_cast<size_t>(x + 1)] - 1,
                                           m_yEdges[static_cast<size_t>(y + 1)] - 1));
}

// Builds the text for a picture and a wall mask: Marque with mask 7 gives "Marque, murs au nord, à
// l'est et au sud", untranslated.
QString GrdTerrain::cellName(CellPicture picture, int innerWalls)
{
    static const QLatin1String directions[] = {Words::Nord, Words::Est, Words::Sud, Words::Ouest};
    static const char* const sides[] = {QT_TR_NOOP("au nord"), QT_TR_NOOP("à l'est"),
                                        QT_TR_NOOP("au sud"), QT_TR_NOOP("à l'ouest")};
    QString name;
    switch (picture) {
    case CellPicture::Empty:
        name = tr("vide");
        break;
    case CellPicture::Marque:
        name = tr("Marque");
        break;
    case CellPicture::Tresor:
        name = tr("Trésor");
        break;
    case CellPicture::TresorMarque:
        name = tr("Trésor, marque");
        break;
    default: {
        // Relies on the robot pictures being numbered 0 to 7 in side order, the four without a
        // mark first: 5 gives directions[1] and " sur marque".
        const int index = static_cast<int>(picture);
        name = tr("Robot ") + directions[index % 4];
        if (index >= 4)
            name += tr(" sur marque");
    }
    }
    QStringList walls;
    for (int side = 0; side < 4; ++side)
        if (innerWalls & (1 << side))
            walls << tr(sides[side]);
    if (walls.isEmpty())
        return name;
    // Once the last wall is taken off, an empty list means there was exactly one, which selects
    // the singular "mur" below.
    const QString last = walls.takeLast();
    const QString list =
        walls.isEmpty() ? last : walls.join(QStringLiteral(", ")) + tr(" et ") + last;
    return name + (walls.isEmpty() ? tr(", mur ") : tr(", murs ")) + list;
}

QString GrdTerrain::cellName(int x, int y) const
{
    return cellName(picture(x, y), innerWalls(x, y));
}

// Painted from back to front: background, grid lines, pictures, walls, goal sign, current cell.
// Walls come after pictures so that nothing covers them.
void GrdTerrain::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // Pixel art must stay sharp when the screen scales it up.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QRect dirty = event->rect();
    // Needed because WA_OpaquePaintEvent stops Qt from clearing the background; without it, old
    // pictures would remain.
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
            QSize size = pixmap.deviceIndependentSize().toSize();
            // Centred; a picture a little larger than its cell loses its edges, which are
            // blank; on the small cells of a large board it is shrunk to fit.
            constexpr int blankEdge = 4;
            // In a cell 30 pixels wide, a picture of 34 keeps its size, starts 2 pixels to the
            // left and is clipped on both sides; one of 35 is scaled down to fit.
            if (size.width() > cell.width() + blankEdge ||
                size.height() > cell.height() + blankEdge)
                size.scale(cell.size(), Qt::KeepAspectRatio);
            const QRect at(cell.left() + (cell.width() - size.width()) / 2,
                           cell.top() + (cell.height() - size.height()) / 2, size.width(),
                           size.height());
            painter.setClipRect(cell);
            painter.drawPixmap(at, pixmap);
            painter.setClipping(false);
        }
    }
    paintWalls(painter, dirty);
    if (m_goalSign)
        paintGoalSign(painter);
    if (m_currentShown)
        paintCurrentCell(painter);
}

// Repaints the old cell as well as the new one, or the former tick would stay on screen; nullopt
// removes the sign. The position may lie outside the grid, in which case nothing is drawn.
void GrdTerrain::setGoalSign(std::optional<QPoint> cell)
{
    if (cell == m_goalSign)
        return;
    if (m_goalSign && contains(m_goalSign->x(), m_goalSign->y()))
        repaintCell(cellRect(m_goalSign->x(), m_goalSign->y()));
    m_goalSign = cell;
    if (cell && contains(cell->x(), cell->y()))
        repaintCell(cellRect(cell->x(), cell->y()));
}

// Call only while m_goalSign holds a value, as paintEvent does.
void GrdTerrain::paintGoalSign(QPainter& painter) const
{
    if (!contains(m_goalSign->x(), m_goalSign->y()))
        return;
    const QRect cell = cellRect(m_goalSign->x(), m_goalSign->y());
    // A green tick in the top right corner, a third of the cell, clear of the robot.
    const int side = std::max(6, std::min(cell.width(), cell.height()) / 3);
    // In a 30 × 24 cell the side is 24 / 3 = 8, so the disc starts 9 pixels left of the cell's
    // last column and 2 below its top. The tick's points are fractions of that side.
    const QRectF box(cell.right() - side - 1, cell.top() + 2, side, side);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(QColor(0x1b, 0x7f, 0x2a));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(box);
    QPen tick(Qt::white, std::max(1.5, side / 6.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(tick);
    const QPointF tickLine[] = {box.topLeft() + QPointF(side * 0.25, side * 0.52),
                                box.topLeft() + QPointF(side * 0.43, side * 0.70),
                                box.topLeft() + QPointF(side * 0.76, side * 0.32)};
    painter.drawPolyline(tickLine, 3);
    painter.restore();
}

void GrdTerrain::paintWalls(QPainter& painter, const QRect& dirty) const
{
    const int right = m_xEdges.back();
    const int bottom = m_yEdges.back();
    // Half of 3 is 1, so a wall on edge 40 covers pixels 39 to 41. Walls also run one pixel past
    // both ends, which closes the corners where they meet.
    const int half = wallWidth / 2;
    // The border: a wall all round.
    painter.fillRect(-half, -half, wallWidth, bottom + wallWidth, wallColour);
    painter.fillRect(right - half, -half, wallWidth, bottom + wallWidth, wallColour);
    painter.fillRect(-half, -half, right + wallWidth, wallWidth, wallColour);
    painter.fillRect(-half, bottom - half, right + wallWidth, wallWidth, wallColour);
    for (int y = 0; y < m_rows; ++y) {
        for (int x = 0; x < m_cols; ++x) {
            const quint8 sides = m_walls[static_cast<size_t>(y * m_cols + x)];
            // Each inner wall once: as the east or the south side of its cell.
            if ((sides & (2 | 4)) == 0)
                continue;
            const int left = m_xEdges[static_cast<size_t>(x)];
            const int top = m_yEdges[static_cast<size_t>(y)];
            const int east = m_xEdges[static_cast<size_t>(x + 1)];
            const int south = m_yEdges[static_cast<size_t>(y + 1)];
            if (sides & 2) {
                const QRect wall(east - half, top - half, wallWidth, south - top + wallWidth);
                if (wall.intersects(dirty))
                    painter.fillRect(wall, wallColour);
            }
            if (sides & 4) {
                const QRect wall(left - half, south - half, east - left + wallWidth, wallWidth);
                if (wall.intersects(dirty))
                    painter.fillRect(wall, wallColour);
            }
        }
    }
}

void GrdTerrain::paintCurrentCell(QPainter& painter) const
{
    // Empty when the grid has no such cell or the cell has no size yet.
    const QRect cell = cellRect(m_current.x(), m_current.y());
    if (cell.isEmpty())
        return;
    // A frame inside the cell, clear of the walls; dashed when the grid lacks the focus.
    if (!hasFocus() && !m_framedUnfocused)
        return;
    QPen pen(cursorColour, 2);
    if (!hasFocus())
        pen.setStyle(Qt::DashLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(cell.adjusted(2, 2, -2, -2));
}

// Also decides whether the grid can take the focus, by Tab or click, since the keys act only while
// the current cell is shown.
void GrdTerrain::setCurrentCellShown(bool shown, bool framedUnfocused)
{
    m_framedUnfocused = framedUnfocused;
    if (shown == m_currentShown)
        return;
    m_currentShown = shown;
    setFocusPolicy(shown ? Qt::StrongFocus : Qt::NoFocus);
    update();
}

// Ignores a cell outside the grid, so arrow keys stop at the border without a check of their own.
// The signal comes last, when m_current already holds the new cell.
void GrdTerrain::setCurrentCell(QPoint cell)
{
    if (!contains(cell.x(), cell.y()) || cell == m_current)
        return;
    const QRect before = cellRect(m_current.x(), m_current.y());
    m_current = cell;
    update(before);
    update(cellRect(cell.x(), cell.y()));
    if (hasFocus())
        tellFocus();
    emit currentCellChanged(cell);
}

// Arrows move the current cell; with Shift they name one of its sides instead: Shift+Right on (2,
// 3) emits sideActivated(2, 3, 1). Keys not used here go to QWidget, which lets the parent have
// them.
void GrdTerrain::keyPressEvent(QKeyEvent* event)
{
    if (!m_currentShown || m_rows == 0 || m_cols == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    int side = -1;
    switch (event->key()) {
    case Qt::Key_Up:
        side = 0;
        break;
    case Qt::Key_Right:
        side = 1;
        break;
    case Qt::Key_Down:
        side = 2;
        break;
    case Qt::Key_Left:
        side = 3;
        break;
    case Qt::Key_Space:
        emit cellActivated(m_current.x(), m_current.y());
        return;
    case Qt::Key_R:
    case Qt::Key_T:
        // To the robot, or the chest, wherever it stands: told even when already there.
        if (const std::optional<QPoint> found = cellShowing(event->key() == Qt::Key_R)) {
            // setCurrentCell would do nothing for the cell already current, and the pupil would
            // hear no answer.
            if (*found == m_current)
                tellFocusAgain();
            else
                setCurrentCell(*found);
        }
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    if (event->modifiers() & Qt::ShiftModifier)
        emit sideActivated(m_current.x(), m_current.y(), side);
    else
        setCurrentCell(m_current + QPoint(dxOf[side], dyOf[side]));
}

// Finds the cell under the pointer and emits it with its nearest side, or -1 near the middle. Both
// edges count as inside, so a click on a shared line goes to the upper or left cell, which is met
// first.
void GrdTerrain::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    for (int y = 0; y < m_rows; ++y) {
        if (at.y() < m_yEdges[static_cast<size_t>(y)] ||
            at.y() > m_yEdges[static_cast<size_t>(y + 1)])
            continue;
        for (int x = 0; x < m_cols; ++x) {
            const int left = m_xEdges[static_cast<size_t>(x)];
            const int right = m_xEdges[static_cast<size_t>(x + 1)];
            if (at.x() < left || at.x() > right)
                continue;
            const int top = m_yEdges[static_cast<size_t>(y)];
            const int bottom = m_yEdges[static_cast<size_t>(y + 1)];
            // The nearest side, if within a quarter of the cell.
            const int distances[] = {at.y() - top, right - at.x(), bottom - at.y(), at.x() - left};
            const int reach[] = {(bottom - top) / 4, (right - left) / 4, (bottom - top) / 4,
                                 (right - left) / 4};
            int nearSide = -1;
            // In a cell from 0 to 40 both ways, a click at (37, 5) has distances 5, 3, 35, 37 and
            // a reach of 10: north and east qualify, and east wins. On a tie the lower side number
            // wins.
            for (int side = 0; side < 4; ++side)
                if (distances[side] <= reach[side] &&
                    (nearSide < 0 || distances[side] < distances[nearSide]))
                    nearSide = side;
            if (m_currentShown) {
                // The focus comes first because setCurrentCell announces the cell only when the
                // grid has it.
                setFocus(Qt::MouseFocusReason);
                setCurrentCell({x, y});
            }
            emit cellClicked(x, y, nearSide);
            return;
        }
    }
    QWidget::mousePressEvent(event);
}

void GrdTerrain::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    if (m_currentShown) {
        update(cellRect(m_current.x(), m_current.y()));
        // Qt tells of the grid's own focus after this handler: the cell's comes after it,
        // or a screen reader would end on the grid.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // The focus may have moved on before this queued call runs.
                if (hasFocus())
                    tellFocus();
            },
            Qt::QueuedConnection);
    }
}

// Searches row by row and returns the first match, or nullopt. The robot test needs its eight
// pictures to stay contiguous in the enum.
std::optional<QPoint> GrdTerrain::cellShowing(bool robot) const
{
    for (int y = 0; y < m_rows; ++y)
        for (int x = 0; x < m_cols; ++x) {
            const CellPicture p = picture(x, y);
            const bool isRobot = p >= CellPicture::RobotNord && p <= CellPicture::RobotOuestMarque;
            const bool isTresor = p == CellPicture::Tresor || p == CellPicture::TresorMarque;
            if (robot ? isRobot : isTresor)
                return QPoint(x, y);
        }
    return std::nullopt;
}

void GrdTerrain::tellFocusAgain()
{
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(this);
    if (!table || !table->tableInterface() || !AccessibleEvents::listening())
        return;
    // This deletes the interface object, so the pointer must not be used afterwards; tellFocus
    // fetches the cell again through cellAt.
    if (QAccessibleInterface* cell = table->tableInterface()->cellAt(m_current.y(), m_current.x()))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(cell));
    tellFocus();
}

void GrdTerrain::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    if (m_currentShown)
        update(cellRect(m_current.x(), m_current.y()));
}

// The cells aren't widgets, so Qt sends no focus event for them; this sends one for the current
// cell's own interface.
void GrdTerrain::tellFocus()
{
    if (!AccessibleEvents::listening())
        return;
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(this);
    if (!table || !table->tableInterface())
        return;
    // cellAt takes the row first, hence y before x, the reverse of this class's own methods.
    if (QAccessibleInterface* cell =
            table->tableInterface()->cellAt(m_current.y(), m_current.x())) {
        QAccessibleEvent event(cell, QAccessible::Focus);
        AccessibleEvents::send(event);
    }
}

// Guards the indexing throughout; false for every position on an empty grid.
bool GrdTerrain::contains(int x, int y) const
{
    return x >= 0 && y >= 0 && x < m_cols && y < m_rows;
}

// Must follow every change to the column widths or row heights, since painting and clicks read
// only the edges.
void GrdTerrain::layoutEdges()
{
    m_xEdges = edges(m_columnWidths);
    m_yEdges = edges(m_rowHeights);
}

// Call it after the cell's data has changed, as a client may ask for the name as soon as it gets
// the event.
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
