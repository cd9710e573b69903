#pragma once

// Writes a program for a test as indented text instead of a chain of Add calls.

#include "NomsActions.h"
#include "ProgramTree.h"
#include "ProgramWords.h"

#include <QStringList>
#include <QtTest>

// Builds DEBUT's descendants from lines indented two spaces a level. "[key] text" gives
// a node its key; otherwise an action text gets an "A" key, a text starting with "FIN"
// an "E" key, and any other text a "D" key.
inline void build(ProgramTree& tree, const QStringList& lines)
{
    QStringList parents{QString(Words::KeyBlock)}; // the key of the parent at each depth
    int n = 0;
    for (const QString& line : lines) {
        int depth = 0;
        while (line.mid(2 * depth, 2) == "  ")
            ++depth;
        QString text = line.mid(2 * depth);
        QString key;
        if (text.startsWith('[')) {
            const qsizetype end = text.indexOf(']');
            key = text.mid(1, end - 1);
            text = text.mid(end + 2);
        } else {
            const std::optional<Words::Action> action = Words::actionOf(text);
            const QChar letter = action                        ? Words::KeyAction
                                 : text.startsWith(Words::Fin) ? Words::KeyEnd
                                                               : Words::KeyBlock;
            key = letter + QString::number(++n);
            // As the editor does: an action shares its text with NomsActions().
            if (action)
                text = NomsActions()[size_t(*action)];
        }
        QVERIFY(tree.Add(parents[depth], ProgramTree::Child, key, text));
        parents.resize(depth + 1);
        parents << key;
    }
}
