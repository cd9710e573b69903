/*
 * Turns a PupilResult into the texts that the class table, the CSV file and the details pane show.
 * A caller takes an ordered column list from window() or csv(), then asks heading() and text() for
 * one cell at a time, so both tables share the same wording. group() gives a result its mistake
 * label, which serves as a CSV cell and as the key under which the table model gathers rows.
 * details() and listing() return lines rather than cells, for the caller to join. Nothing is kept
 * between calls apart from the constant column lists.
 */
#include "ClassColumns.h"

#include "PupilResult.h"

#include <QCoreApplication>

namespace {

using Column = ClassColumns::Column;

// A namespace has no QObject to supply tr(), so this stands in for it. The context string must
// stay the same as in the QT_TRANSLATE_NOOP entries and in heading(), or lookups miss and the
// French source text comes out.
QString tr(const char* text)
{
    return QCoreApplication::translate("ClassColumns", text);
}

struct Heading {
    Column column;
    const char* text;
};

// QT_TRANSLATE_NOOP marks the texts for extraction without translating them; heading() translates
// at the time of the call, so a translator installed after start-up still counts. Plateaux and
// PlateauxTotal share a heading, which stays unambiguous because no list holds both.
const Heading headingTexts[] = {
    {Column::Eleve, QT_TRANSLATE_NOOP("ClassColumns", "Élève")},
    {Column::Exercice, QT_TRANSLATE_NOOP("ClassColumns", "Exercice")},
    {Column::Date, QT_TRANSLATE_NOOP("ClassColumns", "Date")},
    {Column::Fichier, QT_TRANSLATE_NOOP("ClassColumns", "Fichier")},
    {Column::Reussi, QT_TRANSLATE_NOOP("ClassColumns", "Réussi")},
    {Column::Plateaux, QT_TRANSLATE_NOOP("ClassColumns", "Plateaux")},
    {Column::PlateauxReussis, QT_TRANSLATE_NOOP("ClassColumns", "Plateaux réussis")},
    {Column::PlateauxTotal, QT_TRANSLATE_NOOP("ClassColumns", "Plateaux")},
    {Column::PremierEchec, QT_TRANSLATE_NOOP("ClassColumns", "Premier échec")},
    {Column::Instructions, QT_TRANSLATE_NOOP("ClassColumns", "Instructions")},
    {Column::Groupe, QT_TRANSLATE_NOOP("ClassColumns", "Groupe")},
};

// The Fichier cell: a file name, then notes in brackets. With 3 attempts and 1 file for another
// exercise, "essai" becomes "essai (3 fichiers, 1 fichier d'un autre exercice)".
QString fileText(const PupilResult& result)
{
    // The pupil's folder only where the pupil's name does not already say it.
    QString text = result.pupilFolder.isEmpty() || result.fileName.isEmpty() ||
                           result.pupilFolder == result.pupil
                       ? result.fileName
                       : result.pupilFolder + u'/' + result.fileName;
    QStringList notes;
    if (result.attempts > 1)
        notes << tr("%1 fichiers").arg(result.attempts);
    if (result.otherFiles == 1)
        notes << tr("1 fichier d'un autre exercice");
    else if (result.otherFiles > 1)
        notes << tr("%1 fichiers d'un autre exercice").arg(result.otherFiles);
    // With no file name the notes stand alone, without a leading space.
    if (!notes.isEmpty())
        text += (text.isEmpty() ? QString() : QStringLiteral(" ")) + u'(' +
                notes.join(QStringLiteral(", ")) + u')';
    return text;
}

} // namespace

// The position in this list is the column number in the table model and the view, so reordering it
// moves cells, headings and widths together. The list is a function static, which keeps the
// returned reference valid for later callers.
const QList<Column>& ClassColumns::window()
{
    // The date is in the CSV: on the screen the failure needs the width.
    static const QList<Column> columns{Column::Eleve,        Column::Fichier,
                                       Column::Reussi,       Column::Plateaux,
                                       Column::PremierEchec, Column::Instructions};
    return columns;
}

