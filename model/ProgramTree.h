#pragma once

#include "ProgramNode.h"

#include <QHash>
#include <QObject>

#include <memory>
#include <vector>

// A keyed, ordered tree: the only form a procedure's program takes. It starts as
// DEBUT followed by FIN. Observers hear of every change, so a view updates only that.
class ProgramTree : public QObject {
    Q_OBJECT
public:
    enum Relationship { Last = 1, Next = 2, Previous = 3, Child = 4 };

    explicit ProgramTree(QObject* parent = nullptr);
    ~ProgramTree() override;

    // A new last root.
    ProgramNode* Add(const QString& key, const QString& text);
    // A new node placed relative to the node keyed `relative`. A key already present or an
    // unknown relative is the caller's error: asserts in debug builds, returns nullptr and
    // leaves the tree unchanged otherwise.
    ProgramNode* Add(const QString& relative, Relationship relationship, const QString& key,
                     const QString& text);
    // Removes the node with that 1-based index and all its descendants.
    void Remove(int index);

    int Count() const { return static_cast<int>(m_nodes.size()); }
    // 1-based, as in Nodes.Item(i); nullptr out of range.
    ProgramNode* Item(int index) const;
    ProgramNode* find(const QString& key) const { return m_byKey.value(key); }

    ProgramNode* SelectedItem() const { return m_selected; }
    void select(ProgramNode* node);

    // Asks the views to expand the node's ancestors and scroll it into view.
    void EnsureVisible(ProgramNode* node) { emit ensureVisibleRequested(node); }

    const std::vector<ProgramNode*>& topLevel() const { return m_top.m_children; }

    // Key counters: they only grow, so every numbered key is fresh. Wide enough that
    // no learner ever wraps them.
    qint64 NbActions() const { return m_nbActions; }
    qint64 NbControles() const { return m_nbControles; }
    qint64 NbAppels() const { return m_nbAppels; }
    qint64 incrementNbActions() { return ++m_nbActions; }
    qint64 incrementNbControles() { return ++m_nbControles; }
    qint64 incrementNbAppels() { return ++m_nbAppels; }
    // Only a program file sets them back, on a tree it has just rebuilt: the values it
    // saved are at least every number its keys carry, so new keys stay fresh.
    void restoreCounters(qint64 nbActions, qint64 nbControles, qint64 nbAppels)
    {
        m_nbActions = nbActions;
        m_nbControles = nbControles;
        m_nbAppels = nbAppels;
    }

signals:
    // parent is nullptr for the top level.
    void nodeAboutToBeAdded(ProgramNode* parent, int row);
    void nodeAdded(ProgramNode* node);
    void nodeAboutToBeRemoved(ProgramNode* node);
    void nodeRemoved();
    void nodeChanged(ProgramNode* node);
    void selectionChanged(ProgramNode* current);
    void ensureVisibleRequested(ProgramNode* node);

private:
    friend class ProgramNode;
    ProgramNode* insert(ProgramNode* parent, int row, const QString& key, const QString& text);
    void changeKey(ProgramNode* node, const QString& key);
    static void renumberRows(ProgramNode* parent, int from);
    void collect(ProgramNode* node, std::vector<ProgramNode*>& out) const;

    ProgramNode m_top;
    std::vector<std::unique_ptr<ProgramNode>> m_nodes;
    QHash<QString, ProgramNode*> m_byKey;
    ProgramNode* m_selected = nullptr;
    qint64 m_nbActions = 0;
    qint64 m_nbControles = 0;
    qint64 m_nbAppels = 0;
};
