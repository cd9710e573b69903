/*
 * Lists a folder's program files in name order and turns each into one result row. A file is read,
 * its instructions are counted and its listing made, and its exercise is compared with the
 * teacher's before its procedures run on that exercise's boards. Each early return hands back a
 * partly filled row whose status and firstFailure tell where it stopped, so the loop over the
 * folder goes on to the next file.
 */
#include "ClassCheck.h"

#include "Exercise.h"
#include "ExerciseCheck.h"
#include "ExerciseReader.h"
#include "LoadedProgram.h"
#include "ProgramFormat.h"
#include "ProgramListing.h"
#include "WorkspaceData.h"

#include <QCollator>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

QStringList ClassCheck::programFiles(const QString& folder)
{
    QStringList names =
        QDir(folder).entryList({QStringLiteral("*") + ProgramFormat::Extension},
                               QDir::Files | QDir::Readable | QDir::Hidden | QDir::System);
    // Runs of digits are compared as numbers; character by character, the "1" of "eleve10" would
    // sort before the "2" of "eleve2".
    QCollator collator(QLocale(QLocale::French));
    collator.setNumericMode(true);
    std::sort(names.begin(), names.end(), [&collator](const QString& a, const QString& b) {
        return collator.compare(a, b) < 0;
    });
    QStringList paths;
    for (const QString& name : names)
        paths << QDir(folder).filePath(name);
    return paths;
}

PupilResult ClassCheck::checkFile(const QString& path, const Exercise& exercise, int threads)
{
    PupilResult result;
    result.path = path;
    result.fileName = QFileInfo(path).fileName();
    const ExerciseReader::Result read = ExerciseReader::readFile(path);
    if (!read.workspace) {
        result.status = PupilResult::Status::Unreadable;
        result.firstFailure =
            QCoreApplication::translate("ClassCheck", "Fichier illisible : ") + read.error;
        return result;
    }
    // The count and the listing are taken before the two exercise tests, so a program without an
    // exercise, or with another one, still shows them in its row.
    const LoadedProgram program(read.workspace->procedures);
    result.instructions = ExerciseCheck::instructionCount(program.procedures());
    result.listing = ProgramListing::text(*read.workspace);
    if (!read.exercise) {
        result.status = PupilResult::Status::NoExercise;
        result.firstFailure = QCoreApplication::translate("ClassCheck", "Programme sans exercice");
        return result;
    }
    if (read.exercise->id != exercise.id) {
        result.status = PupilResult::Status::OtherExercise;
        result.firstFailure = QCoreApplication::translate("ClassCheck", "Autre exercice : « %1 »")
                                  .arg(read.exercise->title);
        return result;
    }
    const CheckResult check = ExerciseCheck::check(program.procedures(), exercise, threads);
    result.status = PupilResult::Status::Checked;
    result.passedBoards = check.passedCount();
    result.boards = int(check.boards.size());
    // Takes the first board, in the result's order, that did not pass; when all of them pass,
    // firstFailure keeps its default.
    const auto failed = std::find_if(check.boards.cbegin(), check.boards.cend(),
                                     [](const BoardCheck& board) { return !board.passed(); });
    if (failed != check.boards.cend())
        result.firstFailure = failed->line();
    result.checkLines = check.lines();
    return result;
}

QList<PupilResult> ClassCheck::checkFolder(const QString& folder, const Exercise& exercise,
                                           int threads)
{
    QList<PupilResult> results;
    // One file after the other: each check already runs its boards on every core.
    for (const QString& path : programFiles(folder))
        results << checkFile(path, exercise, threads);
    return results;
}
