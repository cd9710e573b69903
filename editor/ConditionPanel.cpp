#include "ConditionPanel.h"

void ConditionPanel::opBoolClicked(int i, bool ticked)
{
    if (i < 0 || i > 1)
        return;
    opBool[size_t(i)] = ticked;
    if (ticked)
        opBool[size_t((i + 1) % 2)] = false;
    secondShown = ticked;
}

QString ConditionPanel::condition() const
{
    const auto term = [this](size_t i) {
        return non[i] ? QStringLiteral("NON ") + tests[i] : tests[i];
    };
    QString condition = term(0);
    if (opBool[Ou])
        condition += QStringLiteral(" OU ") + term(1);
    if (opBool[Et])
        condition += QStringLiteral(" ET ") + term(1);
    return condition;
}
