#include "NodeKind.h"

#include "ProgramNode.h"
#include "ProgramWords.h"

NodeKind kindOf(const ProgramNode& node)
{
    return node.kind();
}

NodeKind kindOf(const QString& key, const QString& text)
{
    if (key.startsWith(Words::KeyAction))
        return NodeKind::Action;
    if (key.startsWith(Words::KeyCall))
        return NodeKind::Call;
    // A block's text starts with its word; its condition may hold anything typed, "SI x"
    // included, which must not turn a loop into a test.
    if (text.startsWith(Words::Si))
        return NodeKind::Si;
    if (text.startsWith(Words::Tq))
        return NodeKind::Tq;
    static const struct {
        QLatin1String text;
        NodeKind kind;
    } fixed[] = {{Words::FinSi, NodeKind::FinSi}, {Words::Sinon, NodeKind::Sinon},
                 {Words::FinTq, NodeKind::FinTq}, {Words::Fin, NodeKind::Fin},
                 {Words::Debut, NodeKind::Debut}, {Words::Alors, NodeKind::Alors}};
    for (const auto& f : fixed)
        if (text == f.text)
            return f.kind;
    return NodeKind::Unknown;
}

bool isInstruction(NodeKind kind)
{
    return kind == NodeKind::Action || kind == NodeKind::Call || kind == NodeKind::Si ||
           kind == NodeKind::Tq;
}
