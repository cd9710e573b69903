/*
 * Turns unsaved work into the bytes of a program file and back: the exercise writer and reader
 * handle the work itself, and its path and saved flag travel in one extra root object.
 */
#include "RecoveryCopy.h"

#include "ExerciseReader.h"
#include "ExerciseWriter.h"
#include "ProgramWriter.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {
const QLatin1String recoveryField("recuperation");
const QLatin1String fileField("fichier");
const QLatin1String savedField("enregistre");
} // namespace

QByteArray RecoveryCopy::write() const
{
    QJsonObject root = ExerciseWriter::object(workspace, exercise ? &*exercise : nullptr);
    root.insert(recoveryField, QJsonObject{{fileField, file}, {savedField, saved}});
    return ProgramWriter::bytes(root);
}

std::optional<RecoveryCopy> RecoveryCopy::read(const QByteArray& bytes)
{
    ExerciseReader::Result read = ExerciseReader::read(bytes);
    if (!read.workspace)
        return std::nullopt;
    RecoveryCopy copy;
    copy.workspace = std::move(*read.workspace);
    copy.exercise = std::move(read.exercise);
    // Without this object the lookups fall back to an empty path and not saved.
    const QJsonObject about =
        QJsonDocument::fromJson(bytes).object().value(recoveryField).toObject();
    copy.file = about.value(fileField).toString();
    // With an empty path, a saved flag of true reads back as false.
    copy.saved = about.value(savedField).toBool() && !copy.file.isEmpty();
    return copy;
}
