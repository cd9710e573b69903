#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

// One pupil's file as the class check reads it: one row of the "Classe" table.
struct PupilResult {
    enum class Status {
        // Checked against the teacher's own copy of the exercise.
        Checked,
        // Not a program file that could be read; firstFailure says why.
        Unreadable,
        // A program file of another exercise, or of none: not checked.
        OtherExercise,
        NoExercise,
        // A pupil's folder with no file for this exercise.
        NothingHandedIn,
    };

    // The file's name in the folder, and its whole path; the path as the system knows it,
    // byte for byte, when the name is not UTF-8.
    QString fileName;
    QString path;
    QByteArray nativePath;
    // The pupil's name: the one in the file, else the pupil's folder, else the file's name.
    QString pupil;
    // The name written in the file by the pupil; empty when none.
    QString nameInFile;
    // The pupil's folder in the class folder; empty for a file right in it.
    QString pupilFolder;
    // The exercise the file says it is for; empty when none.
    QString exerciseId;
    QString exerciseTitle;
    QDateTime modified;
    Status status = Status::Unreadable;
    int passedBoards = 0;
    int boards = 0;
    // The first failing board's line as "Vérifier" writes it, or why the file was not
    // checked; empty when every board passed.
    QString firstFailure;
    // That board's number, from 0; -1 when none failed.
    int failedBoard = -1;
    // The program's instructions, every procedure's; -1 when the file could not be read.
    int instructions = -1;
    // For the read-only view: every line of the check, and the program as a listing.
    QStringList checkLines;
    QString listing;
    // The files for the same exercise in the pupil's folder (or under the pupil's name),
    // this one included; only the most recent is in the table unless every attempt is
    // asked for.
    int attempts = 1;
    bool latest = true;
    // The pupil's files for other exercises, counted apart and never checked against this one.
    int otherFiles = 0;

    bool checked() const { return status == Status::Checked; }
    bool passed() const { return checked() && passedBoards == boards; }
    // Who the file belongs to, for putting a pupil's files together: the pupil's folder,
    // else the name in the file, else the file itself.
    QString pupilKey() const;
};
