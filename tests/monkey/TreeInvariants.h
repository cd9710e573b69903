#pragma once

#include "NodeKind.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <vector>

class ProgramNode;
class ProgramTree;
class Procedures;
class Workspace;

// What every procedure's tree keeps whatever the learner does: DEBUT then FIN at the top,
// instructions only where they may stand, whole SI and TQ blocks, calls that name their
// procedure; and across checks, every key keeps its kind and a key once gone never returns.
class TreeInvariants {
public:
    // Empty when every tree is sound; otherwise the first fault found.
    QString check(const Procedures& procedures, const Workspace& workspace);

private:
    struct History {
        QHash<QString, NodeKind> kinds; // every key ever seen, with its first kind
        QSet<QString> present;
        QSet<QString> gone;
    };
    struct Walk {
        const ProgramTree& tree;
        int numero;
        const Workspace& workspace;
        int procedureCount;
        History& history;
        QSet<QString> keys;
    };
    static QString checkNode(const ProgramNode* node, const ProgramNode* parent, int row,
                             Walk& walk);
    static QString checkChildren(const ProgramNode* node, Walk& walk);

    std::vector<History> m_history;
};
