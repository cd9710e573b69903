#pragma once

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
    };

    // The file's name in the folder, and its whole path.
    QString fileName;
    QString path;
    Status status = Status::Unreadable;
    int passedBoards = 0;
    int boards = 0;
    // The first failing board's line as "Vérifier" writes it, or why the file was not
    // checked; empty when every board passed.
    QString firstFailure;
    // The program's instructions, every procedure's; -1 when the file could not be read.
    int instructions = -1;
    // For the read-only view: every line of the check, and the program as a listing.
    QStringList checkLines;
    QString listing;

    bool checked() const { return status == Status::Checked; }
    bool passed() const { return checked() && passedBoards == boards; }
};
