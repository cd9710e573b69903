/*
 * Turns a condition's text into sensor rows, negation flags and a join: the text is cut at its
 * joining word, then each piece is looked up in the sensor table.
 */
#include "Formula.h"

#include "ProgramWords.h"
#include "Sensors.h"

Formula::Parts Formula::partsOf(QStringView condition)
{
    // " ET " is looked for first, and each side is one literal: no second split.
    for (const auto& [word, join] :
         {std::pair{Words::Et, Join::Et}, std::pair{Words::Ou, Join::Ou}})
        if (const qsizetype i = condition.indexOf(word); i >= 0)
            return {condition.left(i), condition.mid(i + word.size()), join};
    return {condition, {}, Join::None};
}

Formula Formula::of(const QString& condition)
{
    // The parts are views into `condition`, valid only while it lives; the Formula keeps none of
    // them.
    const Parts parts = partsOf(condition);
    Formula formula;
    formula.left = literalOf(parts.left);
    formula.join = parts.join;
    if (parts.join != Join::None)
        formula.right = literalOf(parts.right);
    return formula;
}

QStringView Formula::testOf(QStringView literal)
{
    const qsizetype i = literal.indexOf(Words::Non);
    return i >= 0 ? literal.mid(i + Words::Non.size()) : literal;
}

Formula::Literal Formula::literalOf(QStringView text)
{
    Literal literal;
    literal.negated = text.indexOf(Words::Non) >= 0;
    // "NON Devant Mur" gives row 3, negated; text that matches no row gives -1.
    literal.test = qint8(Sensors::indexOf(testOf(text)));
    return literal;
}
