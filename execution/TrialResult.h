#pragma once

#include "TrialSettings.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

struct BoardRun;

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
    // Cancelled: nothing was counted.
    bool cancelled = false;

    int count(Line line) const { return static_cast<int>(seeds[size_t(line)].size()); }
    // "Arrivés à FIN : 100", "… dont trésor devant le robot : 37", "Boum le mur : 0",
    // "Sans fin (100 000 étapes atteintes) : 0".
    QString text(Line line) const;
    QStringList lines() const;

    static TrialResult of(const TrialSettings& settings, const std::vector<BoardRun>& boards);

    friend bool operator==(const TrialResult&, const TrialResult&) = default;
};
