#pragma once

#include "BoardsJob.h"
#include "TrialSettings.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

// What a trial found, as the lines of its result window, each with the seeds of its
// boards in board order: the first one is the board a pupil replays from that line.
struct TrialResult {
    enum Line { Fin, FinTresor, Bump, Cap };
    static constexpr int lineCount = 4;

    TrialSettings settings;
    // Fin: the runs that arrived at FIN; FinTresor: those of them ending in front of the
    // chest; Bump: into the border; Cap: still going at settings.cap visits.
    std::array<QList<quint64>, lineCount> seeds;
    int boards = 0;
    // Every board that did not arrive at FIN in front of the chest, in board order.
    std::vector<BoardRun> failing;
    // Cancelled: nothing was counted.
    bool cancelled = false;
    // Judged against a task's goal: said above the counts, and each failing board is one
    // whose goal failed, with what failed (in `failing`'s order).
    QStringList heading;
    std::vector<QString> goalFailures;
    bool judged = false;

    int count(Line line) const { return static_cast<int>(seeds[size_t(line)].size()); }
    // "Arrivés à FIN : 100", "… dont trésor devant le robot : 37", "Boum le mur : 0",
    // "Sans fin (100 000 étapes atteintes) : 0".
    QString text(Line line) const;
    QStringList lines() const;
    // One line a failing board: "Plateau 17 : Boum le mur après 9 étapes.",
    // "Plateau 42 : sans fin.", "Plateau 5 : arrivé à FIN, mais pas devant le trésor."
    QStringList failingLines() const;
    // The lines of the result window: the counts, then the failing boards.
    QStringList allLines() const { return heading + lines() + failingLines(); }
    // The board a line of allLines() draws again: the first of a count, or the failing board;
    // none for an empty count.
    std::optional<quint64> seedOfLine(int line) const;

    static TrialResult of(const TrialSettings& settings, const std::vector<BoardRun>& boards);
    // The same boards told against a goal: judge gives what failed on a board, empty when it
    // held; heading is said first.
    // partial: the judge tells only part of the goal, so the count is of the boards that
    // missed it, never of boards that met it.
    void judgeAgainst(const std::function<QString(const BoardRun&)>& judge, const QString& heading,
                      const std::vector<BoardRun>& boards, bool partial = false);

    friend bool operator==(const TrialResult&, const TrialResult&) = default;
};
