#pragma once

#include "Exercise.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Worlds of other grid-robot teaching tools made into an exercise of one example board, for
// the teacher to finish in the "Exercice" window: a world JSON (rows, cols, walls, robots,
// objects, goal, description) and a plain-text Karel world (.w, with its companion _end.w
// as the goal). Their cells are counted from 1 at the south-west corner. What this program
// cannot show is refused with one French message naming the field and the cell, and then
// nothing is imported.
namespace WorldImport {

struct Result {
    std::optional<Exercise> exercise;
    QString error;
};

// By the file's extension: .json or .w.
Result importFile(const QString& path);
// `name` gives the exercise its id and title.
Result fromJson(const QByteArray& bytes, const QString& name);
// `end`, the companion world, when there is one.
Result fromText(const QString& text, const std::optional<QString>& end, const QString& name);
// A description written in HTML as plain text: paragraphs apart, tags gone, entities read.
QString plainText(const QString& html);
// The file that holds a .w world's goal, beside it: "couloir.w" has "couloir_end.w".
QString endFileOf(const QString& path);

} // namespace WorldImport
