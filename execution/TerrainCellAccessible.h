/*
 * Presents a board cell to the accessibility framework as a read-only leaf of a table: it has no
 * children, no header cells and spans one row and one column. The same object serves as both the
 * general interface and the table-cell one, interface_cast() leading from the first to the second.
 * Content, place and focus are looked up through the grid when asked for.
 */
#pragma once

#include <QAccessible>
#include <QPointer>

class GrdTerrain;

// One board cell for a screen reader; its name is what the cell shows right now.
class TerrainCellAccessible final : public QAccessibleInterface,
                                    public QAccessibleTableCellInterface {
public:
    // Both indices count from 0, row first, whereas the grid's own calls take the column first.
    TerrainCellAccessible(GrdTerrain* grid, int row, int column);

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_column; }
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override;

private:
    // Becomes null by itself when the grid is destroyed, which isValid() and parent() test for.
    QPointer<GrdTerrain> m_grid;
    int m_row;
    int m_column;
};
