#pragma once

#include <QString>

// Which exercises this pupil has passed, kept between sessions in the user's settings.
namespace PassedExercises {

bool isPassed(const QString& id);
void markPassed(const QString& id);

} // namespace PassedExercises
