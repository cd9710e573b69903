#pragma once

#include "Exercise.h"

#include <QString>

#include <optional>

// The teacher's own copy of an exercise read from its file, as the class check wants it:
// a program file that carries an exercise, or one French message saying why not.
namespace TeachersCopy {

struct Read {
    std::optional<Exercise> exercise;
    QString error;
};

Read readFile(const QString& path);

} // namespace TeachersCopy
