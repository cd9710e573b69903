#pragma once

#include <QString>

// The pupil's name a program file may carry ("eleve"): first and last name as typed, any
// letters, on one line.
namespace PupilName {

inline constexpr qsizetype MaxLength = 80;

// Empty when the name may be written in a file; else why not, in French.
QString problem(const QString& name);
// What a pupil typed, made fit for a file: control characters and runs of spaces become one
// space, the ends are trimmed, and the name is cut at MaxLength characters.
QString cleaned(const QString& typed);

} // namespace PupilName
