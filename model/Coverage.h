#pragma once

#include <QHash>
#include <QString>

#include <functional>

class ProgramNode;
class Procedures;
class VisitCounts;

// What ran of a program over the boards of its last run, trial or check: for each node,
// on how many boards and how many times. A node inside a procedure counts the visits of
// all its calls. Keyed by the trees' own nodes: whoever edits a tree clears it first.
class Coverage {
public:
    struct Count {
        int boards = 0;
        int visits = 0;
    };

    void clear();
    bool isEmpty() const { return m_boards == 0; }
    // One more board, with the visits its run made.
    void addBoard(const VisitCounts& visits);
    int boards() const { return m_boards; }
    Count of(const ProgramNode* node) const { return m_counts.value(node); }

    // Never ran on any board: an instruction or an end never visited; an ALORS or a SINON
    // whose branch was never entered. DEBUT and an empty branch never count.
    bool neverRan(const ProgramNode* node) const;
    // A row's tooltip: "exécuté sur 7 plateaux sur 10, 154 fois"; empty for a node that
    // never ran or that the walk passes through.
    QString tooltip(const ProgramNode* node) const;
    // "Jamais exécutés : 2 instructions (SINON de « SI Devant Tresor »)", each part the
    // largest piece that never ran; empty when every instruction ran. nameOf: a
    // procedure's name.
    QString neverRunLine(const Procedures& procedures,
                         const std::function<QString(int numero)>& nameOf) const;

private:
    int m_boards = 0;
    QHash<const ProgramNode*, Count> m_counts;
};
