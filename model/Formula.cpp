#include "Formula.h"

#include "ProgramWords.h"
#include "Sensors.h"

namespace {

struct Sides {
    QStringView left;
    QStringView right;
    Formula::Join join = Formula::Join::None;
};

// " ET " is looked for first, and each side is one literal: no second split.
Sides split(QStringView text)
{
    for (const auto& [word, join] :
         {std::pair{Words::Et, Formula::Join::Et}, std::pair{Words::Ou, Formula::Join::Ou}})
        if (const qsizetype i = text.indexOf(word); i >= 0)
            return {text.left(i), text.mid(i + word.size()), join};
    return {text, {}, Formula::Join::None};
}

// The test a literal names: whatever follows its "NON ", if any.
QStringView testOf(QStringView literal, bool& negated)
{
    const qsizetype i = literal.indexOf(Words::Non);
    negated = i >= 0;
    return negated ? literal.mid(i + Words::Non.size()) : literal;
}

} // namespace

Formula Formula::of(const QString& condition)
{
    const Sides sides = split(condition);
    Formula formula;
    formula.left = literalOf(sides.left);
    if (sides.join != Join::None)
        formula.right = literalOf(sides.right);
    formula.join = sides.join;
    return formula;
}

Formula::Literal Formula::literalOf(QStringView text)
{
    Literal literal;
    literal.test = qint8(Sensors::indexOf(testOf(text, literal.negated)));
    return literal;
}

QList<QStringView> Formula::testTexts(QStringView condition)
{
    const Sides sides = split(condition);
    bool negated = false;
    QList<QStringView> tests{testOf(sides.left, negated)};
    if (sides.join != Join::None)
        tests << testOf(sides.right, negated);
    return tests;
}
