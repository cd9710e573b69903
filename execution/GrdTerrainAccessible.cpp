/*
 * Presents the board to assistive tools as a Qt table whose children are its cells. Each way to a
 * cell, by index, screen point or focus, ends in cellAt, which checks the bounds and makes the
 * cell's interface on first use. Sizes and focus are read from the widget at every call; m_cells
 * holds registered ids, not pointers.
 */
#include "GrdTerrainAccessible.h"

#include "GrdTerrain.h"
#include "ScreenPixels.h"
#include "TerrainCellAccessible.h"

GrdTerrainAccessible::GrdTerrainAccessible(GrdTerrain* grid)
    : QAccessibleWidget(grid, QAccessible::Table)
{
}

GrdTerrainAccessible::~GrdTerrainAccessible()
{
    // cellAt registered these cells with Qt's cache, so they are deleted through it, by id.
    for (QAccessible::Id id : std::as_const(m_cells))
        QAccessible::deleteAccessibleInterface(id);
}

void* GrdTerrainAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // Cast before the conversion to void*: with two bases, the table part need not sit at the
    // object's own address.
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

int GrdTerrainAccessible::childCount() const
{
    return rowCount() * columnCount();
}

QAccessibleInterface* GrdTerrainAccessible::child(int index) const
{
    const int columns = columnCount();
    // Guards the division too: without columns childCount() is 0 and every index is refused. With
    // 5 columns, index 7 is row 1, column 2.
    if (index < 0 || index >= childCount())
        return nullptr;
    return cellAt(index / columns, index % columns);
}

int GrdTerrainAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    auto* cell = dynamic_cast<const TerrainCellAccessible*>(child);
    // A cell made before the board shrank may lie outside it now, and then has no index.
    if (!cell || cell->table() != this || cell->rowIndex() >= rowCount() ||
        cell->columnIndex() >= columnCount())
        return -1;
    return cell->rowIndex() * columnCount() + cell->columnIndex();
}

QRect GrdTerrainAccessible::rect() const
{
    return ScreenPixels::rectOf(grid(), grid()->rect());
}

QAccessibleInterface* GrdTerrainAccessible::childAt(int x, int y) const
{
    GrdTerrain* terrain = grid();
    const QPoint local = ScreenPixels::pointIn(terrain, QPoint(x, y));
    // cellRect leaves out the grid lines, so a point on one belongs to no cell.
    for (int row = 0; row < rowCount(); ++row)
        for (int column = 0; column < columnCount(); ++column)
            if (terrain->cellRect(column, row).contains(local))
                return cellAt(row, column);
    return nullptr;
}

QAccessibleInterface* GrdTerrainAccessible::focusChild() const
{
    GrdTerrain* terrain = grid();
    if (!terrain->currentCellShown() || !terrain->hasFocus())
        return nullptr;
    return cellAt(terrain->currentCell().y(), terrain->currentCell().x());
}

QAccessibleInterface* GrdTerrainAccessible::cellAt(int row, int column) const
{
    if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return nullptr;
    const QPair<int, int> key(row, column);
    auto found = m_cells.constFind(key);
    // A cell told again as newly focused was given a new identity: its old one is gone.
    if (found != m_cells.constEnd())
        if (QAccessibleInterface* cell = QAccessible::accessibleInterface(*found))
            return cell;
    auto* cell = new TerrainCellAccessible(grid(), row, column);
    m_cells.insert(key, QAccessible::registerAccessibleInterface(cell));
    return cell;
}

int GrdTerrainAccessible::columnCount() const
{
    return grid()->cols();
}

int GrdTerrainAccessible::rowCount() const
{
    return grid()->rows();
}

GrdTerrain* GrdTerrainAccessible::grid() const
{
    return static_cast<GrdTerrain*>(widget());
}
