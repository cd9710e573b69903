/*
 * Turns a set of allowed tools into one French sentence for the pupil. The words go into one list
 * in a fixed order: actions, then blocks, procedures and condition words, then the sensors as a
 * single last item. inWords joins that list, and also the sensors' own words inside their item.
 * Full permission and an empty list each get a sentence of their own.
 */
#include "AllowedToolsText.h"

#include "ProgramWords.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("AllowedToolsText", text);
}

// "a", "a et b", "a, b et c".
QString inWords(const QStringList& items)
{
    // An empty list gives an empty text, since value(0) does not fail out of range; a single item
    // comes back without "et".
    if (items.size() < 2)
        return items.value(0);
    return items.mid(0, items.size() - 1).join(QStringLiteral(", ")) + tr(" et ") + items.last();
}

} // namespace

QString AllowedToolsText::sentence(const AllowedTools& tools)
{
    if (tools.allowsEverything())
        return tr("Tu peux utiliser toutes les instructions, les procédures et les capteurs.");
    QStringList items;
    for (size_t i = 0; i < tools.actions.size(); ++i)
        if (tools.actions[i])
            items << QString(Words::actions[i]);
    // The blocks and the condition words as their buttons and boxes read.
    const struct {
        bool allowed;
        QString word;
    } others[] = {{tools.si, QStringLiteral("SI")},         {tools.tq, QStringLiteral("TQ")},
                  {tools.procedures, tr("les procédures")}, {tools.non, Words::Non.trimmed()},
                  {tools.et, Words::Et.trimmed()},          {tools.ou, Words::Ou.trimmed()}};
    for (const auto& other : others)
        if (other.allowed)
            items << other.word;
    // Sensors count only where a condition can be built.
    QStringList sensors;
    for (size_t i = 0; i < Sensors::table.size(); ++i)
        if (tools.sensors[i])
            sensors << QString(Sensors::table[i].word);
    // With SI and TQ both off, sensors are left out, so a set allowing nothing but sensors ends in
    // the "ne peux rien utiliser" sentence.
    if ((tools.si || tools.tq) && !sensors.isEmpty()) {
        if (sensors.size() == Sensors::count)
            items << tr("les capteurs");
        else
            items << (sensors.size() == 1 ? tr("le capteur ") : tr("les capteurs ")) +
                         inWords(sensors);
    }
    if (items.isEmpty())
        return tr("Tu ne peux rien utiliser dans cet exercice.");
    return tr("Tu peux utiliser : %1.").arg(inWords(items));
}
