#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

struct WorkspaceData;

// Writes program files (see ProgramFormat.h).
namespace ProgramWriter {

// The file's bytes: indented UTF-8 JSON, for a teacher to read and compare (compact when
// the indented form would be too big for a file).
QByteArray write(const WorkspaceData& workspace);
// The file's root object, for a writer that adds to it.
QJsonObject object(const WorkspaceData& workspace);
// A root object's bytes as the program writes every file.
QByteArray bytes(const QJsonObject& root);

// Writes the file at path. Returns an empty text on success, else the French message to
// show; a failed save leaves the file that was there as it was.
QString save(const QString& path, const WorkspaceData& workspace);
// The same for bytes already written, by this writer or by one that adds to its files.
QString save(const QString& path, const QByteArray& bytes);

} // namespace ProgramWriter
