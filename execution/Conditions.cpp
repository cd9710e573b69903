/*
 * Evaluates a condition to -1 or 0: Formula cuts up the text, each literal reads its sensor's box,
 * and a join combines both values bitwise.
 */
#include "Conditions.h"

#include "SensorBoxes.h"
#include "Sensors.h"

static_assert(Sensors::count <= 127, "a formula's literal holds a sensor's row in a qint8");

qint16 Conditions::Formule(const QString& test) const
{
    return Formule(Formula::of(test));
}

qint16 Conditions::Formule(const Formula& formula) const
{
    // Both sides are always evaluated.
    const qint16 left = value(formula.left);
    switch (formula.join) {
    case Formula::Join::None:
        return left;
    case Formula::Join::Et:
        return static_cast<qint16>(left & value(formula.right));
    case Formula::Join::Ou:
        return static_cast<qint16>(left | value(formula.right));
    }
    return left;
}

qint16 Conditions::Litteral(const QString& test) const
{
    return value(Formula::literalOf(test));
}

qint16 Conditions::value(Formula::Literal literal) const
{
    // A negative row, a test naming no sensor, gives 0 without reading the boxes, so its negation
    // is true.
    const qint16 atom = literal.test >= 0 && m_boxes.value(literal.test) != 0 ? -1 : 0;
    // ~0 is -1 and ~-1 is 0; with 1 as true, ~1 would be -2, still nonzero.
    return literal.negated ? static_cast<qint16>(~atom) : atom;
}

qint16 Conditions::Atome(const QString& test) const
{
    const int sensor = Sensors::indexOf(test);
    return sensor >= 0 ? value(Formula::Literal{qint8(sensor), false}) : 0;
}
