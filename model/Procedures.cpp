/*
 * Keeps the procedures in a vector whose positions are their numbers, and reads such a number back
 * out of a call key.
 */
#include "Procedures.h"

#include "ProgramWords.h"

int Procedures::add(ProgramTree* tree, QObject* window)
{
    m_entries.push_back({tree, window});
    return count() - 1;
}

ProgramTree* Procedures::tree(int numero) const
{
    if (numero < 0 || numero >= count())
        return nullptr;
    return m_entries[static_cast<size_t>(numero)].tree;
}

QObject* Procedures::window(int numero) const
{
    if (numero < 0 || numero >= count())
        return nullptr;
    return m_entries[static_cast<size_t>(numero)].window;
}

void Procedures::truncate(int count)
{
    // A larger count is ignored, since resize would then append entries without a tree.
    if (count >= 0 && count < this->count())
        m_entries.resize(static_cast<size_t>(count));
}

int calledProcedure(const QString& callKey)
{
    const qsizetype bar = callKey.indexOf(Words::CallSeparator);
    if (!callKey.startsWith(Words::KeyCall) || bar < 0)
        return -1;
    bool ok = false;
    // "P12|3" has its bar at 3, so two characters from 1 on give 12; "P|3" leaves no digits and
    // yields -1.
    const int numero = callKey.mid(1, bar - 1).toInt(&ok);
    return ok ? numero : -1;
}
