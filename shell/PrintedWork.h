#pragma once

#include "WorkspaceData.h"

#include <QDate>
#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>

// What the printed pages show, gathered from the workspace when "Imprimer…" or "Exporter en
// PDF…" is chosen.
struct PrintedWork {
    // The program file's name, or a word saying there is none.
    QString fileName;
    // Whose work it is; empty when no name was given.
    QString pupil;
    QDate date;
    WorkspaceData program;
    // The board in use as the execution window draws it; null when there is none to show.
    QImage board;
    QString boardCaption;
    // The exercise open, if any: its title, its statement, and the lines of its last check
    // (none before the first).
    QString exerciseTitle;
    QString statement;
    QStringList checkLines;
    // When that check was run.
    QDateTime checkedAt;
};
