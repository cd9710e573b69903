#pragma once

#include "PupilResult.h"

#include <QList>
#include <QString>
#include <QStringList>

struct Exercise;

// The class check: every pupil's program file of a folder checked against the teacher's own
// copy of the exercise. What a pupil's file says its exercise is (its boards, its rules)
// is never used: only its id, to tell whose file it is, and its procedures.
namespace ClassCheck {

// The program files right in folder, not in its subfolders, in the order a person sorts
// names ("eleve2" before "eleve10").
QStringList programFiles(const QString& folder);
// One file's row, its program run on every board of the exercise as "Vérifier" does, on
// that many threads (0: one a core).
PupilResult checkFile(const QString& path, const Exercise& exercise, int threads = 0);
// Every file's row, in programFiles' order; a file that cannot be checked gets its row
// and the others are checked all the same.
QList<PupilResult> checkFolder(const QString& folder, const Exercise& exercise, int threads = 0);

} // namespace ClassCheck
