#include "ConditionSentence.h"

#include "Conditions.h"
#include "Formula.h"
#include "ProgramWords.h"
#include "Sensors.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("ConditionSentence", text);
}

bool isBlock(const QString& text)
{
    return text.startsWith(Words::Si) || text.startsWith(Words::Tq);
}

// One literal and what it was: "Devant Mur est vrai (donc NON Devant Mur est faux)", or
// for a test that names no sensor "« devant mur » n'est pas un capteur : toujours faux".
QString literalPhrase(QStringView literal, const Conditions& conditions)
{
    const QStringView test = Formula::testOf(literal);
    const bool sensor = Sensors::indexOf(test) >= 0;
    const bool atom = conditions.Atome(test.toString()) != 0;
    QString phrase = sensor
                         ? tr("%1 est %2").arg(test.toString(), ConditionSentence::truth(atom))
                         : tr("« %1 » n'est pas un capteur : toujours faux").arg(test.toString());
    if (Formula::literalOf(literal).negated)
        phrase += tr(" (donc %1 est %2)")
                      .arg(literal.toString(),
                           ConditionSentence::truth(conditions.Litteral(literal.toString()) != 0));
    return phrase;
}

// The parts that decided the value: the false ones of a false ET, the true ones of a true
// OU, both sides otherwise; none for a lone sensor read as it stands.
QString reasons(const QString& condition, const Conditions& conditions, bool value)
{
    const Formula::Parts parts = Formula::partsOf(condition);
    if (parts.join == Formula::Join::None) {
        if (const Formula::Literal lone = Formula::literalOf(parts.left);
            lone.test >= 0 && !lone.negated)
            return {};
        return literalPhrase(parts.left, conditions);
    }
    const bool deciding = parts.join == Formula::Join::Ou;
    const bool onlyDeciding = (parts.join == Formula::Join::Et) != value;
    QStringList phrases;
    for (const QStringView side : {parts.left, parts.right}) {
        const bool sideValue = conditions.Litteral(side.toString()) != 0;
        if (!onlyDeciding || sideValue == deciding)
            phrases << literalPhrase(side, conditions);
    }
    return phrases.join(tr(" et "));
}

QString ordinal(int turn)
{
    return turn == 1 ? tr("1er") : tr("%1e").arg(turn);
}

} // namespace

QString ConditionSentence::truth(bool value)
{
    return value ? tr("vrai") : tr("faux");
}

QString ConditionSentence::value(const QString& blockText, const SensorBoxes& sensors)
{
    if (!isBlock(blockText))
        return {};
    return truth(Conditions(sensors).Formule(Words::conditionOf(blockText)) != 0);
}

QString ConditionSentence::of(const QString& blockText, const SensorBoxes& sensors, int turn)
{
    if (!isBlock(blockText))
        return {};
    const Conditions conditions(sensors);
    const QString condition = Words::conditionOf(blockText);
    const bool value = conditions.Formule(condition) != 0;
    const QString why = reasons(condition, conditions, value);
    if (blockText.startsWith(Words::Si))
        return why.isEmpty() ? tr("%1 : %2.").arg(blockText, truth(value))
                             : tr("%1 : %2, car %3.").arg(blockText, truth(value), why);
    // A loop goes on while its condition holds: what is heard is what happens next, and
    // why it stops.
    const QString head = tr("%1, %2 tour").arg(blockText, ordinal(std::max(turn, 1)));
    if (value)
        return tr("%1 : vrai, %2.")
            .arg(head, turn <= 1 ? tr("on entre dans la boucle") : tr("on continue"));
    const QString after =
        turn <= 1 ? tr("on n'entre pas dans la boucle") : tr("on sort de la boucle");
    return why.isEmpty() ? tr("%1 : faux, %2.").arg(head, after)
                         : tr("%1 : faux, %2, car %3.").arg(head, after, why);
}
