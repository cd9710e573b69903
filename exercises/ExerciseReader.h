#pragma once

#include "Exercise.h"
#include "WorkspaceData.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Reads a program file that may carry an exercise (see ExerciseFormat.h), checking the
// exercise as strictly as the rest of the file: nothing comes back unless all of it holds.
namespace ExerciseReader {

struct Result {
    // The file's workspace; empty when the file is refused.
    std::optional<WorkspaceData> workspace;
    // The exercise, when the file carries one; its starting program is the workspace's
    // procedures.
    std::optional<Exercise> exercise;
    // One French message saying what is wrong and where.
    QString error;
};

Result read(const QByteArray& bytes);
Result readFile(const QString& path);

} // namespace ExerciseReader
