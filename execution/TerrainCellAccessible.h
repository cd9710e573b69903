#pragma once

#include "TableCellAccessible.h"

#include <QPointer>

class GrdTerrain;

// One board cell for a screen reader; its name is what the cell shows right now.
class TerrainCellAccessible final : public TableCellAccessible {
public:
    // Both indices count from 0, row first, whereas the grid's own calls take the column first.
    TerrainCellAccessible(GrdTerrain* grid, int row, int column);

    bool isValid() const override;
    QAccessibleInterface* parent() const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override;

    bool isSelected() const override { return false; }
    int columnIndex() const override { return m_column; }
    int rowIndex() const override { return m_row; }

private:
    // Becomes null by itself when the grid is destroyed, which isValid() and parent() test for.
    QPointer<GrdTerrain> m_grid;
    int m_row;
    int m_column;
};
