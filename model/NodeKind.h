#pragma once

class ProgramNode;

enum class NodeKind { Action, Call, Si, Tq, FinSi, Sinon, FinTq, Fin, Debut, Alors, Unknown };

// The one place where a node's kind is told: the key's letter first ("A" action,
// "P" call), so a call keeps its kind whatever the procedure is named; then the text.
NodeKind kindOf(const ProgramNode& node);

// Instructions, the only nodes that the editing buttons add, move or delete.
bool isInstruction(NodeKind kind);
