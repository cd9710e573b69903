#pragma once

#include "AllowedTools.h"
#include "FixedBoard.h"
#include "GoalRule.h"
#include "Initialisations.h"
#include "WorkspaceData.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <optional>

// One fixed board of an exercise, with what the run must leave on it when a rule asks
// for a place of its own.
struct ExerciseBoard {
    // Shown to the pupil, or only checked.
    enum class Role { Example, Hidden };

    Role role = Role::Example;
    FixedBoard board;
    // Where the robot must end, for the "case" rule.
    std::optional<QPoint> arrival;
    // The marks that must lie on the board at the end, for the "marques" rule, in row
    // then column order.
    std::optional<QList<QPoint>> finalMarks;

    friend bool operator==(const ExerciseBoard&, const ExerciseBoard&) = default;
};

// Boards drawn at random, the same ones at every check: board i is drawn from the seed
// and its number, with the three placement keywords, at a size drawn in the range.
struct RandomFamily {
    int count = 0;
    quint64 seed = 0;
    Initialisations placement{QStringLiteral("Hasard"), QStringLiteral("Hasard"),
                              QStringLiteral("Hasard")};
    int rowsMin = 7;
    int rowsMax = 11;
    int colsMin = 10;
    int colsMax = 15;

    friend bool operator==(const RandomFamily&, const RandomFamily&) = default;
};

// A task for the pupil: what to do, on which boards, what must hold at the end of every
// run, what may be used, and the words that go with it. Read from a program file, whose
// procedures are its starting program.
struct Exercise {
    QString id;
    QString title;
    // Plain text; paragraphs are separated by an empty line.
    QString statement;
    QList<ExerciseBoard> boards;
    std::optional<RandomFamily> random;
    // All must hold, after the run reached FIN, which always must.
    QList<GoalRule> goal;
    AllowedTools allowed;
    QString successMessage;
    QStringList hints;
    // The starting program: the file's procedures.
    QList<ProcedureData> start;
    // Never shown to the pupil.
    std::optional<QList<ProcedureData>> solution;

    // Fixed boards first, then the random ones.
    int boardCount() const { return int(boards.size()) + (random ? random->count : 0); }
    QList<int> exampleBoards() const;
    // The teacher's own copy holds the answers: a reference solution, or boards only checked.
    bool holdsAnswers() const;
    // The same exercise as a pupil may hold it: without its solution and its hidden boards.
    // Its random family stays: those boards are drawn, not kept secret.
    Exercise pupilCopy() const;

    friend bool operator==(const Exercise&, const Exercise&) = default;
};
