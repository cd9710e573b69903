#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

struct Exercise;
struct WorkspaceData;

// Writes a program file that carries an exercise (see ExerciseFormat.h): the workspace's
// procedures are written as the file's, and so become the exercise's starting program
// when it is read again.
namespace ExerciseWriter {

// Without an exercise, the file is any program file.
QByteArray write(const WorkspaceData& workspace, const Exercise* exercise);
// The file's root object, for a writer that adds to it.
QJsonObject object(const WorkspaceData& workspace, const Exercise* exercise);
// Empty on success, else the French message to show; the old file stays as it was.
QString save(const QString& path, const WorkspaceData& workspace, const Exercise* exercise);

} // namespace ExerciseWriter
