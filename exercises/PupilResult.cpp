/*
 * Picks the key by precedence, a prefix keeping equal folder and typed names apart.
 */
#include "PupilResult.h"

QString PupilResult::pupilKey() const
{
    if (!pupilFolder.isEmpty())
        return QStringLiteral("dossier:") + pupilFolder;
    if (!nameInFile.isEmpty())
        return QStringLiteral("nom:") + nameInFile.toCaseFolded();
    return QStringLiteral("fichier:") + path;
}