const QList<Column>& ClassColumns::csv()
{
    // Passed boards and total boards are separate columns here, where the window has them joined
    // in one text.
    static const QList<Column> columns{
        Column::Eleve,        Column::Exercice,        Column::Date,          Column::Fichier,
        Column::Reussi,       Column::PlateauxReussis, Column::PlateauxTotal, Column::PremierEchec,
        Column::Instructions, Column::Groupe};
    return columns;
}

QString ClassColumns::heading(Column column)
{
    // A column missing from headingTexts gets an empty heading, so a new enumerator needs an entry
    // there too.
    for (const Heading& h : headingTexts)
        if (h.column == column)
            return QCoreApplication::translate("ClassColumns", h.text);
    return {};
}

QStringList ClassColumns::headings(const QList<Column>& columns)
{
    QStringList out;
    for (Column column : columns)
        out << heading(column);
    return out;
}

QString ClassColumns::group(const PupilResult& result)
{
    // There is no default case, so a compiler that warns about unhandled enumerators points here
    // when a status is added.
    switch (result.status) {
    case PupilResult::Status::Checked:
        // A failure is grouped by its text: two pupils share a group when their firstFailure
        // strings are identical, character for character.
        return result.passed() ? tr("Réussi") : result.firstFailure;
    case PupilResult::Status::Unreadable:
        return tr("Fichier illisible");
    case PupilResult::Status::OtherExercise:
    case PupilResult::Status::NoExercise:
        return tr("Pas pour cet exercice");
    case PupilResult::Status::NothingHandedIn:
        return tr("Rien rendu");
    }
    return {};
}

QString ClassColumns::text(const PupilResult& result, Column column, bool forFile)
{
    switch (column) {
    case Column::Eleve:
        return result.pupil;
    case Column::Exercice:
        return result.exerciseTitle;
    case Column::Date:
        if (!result.modified.isValid())
            return {};
        // Year first lets the file's dates sort correctly even as plain text; both forms are in
        // the local time of the machine.
        return result.modified.toLocalTime().toString(forFile ? QStringLiteral("yyyy-MM-dd HH:mm")
                                                              : QStringLiteral("dd/MM/yyyy HH:mm"));
    case Column::Fichier:
        return fileText(result);
    case Column::Reussi:
        // An unchecked file leaves the cell blank, as "non" would claim that its boards were run
        // and failed.
        if (!result.checked())
            return {};
        return result.passed() ? tr("oui") : tr("non");
    case Column::Plateaux:
        if (!result.checked())
            return {};
        return QStringLiteral("%1 / %2").arg(result.passedBoards).arg(result.boards);
    case Column::PlateauxReussis:
        // Blank rather than 0 for an unchecked file: a spreadsheet's average skips blank cells but
        // would count a zero.
        return result.checked() ? QString::number(result.passedBoards) : QString();
    case Column::PlateauxTotal:
        return result.checked() ? QString::number(result.boards) : QString();
    case Column::PremierEchec:
        return result.firstFailure;
    case Column::Instructions:
        // A negative count means there is none to show; 0 is a real count and is printed.
        return result.instructions < 0 ? QString() : QString::number(result.instructions);
    case Column::Groupe:
        return group(result);
    }
    return {};
}

QStringList ClassColumns::details(const PupilResult& result)
{
    // Unlike the Fichier cell, the folder is given here even when it equals the pupil's name.
    QStringList text{result.pupilFolder.isEmpty() ? result.fileName
                                                  : result.pupilFolder + u'/' + result.fileName};
    if (result.checked())
        text << result.checkLines;
    else
        text << result.firstFailure;
    return text;
}

QStringList ClassColumns::listing(const PupilResult& result)
{
    if (result.listing.isEmpty())
        return {};
    // The empty first string becomes the blank line once the caller joins the lines with newlines.
    return {QString(), result.listing};
}
