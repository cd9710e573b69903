#pragma once

#include "NodeKind.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <array>
#include <vector>

class ProgramNode;
class ProgramTree;
class Procedures;
class Workspace;

// What every procedure's tree keeps whatever the learner does: DEBUT then FIN at the top,
// instructions only where they may stand, whole SI and TQ blocks, calls that name their
// procedure; and across checks, every key keeps its kind, key counters never go back and
// no key bears a number its counter has not given, and a key once gone never returns but
// through an undo or a redo, with the kind and text it had. A new or opened workspace
// starts a history of its own.
class TreeInvariants {
public:
    // What the action just taken may have done besides editing.
    enum class Allowance {
        Edit,
        // An undo or a redo: a key that had gone may come back.
        History,
        // A new or opened workspace, or an attempt at one: what came before is forgotten.
        Replacement,
    };

    // Empty when every tree is sound; otherwise the first fault found.
    QString check(const Procedures& procedures, const Workspace& workspace,
                  Allowance allowance = Allowance::Edit);

private:
    struct History {
        QHash<QString, NodeKind> kinds;  // every key ever seen, with its first kind
        QHash<QString, QString> present; // with their texts
        QHash<QString, QString> gone;    // with the text each had when it went
        std::array<qint64, 3> counters{};
    };
    struct Walk {
        const ProgramTree& tree;
        int numero;
        const Workspace& workspace;
        int procedureCount;
        History& history;
        Allowance allowance;
        QHash<QString, QString> keys;
    };
    static QString checkNode(const ProgramNode* node, const ProgramNode* parent, int row,
                             Walk& walk);
    static QString checkChildren(const ProgramNode* node, Walk& walk);
    static QString checkKeyNumber(const ProgramNode* node, NodeKind kind, const Walk& walk);

    std::vector<History> m_history;
};
