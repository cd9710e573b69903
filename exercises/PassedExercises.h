#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Which exercises this pupil has passed, kept between sessions in the user's settings,
// under the pupil's name when one was given.
namespace PassedExercises {

bool isPassed(const QString& id);
// The same for each of ids, the settings opened once: a menu asks for all its exercises
// whenever a run starts or ends.
QList<bool> arePassed(const QStringList& ids);
void markPassed(const QString& id);

} // namespace PassedExercises
