#include "ShippedExercises.h"

#include <QDir>

// Outside any namespace, as the resource's own function is.
static bool registerExercises()
{
    // The resources live in a static library: they must be brought in by hand.
    Q_INIT_RESOURCE(exercises);
    return true;
}

QStringList ShippedExercises::paths()
{
    static const bool registered = registerExercises();
    Q_UNUSED(registered);
    // The files are numbered, so their names give their order.
    const QDir folder(QStringLiteral(":/exercises"));
    QStringList all;
    for (const QString& name :
         folder.entryList({QStringLiteral("*.quimbol")}, QDir::Files, QDir::Name))
        all << folder.filePath(name);
    return all;
}
