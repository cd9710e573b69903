#pragma once

#include <QAccessibleWidget>
#include <QHash>
#include <QPair>

class GrdTerrain;

// The board as a screen reader sees it: a table of Rows x Cols cells, each named by
// what it shows. Cells are made on demand and kept for as long as the table lives.
class GrdTerrainAccessible final : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit GrdTerrainAccessible(GrdTerrain* grid);
    ~GrdTerrainAccessible() override;

    void* interface_cast(QAccessible::InterfaceType type) override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QRect rect() const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    // The current cell, when the grid has one and the focus.
    QAccessibleInterface* focusChild() const override;

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int) const override { return QString(); }
    QString rowDescription(int) const override { return QString(); }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // Cells read the grid live, so a new board size needs nothing from here.
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

    GrdTerrain* grid() const;

private:
    mutable QHash<QPair<int, int>, QAccessible::Id> m_cells; // (row, column)
};
