#pragma once

#include "RunEnd.h"

#include <QList>
#include <QString>
#include <QStringList>

// How the program did on one board of an exercise.
struct BoardCheck {
    // The board's number, from 0: the fixed boards first, then the random ones.
    int board = 0;
    // "Plateau 3 (exemple)".
    QString label;
    // A board only checked, never shown to the pupil.
    bool hidden = false;
    RunEnd end;
    // Empty when every rule held; else the first rule that failed, as the pupil reads it.
    QString failure;

    bool passed() const { return failure.isEmpty(); }
    // "Plateau 1 (exemple) : réussi." or "Plateau 3 (exemple) : il reste 2 marques en trop."
    QString line() const;

    friend bool operator==(const BoardCheck&, const BoardCheck&) = default;
};

// A whole check: one result per board, in board order.
struct CheckResult {
    QList<BoardCheck> boards;
    // Stopped before the end: nothing was counted.
    bool cancelled = false;
    // The program uses something the exercise does not allow: said in place of the count,
    // and no board was run.
    QString refusal;
    // Said under the count: each typed test that is no sensor.
    QStringList notes;

    int passedCount() const;
    bool passed() const
    {
        return !cancelled && refusal.isEmpty() && !boards.isEmpty() &&
               passedCount() == boards.size();
    }
    // The refusal, or the first failing board's line; empty when the check passed.
    QString firstFailure() const;
    // "Réussi sur 8 plateaux sur 10", whether all passed or not.
    QString count() const;
    // "Réussi sur 8 plateaux sur 10", or "Bravo ! Réussi sur les 10 plateaux."
    QString summary() const;
    // The summary, the notes, then one line per board.
    QStringList lines() const;

    friend bool operator==(const CheckResult&, const CheckResult&) = default;
};
