#pragma once

#include <QString>

class ProgramNode;

enum class NodeKind { Action, Call, Si, Tq, FinSi, Sinon, FinTq, Fin, Debut, Alors, Unknown };

// The one place where a node's kind is told: the key's letter first ("A" action,
// "P" call), so a call keeps its kind whatever the procedure is named; then the text.
NodeKind kindOf(const ProgramNode& node);
// The same for a node not yet in a tree, as a program file describes one.
NodeKind kindOf(const QString& key, const QString& text);

// Instructions, the only nodes that the editing buttons add, move or delete.
bool isInstruction(NodeKind kind);
