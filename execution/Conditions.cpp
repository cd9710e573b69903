/*
 * Formula cuts a condition's text into literals, and value() turns each into a mask by reading its
 * box, so text and ready-cut formulas give the same answer.
 */
#include "Conditions.h"

#include "ProgramWords.h"
#include "SensorBoxes.h"

namespace {

// The box of each test, in the order of Words::tests, which a formula's literals index.
constexpr Sensor sensors[] = {Sensor::DevantMarque, Sensor::SurMarque, Sensor::DevantTresor,
                              Sensor::DevantMur};
// A test added to Words::tests without its sensor stops the build here, before value() could index
// past the array.
static_assert(std::size(sensors) == Words::tests.size());

} // namespace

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
    // A negative index reads no box and counts as false, so its negation is true.
    const qint16 atom =
        literal.test >= 0 && m_boxes.value(sensors[size_t(literal.test)]) != 0 ? -1 : 0;
    // ~ keeps to the two truth values: ~0 is -1 and ~-1 is 0, where ! would give 1.
    return literal.negated ? static_cast<qint16>(~atom) : atom;
}

qint16 Conditions::Atome(const QString& test) const
{
    for (size_t t = 0; t < Words::tests.size(); ++t)
        if (test == Words::tests[t])
            return value(Formula::Literal{qint8(t), false});
    return 0;
}
