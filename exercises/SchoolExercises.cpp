/*
 * Gathers the program files of the given folders, sorts them as one list and reads each through
 * ExerciseReader. A file that fails stays in the result, titled by its file name and carrying the
 * reason in error, so the list has one entry per file found.
 */
#include "SchoolExercises.h"

#include "ExerciseReader.h"
#include "ProgramFormat.h"

#include <QCollator>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

QList<SchoolExercise> SchoolExercises::read(const QStringList& folders)
{
    QFileInfoList files;
    for (const QString& folder : folders)
        files << QDir(folder).entryInfoList({QStringLiteral("*") + ProgramFormat::Extension},
                                            QDir::Files | QDir::Readable);
    // The locale is fixed to French, so accented names sort alike whatever the machine's language.
    QCollator collator(QLocale(QLocale::French));
    collator.setNumericMode(true);
    // Stable: the same name in two folders keeps the folders' order.
    std::stable_sort(files.begin(), files.end(),
                     [&collator](const QFileInfo& a, const QFileInfo& b) {
                         return collator.compare(a.fileName(), b.fileName()) < 0;
                     });

    QList<SchoolExercise> exercises;
    for (const QFileInfo& file : files) {
        SchoolExercise exercise;
        exercise.path = file.filePath();
        exercise.title = file.completeBaseName();
        const ExerciseReader::Result read = ExerciseReader::readFile(exercise.path);
        // The workspace is tested first: without one the file did not read, and the reader's own
        // message says why.
        if (!read.workspace)
            exercise.error = read.error;
        else if (!read.exercise)
            exercise.error = QCoreApplication::translate(
                "SchoolExercises", "Ce fichier est un programme sans exercice.");
        else {
            exercise.title = read.exercise->title;
            exercise.id = read.exercise->id;
        }
        exercises << exercise;
    }
    return exercises;
}
