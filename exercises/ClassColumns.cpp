/*
 * Turns a PupilResult into the texts of the class table's cells, and gives the headings above
 * them. Position is the one link between the two functions: the headings' order, the cases of
 * text() and the column count must change together.
 */
#include "ClassColumns.h"

#include "PupilResult.h"

#include <QCoreApplication>

QStringList ClassColumns::headers()
{
    // The macro just marks the strings for translation; the lookup is done in the loop at each
    // call, so it follows the translator then installed.
    static const char* const headings[] = {QT_TRANSLATE_NOOP("ClassColumns", "Fichier"),
                                           QT_TRANSLATE_NOOP("ClassColumns", "Réussi"),
                                           QT_TRANSLATE_NOOP("ClassColumns", "Plateaux"),
                                           QT_TRANSLATE_NOOP("ClassColumns", "Premier échec"),
                                           QT_TRANSLATE_NOOP("ClassColumns", "Instructions")};
    QStringList out;
    for (const char* heading : headings)
        out << QCoreApplication::translate("ClassColumns", heading);
    return out;
}

QString ClassColumns::text(const PupilResult& result, int column)
{
    switch (column) {
    case 0:
        return result.fileName;
    case 1:
        if (!result.checked())
            return {};
        return result.passed() ? QCoreApplication::translate("ClassColumns", "oui")
                               : QCoreApplication::translate("ClassColumns", "non");
    case 2:
        if (!result.checked())
            return {};
        return QStringLiteral("%1 / %2").arg(result.passedBoards).arg(result.boards);
    case 3:
        return result.firstFailure;
    case 4:
        // A negative count stands for no count and leaves the cell empty, while 0 is written "0".
        return result.instructions < 0 ? QString() : QString::number(result.instructions);
    default:
        return {};
    }
}
