#include "Formula.h"

#include "ProgramWords.h"
#include "Sensors.h"

Formula Formula::of(const QString& condition)
{
    // " ET " is looked for first, and each side is one literal: no second split.
    Formula formula;
    const QStringView text(condition);
    for (const auto& [word, join] :
         {std::pair{Words::Et, Join::Et}, std::pair{Words::Ou, Join::Ou}})
        if (const qsizetype i = text.indexOf(word); i >= 0) {
            formula.left = literalOf(text.left(i));
            formula.right = literalOf(text.mid(i + word.size()));
            formula.join = join;
            return formula;
        }
    formula.left = literalOf(text);
    return formula;
}

Formula::Literal Formula::literalOf(QStringView text)
{
    Literal literal;
    if (const qsizetype i = text.indexOf(Words::Non); i >= 0) {
        literal.negated = true;
        text = text.mid(i + Words::Non.size());
    }
    literal.test = qint8(Sensors::indexOf(text));
    return literal;
}
