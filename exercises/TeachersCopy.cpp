/*
 * Turns a reader's result into either an exercise with an empty error or an error with no
 * exercise.
 */
#include "TeachersCopy.h"

#include "ExerciseReader.h"

#include <QCoreApplication>
#include <QFileInfo>

TeachersCopy::Read TeachersCopy::readFile(const QString& path)
{
    const ExerciseReader::Result read = ExerciseReader::readFile(path);
    // No workspace means the file did not read; the reader's message goes on unchanged.
    if (!read.workspace)
        return {std::nullopt, read.error};
    if (!read.exercise)
        return {std::nullopt,
                QCoreApplication::translate("TeachersCopy", "« %1 » est un programme sans "
                                                            "exercice : choisissez le fichier de "
                                                            "l'exercice.")
                    .arg(QFileInfo(path).fileName())};
    return {read.exercise, {}};
}
