#pragma once

#include "ProgramTree.h"

#include <QStringList>

// A tree written out as text: "DEBUT(Avancer,SI x(ALORS,SINON,FIN SI)),FIN".
inline QString treeText(const std::vector<ProgramNode*>& nodes)
{
    QStringList parts;
    for (const ProgramNode* n : nodes) {
        QString part = n->Text();
        if (n->Children() > 0) {
            std::vector<ProgramNode*> children;
            for (ProgramNode* c = n->Child(); c; c = c->Next())
                children.push_back(c);
            part += QLatin1Char('(') + treeText(children) + QLatin1Char(')');
        }
        parts << part;
    }
    return parts.join(QLatin1Char(','));
}

inline QString treeText(const ProgramTree& tree)
{
    return treeText(tree.topLevel());
}

// Where a node sits: its parent's text (or "top") and its row.
inline QString placeOf(const ProgramNode* node)
{
    if (!node)
        return QStringLiteral("refused");
    return (node->Parent() ? node->Parent()->Text() : QStringLiteral("top")) + QLatin1Char('/') +
           QString::number(node->row());
}
