#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>

#include <vector>

class ProgramNode;
class ProgramTree;

// The rows a program's view shows, top to bottom: every node whose enclosing blocks are all
// open, with its depth. Blocks are open unless closed here. It follows the tree's signals and
// touches only the rows a change concerns, so that a click costs about the same in a program
// of 50,000 nodes, or nested 1,000 deep, as in a short one.
class ProgramTreeRows : public QObject {
    Q_OBJECT
public:
    explicit ProgramTreeRows(ProgramTree& tree, QObject* parent = nullptr);

    int count() const { return int(m_rows.size()); }
    // nullptr, and -1, out of range.
    ProgramNode* nodeAt(int row) const;
    int depthAt(int row) const;
    // -1 for nullptr and for a node inside a closed block.
    int rowOf(const ProgramNode* node) const;
    // The deepest row shown.
    int maxDepth() const { return int(m_depthCounts.size()) - 1; }

    // True for a block that holds something and is not closed.
    bool isExpanded(const ProgramNode* node) const;
    // Only a node that holds something can be closed.
    void setExpanded(ProgramNode* node, bool expanded);
    void expandAll();
    void collapseAll();
    // Opens every block around the node.
    void reveal(const ProgramNode* node);
    bool isHidden(const ProgramNode* node) const;

signals:
    void rowsInserted(int first, int count);
    void rowsRemoved(int first, int count);
    // Its text, or its +/- box, changed.
    void rowChanged(int row);
    // Every row may have changed.
    void reset();

private:
    struct Row {
        ProgramNode* node;
        int depth;
    };

    void added(ProgramNode* first, int count);
    void aboutToRemove(ProgramNode* first, int count);
    void removed();
    void changed(ProgramNode* node);
    void rebuild();
    // The rows of `first` and its later siblings, with their shown descendants, at `depth`.
    void collectShown(ProgramNode* first, int depth, std::vector<Row>& out) const;
    void insertRows(int at, const std::vector<Row>& rows);
    void removeRows(int at, int count);
    // The rows of the node's descendants, which follow its own.
    int subtreeEnd(int row) const;
    void emitRowChanged(const ProgramNode* node);

    QPointer<ProgramTree> m_tree;
    std::vector<Row> m_rows;
    QSet<const ProgramNode*> m_closed;
    // How many rows sit at each depth, so the deepest is known without a walk.
    std::vector<int> m_depthCounts;
    // Edits happen near the last row looked up: searches start there.
    mutable int m_hint = 0;
    // A parent losing its last child redraws its box once the removal is done.
    const ProgramNode* m_parentOfRemoved = nullptr;
};
