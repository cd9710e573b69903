#pragma once

// A fixed board as a program file holds it (see ProgramFormat.h), for every reader and
// writer of boards.

#include "FixedBoard.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace BoardFormat {

QJsonObject write(const FixedBoard& board);
// Checks everything of one board: its size in range, every cell on it, one robot with a
// heading, each mark and each wall once, walls only inside the board. `where` begins
// every message ("Plateau", "Plateau 3"…). Throws JsonCheck::Refusal.
FixedBoard read(const QJsonValue& value, const QString& where);

} // namespace BoardFormat
