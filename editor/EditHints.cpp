/*
 * Turns a refused edit, or a condition with an unknown test, into one French sentence for the
 * pupil. A refusal picks its sentence in a switch, and some sentences quote the selected node. A
 * condition is split at one operator at most, each part loses its NON, and the rest is looked up
 * among the sensors; the first part that fails decides the hint. An empty string means there is
 * nothing to say.
 */
#include "EditHints.h"

#include "ProgramWords.h"
#include "Sensors.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

QString quoted(const QString& text)
{
    return QStringLiteral("« %1 »").arg(text);
}

// A test as the interpreter reads it: whatever stands before "NON " goes.
QString atomOf(const QString& literal)
{
    // The first NON decides: "xNON y" gives "y", and "NON NON y" gives "NON y", which is then
    // looked up as it stands. Without a NON the whole text is the test, spaces included.
    const qsizetype i = literal.indexOf(Words::Non);
    return i >= 0 ? literal.mid(i + Words::Non.size()) : literal;
}

bool isSensor(const QString& test)
{
    return Sensors::indexOf(test) >= 0;
}

} // namespace

QString EditHints::sentence(Refusal refusal, const QString& nodeText)
{
    // Quoted once for the cases that name the node; the others, such as NoSelection, ignore it.
    const QString node = quoted(nodeText);
    switch (refusal) {
    case Refusal::None:
        return QString();
    case Refusal::NoSelection:
        return QCoreApplication::translate(
            "EditHints", "Aucune ligne n'est choisie : cliquez d'abord sur une ligne du "
                         "programme.");
    case Refusal::Running:
        return QCoreApplication::translate(
            "EditHints", "Le programme est en train de tourner : appuyez sur « Stop » "
                         "avant de le changer.");
    case Refusal::NothingBefore:
        // The node goes in after translate(), because the lookup needs the fixed source text with
        // %1 still in it; a text already filled in would match no translation.
        return QCoreApplication::translate(
                   "EditHints", "Rien ne peut venir avant %1 : prenez « Ajouter en fin », ou "
                                "choisissez une ligne plus bas.")
            .arg(node);
    case Refusal::NothingAfter:
        // The comparison takes the raw nodeText, since node already carries its quotation marks.
        // FIN gets its own sentence because the general one speaks of a line that closes its
        // block, while FIN ends the program.
        if (nodeText == Words::Fin)
            return QCoreApplication::translate(
                "EditHints", "Rien ne peut venir après « FIN », où le programme s'arrête : "
                             "prenez « Insérer avant », ou choisissez « DEBUT ».");
        return QCoreApplication::translate(
                   "EditHints", "Rien ne peut s'ajouter sur %1, qui ferme son bloc : prenez "
                                "« Insérer avant », ou choisissez une autre ligne.")
            .arg(node);
    case Refusal::NoPlace:
        return QCoreApplication::translate(
            "EditHints", "Ici rien ne peut s'ajouter : choisissez une autre ligne du "
                         "programme.");
    case Refusal::ReplaceNeedsInstruction:
        return QCoreApplication::translate(
                   "EditHints", "« Remplacer » ne change qu'une action ou un appel, pas %1 : "
                                "choisissez-en un, ou prenez « Ajouter en fin ».")
            .arg(node);
    case Refusal::ReplaceBlockWithAction:
        return QCoreApplication::translate(
            "EditHints", "Un bloc ne devient pas une action : pour changer sa condition, "
                         "appuyez sur « Si » ou « TQ », ou prenez « Ajouter en fin ».");
    case Refusal::SameInstruction:
        return QCoreApplication::translate(
                   "EditHints", "« Remplacer » est encore choisi et cette ligne est déjà %1 : "
                                "pour ajouter une ligne, prenez « Ajouter en fin ».")
            .arg(node);
    case Refusal::ReplaceNeedsBlock:
        return QCoreApplication::translate(
            "EditHints", "Avec « Remplacer », « Si » et « TQ » ne changent que la "
                         "condition d'un bloc SI ou TQ : choisissez-en un, ou prenez "
                         "« Ajouter en fin ».");
    case Refusal::SameCondition:
        return QCoreApplication::translate(
            "EditHints", "« Remplacer » est encore choisi et ce bloc a déjà cette "
                         "condition : changez le test, ou prenez « Ajouter en fin ».");
    case Refusal::TooDeep:
        return QCoreApplication::translate(
            "EditHints", "Il y a déjà trop de blocs les uns dans les autres ici : placez "
                         "ce bloc moins profond.");
    case Refusal::NoKeyLeft:
        return QCoreApplication::translate(
            "EditHints", "Ce programme a déjà donné tous les numéros que ce bouton peut "
                         "donner : ce bouton n'y ajoute plus rien.");
    case Refusal::RemoveFixed:
        return QCoreApplication::translate(
                   "EditHints", "%1 fait partie de son bloc et ne s'enlève pas seul : choisissez "
                                "la ligne « SI … » ou « TQ … » pour enlever tout le bloc.")
            .arg(node);
    case Refusal::RemoveFrame:
        return QCoreApplication::translate("EditHints",
                                           "« DEBUT » et « FIN » restent toujours : choisissez "
                                           "l'instruction ou le bloc à enlever.");
    case Refusal::RemoveCall:
        return QCoreApplication::translate("EditHints",
                                           "Un appel de procédure ne s'enlève pas : choisissez "
                                           "« Remplacer », puis une action, pour le changer.");
    }
    // The switch has no default, so a compiler can warn when a new Refusal lacks a case; a value
    // outside the enumeration ends here with no hint.
    return QString();
}

QStringList EditHints::unknownTests(const QString& condition)
{
    // " ET " first, then " OU ", and one split only, as the interpreter does.
    QStringList literals{condition};
    // The order matters for mixed text: "a OU b ET c" is cut at ET into "a OU b" and "c", and the
    // break keeps OU from being tried, so "a OU b" is looked up as a single test.
    for (QLatin1String op : {Words::Et, Words::Ou}) {
        if (const qsizetype i = condition.indexOf(op); i >= 0) {
            literals = QStringList{condition.left(i), condition.mid(i + op.size())};
            break;
        }
    }
    QStringList unknown;
    for (const QString& literal : literals)
        if (const QString test = atomOf(literal); !isSensor(test))
            unknown << test;
    return unknown;
}

QString EditHints::conditionHint(const QString& condition)
{
    const QStringList unknown = unknownTests(condition);
    if (unknown.isEmpty())
        return QString();
    // Only the first unknown test is named; a second one shows up once the first is corrected.
    const QString& test = unknown.front();
    // A test of spaces alone counts as empty here, since quoting it would show the pupil nothing
    // to recognise.
    if (test.trimmed().isEmpty())
        return QCoreApplication::translate(
            "EditHints", "Ce bloc a un test vide, qui est toujours faux : choisissez un "
                         "test dans la liste.");
    // Both values go in with one arg call: chained calls would take a "%2" typed in the test as a
    // place to fill.
    return QCoreApplication::translate("EditHints",
                                       "%1 n'est aucun des %2 tests du robot, il est donc toujours "
                                       "faux : choisissez un test dans la liste.")
        .arg(quoted(test), Sensors::countWord());
}
