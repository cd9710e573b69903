#pragma once

#include <QTreeView>

class ProgramNode;
class ProgramTree;
class ProgramTreeModel;

// The tree view of a program: lines and expand buttons, read-only items, the selection
// kept in step with the tree's both ways and kept highlighted when another control has
// the focus, and the tree's "make visible" requests obeyed.
class ProgramTreeView : public QTreeView {
    Q_OBJECT
public:
    explicit ProgramTreeView(QWidget* parent = nullptr);

    // Shows that tree; the view never owns it.
    void setTree(ProgramTree* tree);
    ProgramTreeModel* programModel() const { return m_model; }

    void ensureNodeVisible(ProgramNode* node);
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    // The selection is where the next button acts: a click beside the items or a
    // Ctrl+click never leaves the program without one.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;
    // Draws the classic dotted lines and +/- boxes whatever the style does.
    void drawBranches(QPainter* painter, const QRect& rect,
                      const QModelIndex& index) const override;

private:
    void showSelection(ProgramNode* node);
    void takeSelection();
    void revealCurrent();

    ProgramTreeModel* m_model = nullptr;
    bool m_syncing = false;
    bool m_revealPending = false;
    // The viewport area being painted, for drawBranches.
    QRect m_paintRect;
};
