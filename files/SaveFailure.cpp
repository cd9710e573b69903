/*
 * Finds a likely cause for a failed save by examining the path afterwards, testing the definite
 * causes first and leaving a full disk or size limit as the remaining guess.
 */
#include "SaveFailure.h"

#include <QCoreApplication>
#include <QFileInfo>

QString whySaveFailed(const QString& path)
{
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    if (file.isDir())
        return QCoreApplication::translate("SaveFailure", "c'est le nom d'un dossier");
    if (!folder.isDir())
        return QCoreApplication::translate("SaveFailure", "ce dossier n'existe pas");
    // A file not there yet needs only a writable folder.
    if (!folder.isWritable() || (file.exists() && !file.isWritable()))
        return QCoreApplication::translate("SaveFailure", "le droit d'y écrire manque");
    return QCoreApplication::translate(
        "SaveFailure", "l'écriture a échoué, le disque est peut-être plein ou la taille "
                       "des fichiers limitée");
}
