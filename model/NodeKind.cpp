#include "NodeKind.h"

#include "ProgramNode.h"

NodeKind kindOf(const ProgramNode& node)
{
    const QString& key = node.Key();
    if (key.startsWith(u'A'))
        return NodeKind::Action;
    if (key.startsWith(u'P'))
        return NodeKind::Call;
    const QString& text = node.Text();
    // A block's text starts with its word; its condition may hold anything typed, "SI x"
    // included, which must not turn a loop into a test.
    if (text.startsWith(QLatin1String("SI ")))
        return NodeKind::Si;
    if (text.startsWith(QLatin1String("TQ ")))
        return NodeKind::Tq;
    static const struct {
        const char* text;
        NodeKind kind;
    } fixed[] = {{"FIN SI", NodeKind::FinSi}, {"SINON", NodeKind::Sinon},
                 {"FIN TQ", NodeKind::FinTq}, {"FIN", NodeKind::Fin},
                 {"DEBUT", NodeKind::Debut},  {"ALORS", NodeKind::Alors}};
    for (const auto& f : fixed)
        if (text == QLatin1String(f.text))
            return f.kind;
    return NodeKind::Unknown;
}

bool isInstruction(NodeKind kind)
{
    return kind == NodeKind::Action || kind == NodeKind::Call || kind == NodeKind::Si ||
           kind == NodeKind::Tq;
}
