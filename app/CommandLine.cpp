/*
 * Turns the program's arguments into a CommandLine value, and writes the help and version texts.
 * The table ownOptions feeds the parser, the help and the search for a missing value, so the three
 * agree on the names. CommandLine::parse() registers the options, answers help and version first,
 * refuses options given without their command, then passes on to the import, the class check or
 * the opening of a file. Refusals are built by refused().
 */
#include "CommandLine.h"

#include "QuimbolVersion.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <algorithm>
#include <utility>

namespace {

// main() calls parse() before an application object exists; translate() then returns the source
// text, so a refusal reads in French without a translator.
QString tr(const char* text)
{
    return QCoreApplication::translate("CommandLine", text);
}

struct OptionRow {
    const char* names;     // the names, "|" between them
    const char* valueName; // nullptr for a switch
    const char* description;
};

// The program's own options, in the order the help lists them.
const OptionRow ownOptions[] = {
    {"h|help", nullptr, QT_TRANSLATE_NOOP("CommandLine", "Affiche cette aide et s'arrête.")},
    {"v|version", nullptr, QT_TRANSLATE_NOOP("CommandLine", "Affiche la version et s'arrête.")},
    {"verifier-classe", "DOSSIER",
     QT_TRANSLATE_NOOP("CommandLine",
                       "Vérifie les programmes des élèves de DOSSIER sans fenêtre et affiche le "
                       "tableau de la classe.")},
    {"exercice", "EXERCICE.quimbol",
     QT_TRANSLATE_NOOP("CommandLine",
                       "L'exercice de l'enseignant contre lequel la classe est vérifiée.")},
    {"csv", "SORTIE.csv",
     QT_TRANSLATE_NOOP("CommandLine",
                       "Écrit aussi le tableau dans ce fichier CSV (hors du dossier des élèves).")},
    {"bilan", nullptr,
     QT_TRANSLATE_NOOP("CommandLine",
                       "Donne le bilan de la classe : un élève par ligne, un exercice par "
                       "colonne ; « --exercice » se donne alors une fois par exercice.")},
    {"threads", "N",
     QT_TRANSLATE_NOOP("CommandLine", "Vérifie sur N fils d'exécution (par défaut, un par cœur).")},
    {"importer", "MONDE",
     QT_TRANSLATE_NOOP("CommandLine",
                       "Fait de ce monde (.json, ou .w avec son _end.w) un exercice, sans "
                       "fenêtre.")},
    {"sortie", "EXERCICE.quimbol",
     QT_TRANSLATE_NOOP("CommandLine", "Le fichier de l'exercice importé ; obligatoire avec "
                                      "« --importer ».")},
};

// Qt's own options for the display, which the application takes from the command line
// itself; true when the option takes a value.
const std::pair<const char*, bool> qtDisplayOptions[] = {
    {"platform", true},
    {"platformpluginpath", true},
    {"platformtheme", true},
    {"plugin", true},
    {"qwindowgeometry", true},
    {"qwindowicon", true},
    {"qwindowtitle", true},
    {"display", true},
    {"geometry", true},
    {"style", true},
    {"stylesheet", true},
    {"session", true},
    {"name", true},
    {"title", true},
    {"visual", true},
    {"qmljsdebugger", true},
    {"reverse", false},
    {"widgetcount", false},
    {"nograb", false},
    {"dograb", false},
    {"sync", false},
};

// The options that belong to the class check alone, and to the import alone.
const char* const classCheckOptions[] = {"exercice", "csv", "bilan", "threads"};
const char* const importOptions[] = {"sortie"};

constexpr int maxThreads = 1024;

QStringList namesOf(const char* names)
{
    return QString::fromLatin1(names).split(u'|');
}

QString dashed(const QString& name)
{
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

QString refusal(const QString& why)
{
    return why + u'\n' + tr("« quimbol --help » donne les options.");
}

// Starts from a fresh CommandLine, so nothing read before the refusal reaches the caller beside
// the error.
CommandLine refused(const QString& why)
{
    CommandLine line;
    line.action = CommandLine::Action::Refused;
    line.error = refusal(why);
    return line;
}

// The option that takes a value and ends the command line without one, if any.
QString optionMissingItsValue(const QStringList& arguments)
{
    // The first argument is the program's own name, so a list of one holds no option.
    if (arguments.size() < 2)
        return {};
    // Only the last argument can lack its value: the parser takes whatever follows an option as
    // its value, so "--csv --bilan" makes "--bilan" the file name.
    const QString last = arguments.last();
    // "--csv" and "-csv" both become "csv". An argument without a dash loses a letter here, but
    // the next test returns before that matters.
    const QString bare = QString(last).remove(0, last.startsWith(QLatin1String("--")) ? 2 : 1);
    if (!last.startsWith(u'-'))
        return {};
    for (const OptionRow& row : ownOptions) {
        if (row.valueName && namesOf(row.names).contains(bare))
            return dashed(bare);
    }
    for (const auto& [name, takesValue] : qtDisplayOptions) {
        if (takesValue && bare == QLatin1String(name))
            return QStringLiteral("-") + bare;
    }
    return {};
}

// Every option the program takes, its own with their help and Qt's display options hidden.
void addOptions(QCommandLineParser& parser)
{
    // Without this mode "-platform" would be read as a row of one-letter options, and Qt's display
    // options could not be typed with one dash.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const OptionRow& row : ownOptions) {
        QCommandLineOption option(namesOf(row.names), tr(row.description));
        // The value name is what makes the parser expect a value; an option left without one is a
        // switch.
        if (row.valueName)
            option.setValueName(QString::fromLatin1(row.valueName));
        parser.addOption(option);
    }
    // Registered so that parse() does not refuse them as unknown; nothing here reads their values.
    for (const auto& [name, takesValue] : qtDisplayOptions) {
        QCommandLineOption option(QString::fromLatin1(name));
        if (takesValue)
            option.setValueName(QStringLiteral("valeur"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    parser.addPositionalArgument(QStringLiteral("FICHIER"), {});
}

// Why the command line was not understood at all.
CommandLine unparsed(const QCommandLineParser& parser, const QStringList& arguments)
{
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty())
        return refused(tr("Option inconnue : « %1 ».").arg(dashed(unknown.first())));
    const QString missing = optionMissingItsValue(arguments);
    if (!missing.isEmpty())
        return refused(tr("L'option « %1 » attend une valeur.").arg(missing));
    // What is left, for example a value given to a switch, as in "--bilan=1".
    return refused(tr("Ligne de commande incomprise."));
}

// An option of one command given without that command, if any.
QString strayOption(const QCommandLineParser& parser, bool checking, bool importing)
{
    // Generic because the two arrays differ in length. The first option set, in the array's order,
    // makes the refusal: "--importer MONDE --threads 2" is refused because "--threads" needs
    // "--verifier-classe".
    const auto stray = [&](const auto& options, bool owner, const char* ownerName) -> QString {
        if (owner)
            return {};
        for (const char* name : options) {
            if (parser.isSet(QLatin1String(name)))
                return tr("L'option « --%1 » ne va qu'avec « --%2 ».")
                    .arg(QLatin1String(name), QLatin1String(ownerName));
        }
        return {};
    };
    for (const QString& why : {stray(classCheckOptions, checking, "verifier-classe"),
                               stray(importOptions, importing, "importer")}) {
        if (!why.isEmpty())
            return why;
    }
    return {};
}

// Called by parse() once "--importer" is known to be set without "--verifier-classe". Of an option
// given twice, value() returns the last.
CommandLine importLine(const QCommandLineParser& parser, const QStringList& files)
{
    CommandLine line;
    line.action = CommandLine::Action::Import;
    line.world = parser.value(QStringLiteral("importer"));
    line.output = parser.value(QStringLiteral("sortie"));
    if (!files.isEmpty())
        return refused(
            tr("« --importer » n'ouvre aucun fichier : « %1 » est de trop.").arg(files.first()));
    if (line.world.isEmpty())
        return refused(tr("« --importer » attend le fichier du monde."));
    // value() is empty both when "--sortie" is absent and when it is given as "--sortie=", so one
    // test covers the two.
    if (line.output.isEmpty())
        return refused(tr("« --importer » demande le fichier à écrire : « --sortie "
                          "EXERCICE.quimbol »."));
    return line;
}

// The checks here are what checkClass() relies on: a folder named, at least one exercise, no empty
// path among them, and more than one only with "--bilan".
CommandLine classCheckLine(const QCommandLineParser& parser, const QStringList& files)
{
    CommandLine line;
    line.action = CommandLine::Action::CheckClass;
    if (!files.isEmpty())
        return refused(tr("« --verifier-classe » n'ouvre aucun fichier : « %1 » est de trop.")
                           .arg(files.first()));
    line.folder = parser.value(QStringLiteral("verifier-classe"));
    line.exercises = parser.values(QStringLiteral("exercice"));
    line.csv = parser.value(QStringLiteral("csv"));
    line.bilan = parser.isSet(QStringLiteral("bilan"));
    if (line.folder.isEmpty())
        return refused(tr("« --verifier-classe » attend le dossier des élèves."));
    // A null QString equals an empty one, so one empty path among several is enough to refuse.
    if (line.exercises.isEmpty() || line.exercises.contains(QString()))
        return refused(tr("« --verifier-classe » demande l'exercice : « --exercice "
                          "EXERCICE.quimbol »."));
    if (line.exercises.size() > 1 && !line.bilan)
        return refused(tr("Plusieurs « --exercice » ne vont qu'avec « --bilan », qui donne le "
                          "tableau de la classe sur tous ces exercices."));
    // An absent "--csv" is fine and means no file; isSet() tells it from "--csv=", which names
    // none.
    if (parser.isSet(QStringLiteral("csv")) && line.csv.isEmpty())
        return refused(tr("L'option « --csv » attend le nom du fichier à écrire."));
    // Without the option, threads stays 0, one a core; a typed 0 is refused.
    if (parser.isSet(QStringLiteral("threads"))) {
        const QString value = parser.value(QStringLiteral("threads"));
        bool ok = false;
        line.threads = value.toInt(&ok);
        // toInt() clears ok for text that is no whole number or does not fit an int; 1024 passes,
        // 1025 does not. The typed value goes in last, so a "%1" in it stays as typed.
        if (!ok || line.threads < 1 || line.threads > maxThreads)
            return refused(tr("L'option « --threads » attend un nombre de 1 à %1, pas « %2 ».")
                               .arg(maxThreads)
                               .arg(value));
    }
    return line;
}

} // namespace

CommandLine CommandLine::parse(const QStringList& arguments)
{
    QCommandLineParser parser;
    addOptions(parser);
    // parse() only reports failure, where process() would print a message and end the program
    // itself.
    if (!parser.parse(arguments))
        return unparsed(parser, arguments);

    CommandLine line;
    // Help and version come before the checks between options, so "--help --csv x.csv" shows the
    // help; an unknown option has already been refused.
    if (parser.isSet(QStringLiteral("help"))) {
        line.action = Action::Help;
        return line;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        line.action = Action::Version;
        return line;
    }
    const QStringList files = parser.positionalArguments();
    const bool checking = parser.isSet(QStringLiteral("verifier-classe"));
    const bool importing = parser.isSet(QStringLiteral("importer"));
    // strayOption() finds nothing when both commands are present, and the import would then win
    // silently without this test.
    if (checking && importing)
        return refused(tr("« --verifier-classe » et « --importer » ne vont pas ensemble."));
    // Each one's options with it alone.
    if (const QString why = strayOption(parser, checking, importing); !why.isEmpty())
        return refused(why);
    if (importing)
        return importLine(parser, files);
    if (checking)
        return classCheckLine(parser, files);
    if (files.size() > 1)
        return refused(
            tr("Un seul fichier à ouvrir à la fois : « %1 » est de trop.").arg(files.at(1)));
    if (!files.isEmpty())
        line.file = files.first();
    return line;
}

// The option list is built from ownOptions, so a new row shows up by itself; the usage lines and
// the exit codes are fixed text to keep in step by hand.
QString CommandLine::helpText()
{
    QString text = tr("Utilisation :\n"
                      "  quimbol [FICHIER]\n"
                      "  quimbol --verifier-classe DOSSIER --exercice EXERCICE.quimbol [--csv "
                      "SORTIE.csv] [--threads N]\n"
                      "  quimbol --verifier-classe DOSSIER --bilan --exercice EX1.quimbol "
                      "[--exercice EX2.quimbol…] [--csv SORTIE.csv] [--threads N]\n"
                      "  quimbol --importer MONDE --sortie EXERCICE.quimbol\n"
                      "\n"
                      "Le Quimbol : apprendre à programmer en guidant un robot sur un plateau.\n"
                      "Sans option, ouvre la fenêtre du programme, avec FICHIER (un programme "
                      "ou un exercice .quimbol) s'il est donné.\n"
                      "\n"
                      "Options :\n");
    // One head for each row, in the same order: heads.at(i) belongs to ownOptions[i] below.
    QStringList heads;
    for (const OptionRow& row : ownOptions) {
        QStringList names;
        for (const QString& name : namesOf(row.names))
            names << dashed(name);
        QString head = names.join(QStringLiteral(", "));
        if (row.valueName)
            head += u' ' + QString::fromLatin1(row.valueName);
        heads << head;
    }
    // Dereferencing max_element() needs at least one head, which the table provides. The longest,
    // "--exercice EXERCICE.quimbol", has 27 characters, so each head is padded to 29.
    const qsizetype width =
        std::max_element(heads.cbegin(), heads.cend(), [](const QString& a, const QString& b) {
            return a.size() < b.size();
        })->size();
    for (qsizetype i = 0; i < heads.size(); ++i)
        text += QStringLiteral("  ") + heads.at(i).leftJustified(width + 2) +
                tr(ownOptions[i].description) + u'\n';
    text += tr("\n"
               "La vérification ne change rien dans le dossier des élèves.\n"
               "Codes de sortie : 0 la commande a été faite ; 1 l'exercice, le dossier, le monde "
               "ou un fichier à écrire n'a pas pu être lu ou écrit ; 2 ligne de commande "
               "incomprise.\n");
    return text;
}

QString CommandLine::versionText()
{
    return tr("Le Quimbol %1").arg(QLatin1String(QuimbolVersion)) + u'\n';
}
