#pragma once

#include "WorkspaceData.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <optional>

// Reads program files (see ProgramFormat.h) and checks everything in them before anything
// is built from them: a workspace that comes back can be restored as it is.
namespace ProgramReader {

// The whole workspace, or else one French message saying what is wrong and where.
struct Result {
    std::optional<WorkspaceData> workspace;
    QString error;
};

Result read(const QByteArray& bytes);
// The root object of a file already parsed, whose size was checked.
Result read(const QJsonObject& root);
// Empty when a file of that size, parsed as that document, is one the program can also
// write again within ProgramFormat::MaxFileSize; else the French message.
QString sizeProblem(qsizetype size, const QJsonDocument& document);
// Refuses a file over ProgramFormat::MaxFileSize before reading it.
Result readFile(const QString& path);

// A file's bytes, for a reader of program files: anything but a regular file (a folder, a
// pipe, a device) is refused before it is opened for good, as is a file over
// ProgramFormat::MaxFileSize.
struct Loaded {
    std::optional<QByteArray> bytes;
    QString error;
};
Loaded load(const QString& path);

} // namespace ProgramReader
