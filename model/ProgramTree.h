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
    // A new node at that row of `parent` (nullptr: the top level): the place is already
    // known, so nothing is looked up by key. Row past the end: the last row. A key already
    // present is the caller's error, as for Add.
    ProgramNode* insertAt(ProgramNode* parent, int row, const QString& key, const QString& text);

    // Nodes written down in display order, each with its depth below the level they are
    // placed at: depth 0 for the nodes placed side by side, 1 for their children, and so on.
    struct Entry {
        QString key;
        QString text;
        int depth;
    };
    // Places the nodes at that row of `parent` in one change, however many there are: the
    // first is at `row`, each later one at depth 0 after it. Returns the first; nullptr and
    // the tree unchanged when the list is empty or ill-formed (a depth deeper than one below
    // the node before, a key present or repeated), which is the caller's error.
    ProgramNode* insertAt(ProgramNode* parent, int row, const std::vector<Entry>& nodes);

    // Removes the node with that 1-based index and all its descendants.
    void Remove(int index);
    // Removes everything inside `node` in one change, however large.
    void removeChildren(ProgramNode* node);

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
    // `node` and the count - 1 siblings after it, with everything inside them, are new:
    // a whole block comes back as one change.
    void nodeAdded(ProgramNode* node, int count);
    // `node` and the count - 1 siblings after it are about to go, with everything in them.
    void nodeAboutToBeRemoved(ProgramNode* node, int count);
    void nodeRemoved();
    void nodeChanged(ProgramNode* node);
    void selectionChanged(ProgramNode* current);
    void ensureVisibleRequested(ProgramNode* node);

private:
    friend class ProgramNode;
    ProgramNode* insert(ProgramNode* parent, int row, const QString& key, const QString& text);
    // Removes `count` siblings from that row of `parent`, with all their descendants.
    void removeRows(ProgramNode* parent, int row, int count);
    bool wellFormed(const std::vector<Entry>& nodes) const;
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
