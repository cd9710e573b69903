#pragma once

#include <QSettings>
#include <QString>

// The user's settings of this test process alone, in that folder: tests run side by side
// would otherwise read and write each other's ticks and pupil's name.
inline void useOwnSettings(const QString& folder)
{
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
}
