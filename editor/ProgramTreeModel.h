#pragma once

#include "FramePacer.h"
#include "ProgramTree.h"

#include <QAbstractItemModel>
#include <QPointer>

class ProgramNode;

// A ProgramTree as an item model, one column. It follows the tree's own signals, so
// each change reaches the views as that change alone. Items are read-only; the node
// being run is shown bold on a coloured background.
class ProgramTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit ProgramTreeModel(ProgramTree* tree, QObject* parent = nullptr);

    ProgramTree* tree() const { return m_tree; }
    QModelIndex indexOf(const ProgramNode* node) const;
    ProgramNode* nodeAt(const QModelIndex& index) const
    {
        return index.isValid() ? static_cast<ProgramNode*>(index.internalPointer()) : nullptr;
    }

    // nullptr clears the mark.
    void setRunningNode(ProgramNode* node);
    ProgramNode* runningNode() const { return m_running; }
    // True between a removal's announcement and its end, when the selection model
    // reports rows going rather than a learner's choice.
    bool removing() const { return m_removing; }

    QModelIndex index(int row, int column,
                      const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // The running mark was drawn on this node (at most once a frame).
    void runningNodeShown(ProgramNode* node);

private:
    void aboutToAdd(ProgramNode* parent, int row);
    void aboutToRemove(ProgramNode* node);
    void changed(ProgramNode* node);
    void treeDestroyed();

    QPointer<ProgramTree> m_tree;
    ProgramNode* m_running = nullptr;
    // The mark moves at every visit of a run, hundreds of thousands of times a second at
    // full speed: its rows are redrawn at most once a frame, the last shown node kept here.
    void showRunningNode();
    ProgramNode* m_shown = nullptr;
    FramePacer m_pacer{[this] { showRunningNode(); }};
    bool m_removing = false;
};
