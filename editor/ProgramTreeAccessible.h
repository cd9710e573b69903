#pragma once

#include <QAccessibleWidget>

class ProgramNode;
class ProgramTreeView;

// The program as a screen reader sees it, laid out as Qt's own tree views are: a table of
// one column whose cells are the rows shown, top to bottom, each named by its own node's
// text; a row has no children, its depth and block are in its description.
class ProgramTreeAccessible final : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit ProgramTreeAccessible(ProgramTreeView* view);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QRect rect() const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // The table of rows.
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int columnCount() const override { return 1; }
    int rowCount() const override;
    int selectedCellCount() const override;
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override;
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    QList<QAccessibleInterface*> selectedCells() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override;
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

    ProgramTreeView* view() const;

private:
    // The selected node's row, -1 when it has none shown.
    int selectedRow() const;
};

// The node of the row under a screen point; nullptr beside the rows.
ProgramNode* accessibleNodeAt(ProgramTreeView* view, int x, int y);
