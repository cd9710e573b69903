#include "Procedures.h"

#include "ProgramWords.h"

int Procedures::add(ProgramTree* tree)
{
    m_trees.push_back(tree);
    return count() - 1;
}

ProgramTree* Procedures::tree(int numero) const
{
    if (numero < 0 || numero >= count())
        return nullptr;
    return m_trees[static_cast<size_t>(numero)];
}

int calledProcedure(const QString& callKey)
{
    const qsizetype bar = callKey.indexOf(Words::CallSeparator);
    if (!callKey.startsWith(Words::KeyCall) || bar < 0)
        return -1;
    bool ok = false;
    const int numero = callKey.mid(1, bar - 1).toInt(&ok);
    return ok ? numero : -1;
}
