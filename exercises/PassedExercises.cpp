#include "PassedExercises.h"

#include "PupilSettings.h"

#include <QSettings>

namespace {

// Whose ticks: the pupil's at the machine.
QString prefix()
{
    return PupilSettings::keyFor(QStringLiteral("exercicesReussis/"));
}

QString keyOf(const QString& prefix, const QString& id)
{
    // An id may hold any character; a settings key may not hold "/" or "\".
    return prefix + QString::fromLatin1(id.toUtf8().toBase64(QByteArray::Base64UrlEncoding));
}

} // namespace

bool PassedExercises::isPassed(const QString& id)
{
    return QSettings().value(keyOf(prefix(), id), false).toBool();
}

QList<bool> PassedExercises::arePassed(const QStringList& ids)
{
    const QSettings settings;
    const QString whose = prefix();
    QList<bool> passed;
    passed.reserve(ids.size());
    for (const QString& id : ids)
        passed << settings.value(keyOf(whose, id), false).toBool();
    return passed;
}

void PassedExercises::markPassed(const QString& id)
{
    QSettings settings;
    settings.setValue(keyOf(prefix(), id), true);
}
