/*
 * Describes one board cell to a screen reader by asking the grid again at each call, so it holds
 * no copy that could go stale. Only the position and a guarded pointer are kept.
 */
#include "TerrainCellAccessible.h"

#include "GrdTerrain.h"
#include "ScreenPixels.h"

#include <QCoreApplication>

TerrainCellAccessible::TerrainCellAccessible(GrdTerrain* grid, int row, int column)
    : m_grid(grid), m_row(row), m_column(column)
{
}

bool TerrainCellAccessible::isValid() const
{
    // The pointer turns null when the grid is destroyed, and a board that shrinks leaves the cell
    // outside: with 5 rows, row 5 is already invalid.
    return m_grid && m_row < m_grid->rows() && m_column < m_grid->cols();
}

QAccessibleInterface* TerrainCellAccessible::parent() const
{
    return m_grid ? QAccessible::queryAccessibleInterface(m_grid.data()) : nullptr;
}

QString TerrainCellAccessible::text(QAccessible::Text t) const
{
    if (!isValid())
        return QString();
    if (t == QAccessible::Name)
        return m_grid->cellName(m_column, m_row);
    if (t == QAccessible::Description)
        return QCoreApplication::translate("TerrainCellAccessible", "ligne %1, colonne %2")
            .arg(m_row + 1)
            .arg(m_column + 1);
    return QString();
}

QRect TerrainCellAccessible::rect() const
{
    if (!isValid())
        return QRect();
    const QRect local = m_grid->cellRect(m_column, m_row);
    return ScreenPixels::rectOf(m_grid, local);
}

QAccessible::State TerrainCellAccessible::state() const
{
    QAccessible::State state;
    state.readOnly = true;
    // Returns before the grid is used below, since it may be gone.
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    if (m_grid->currentCellShown()) {
        state.focusable = true;
        state.focused = m_grid->hasFocus() && m_grid->currentCell() == QPoint(m_column, m_row);
    }
    return state;
}
