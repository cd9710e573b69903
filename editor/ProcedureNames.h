#pragma once

#include "Procedures.h"

#include <QString>

#include <functional>

// The current name of procedure n; a null string when it has none. A call brought back by
// undo or redo takes its procedure's name from here, so a rename in between is kept.
using ProcedureNames = std::function<QString(int numero)>;

// The text a node keyed `key` gets back: a call its procedure's current name, any other
// node (or a call whose procedure has no name to give) the text it had.
inline QString currentText(const ProcedureNames& names, const QString& key, const QString& recorded)
{
    const int numero = calledProcedure(key);
    if (numero < 0 || !names)
        return recorded;
    const QString name = names(numero);
    return name.isNull() ? recorded : name;
}
