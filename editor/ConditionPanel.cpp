/*
 * Keeps two mutually exclusive operator boxes in step and joins one or two tests into a condition
 * text.
 */
#include "ConditionPanel.h"

#include "ProgramWords.h"

void ConditionPanel::opBoolClicked(int i, bool ticked)
{
    if (i < 0 || i > 1)
        return;
    opBool[size_t(i)] = ticked;
    if (ticked)
        opBool[size_t((i + 1) % 2)] = false;
    // Ticking clears the other box, so unticking one leaves none ticked.
    secondShown = ticked;
}

QString ConditionPanel::condition() const
{
    const auto term = [this](size_t i) { return non[i] ? Words::Non + tests[i] : tests[i]; };
    QString condition = term(0);
    if (opBool[Ou])
        condition += Words::Ou + term(1);
    if (opBool[Et])
        condition += Words::Et + term(1);
    return condition;
}
