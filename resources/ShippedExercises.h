#pragma once

#include <QStringList>

// The exercises that come with the program, as resource paths in the order a pupil does
// them: each introduces one idea more than the one before.
namespace ShippedExercises {

QStringList paths();

} // namespace ShippedExercises
