#include "NomsActions.h"

const std::array<QString, 4>& NomsActions()
{
    static const std::array<QString, 4> names{QStringLiteral("Avancer"), QStringLiteral("A Droite"),
                                              QStringLiteral("Deposer Marque"),
                                              QStringLiteral("Enlever Marque")};
    return names;
}
