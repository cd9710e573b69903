/*
 * Reads the school's settings afresh at each call, from the machine's scope and the user's,
 * without writing any.
 */
#include "SchoolSettings.h"

#include <QCoreApplication>
#include <QSettings>

namespace {

const QString modeKey = QStringLiteral("mode");
const QString pupil = QStringLiteral("eleve");
const QString foldersKey = QStringLiteral("exercices/dossiers");

QSettings settings(QSettings::Scope scope)
{
    // Both names come from QCoreApplication, so they must be set there before the first call.
    return {QSettings::defaultFormat(), scope, QCoreApplication::organizationName(),
            QCoreApplication::applicationName()};
}

bool saysPupil(const QSettings& settings)
{
    // Spacing and case are forgiven, as in " Eleve "; a missing key or any other word gives false.
    return settings.value(modeKey).toString().trimmed().toLower() == pupil;
}

} // namespace

bool SchoolSettings::pupilMode()
{
    // The user's file is read first and could say "enseignant": the machine's word wins.
    return saysPupil(settings(QSettings::SystemScope)) || saysPupil(settings(QSettings::UserScope));
}

QStringList SchoolSettings::exerciseFolders()
{
    static const QStringList defaults{QStringLiteral("/usr/share/quimbol/exercices"),
                                      QStringLiteral("/etc/quimbol/exercices")};
    QStringList folders;
    // Folders that are set replace the defaults instead of adding to them.
    for (const QString& folder :
         settings(QSettings::UserScope).value(foldersKey, defaults).toStringList()) {
        if (!folder.trimmed().isEmpty())
            folders << folder.trimmed();
    }
    return folders;
}
