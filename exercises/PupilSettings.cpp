/*
 * Stores one name in the user's settings and turns it into a prefix for other per-pupil keys.
 */
#include "PupilSettings.h"

#include <QSettings>

namespace {

const QString nameKey = QStringLiteral("eleve/nom");

} // namespace

QString PupilSettings::name()
{
    return QSettings().value(nameKey).toString();
}

void PupilSettings::setName(const QString& name)
{
    QSettings().setValue(nameKey, name);
}

// An empty name still counts, since setName writes the key whatever the text.
bool PupilSettings::asked()
{
    return QSettings().contains(nameKey);
}

QString PupilSettings::keyFor(const QString& key)
{
    // Case is folded before encoding, so "Zoé" and "ZOÉ" share one key.
    const QString pupil = name();
    if (pupil.isEmpty())
        return key;
    // A name may hold any character; a settings key may not hold "/" or "\".
    return QStringLiteral("eleves/") +
           QString::fromLatin1(pupil.toCaseFolded().toUtf8().toBase64(
               QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)) +
           u'/' + key;
}
