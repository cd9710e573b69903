#include "SaveFailure.h"

#include <QFileInfo>

QString whySaveFailed(const QString& path)
{
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    if (file.isDir())
        return QStringLiteral("c'est le nom d'un dossier");
    if (!folder.isDir())
        return QStringLiteral("ce dossier n'existe pas");
    if (!folder.isWritable() || (file.exists() && !file.isWritable()))
        return QStringLiteral("le droit d'y écrire manque");
    return QStringLiteral("l'écriture a échoué, le disque est peut-être plein ou la taille "
                          "des fichiers limitée");
}
