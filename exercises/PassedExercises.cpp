/*
 * Keeps one boolean for each passed exercise in the user's QSettings; an exercise with no entry
 * reads as not passed.
 */
#include "PassedExercises.h"

#include <QSettings>

namespace {

// Readers and writer must share this key: changing its prefix or encoding would lose sight of the
// passes already stored.
QString keyOf(const QString& id)
{
    // An id may hold any character; a settings key may not hold "/" or "\".
    return QStringLiteral("exercicesReussis/") +
           QString::fromLatin1(id.toUtf8().toBase64(QByteArray::Base64UrlEncoding));
}

} // namespace

bool PassedExercises::isPassed(const QString& id)
{
    return QSettings().value(keyOf(id), false).toBool();
}

QList<bool> PassedExercises::arePassed(const QStringList& ids)
{
    const QSettings settings;
    QList<bool> passed;
    passed.reserve(ids.size());
    for (const QString& id : ids)
        passed << settings.value(keyOf(id), false).toBool();
    return passed;
}

void PassedExercises::markPassed(const QString& id)
{
    QSettings settings;
    settings.setValue(keyOf(id), true);
}
