#include "BoardCheck.h"

#include <algorithm>

QString BoardCheck::line() const
{
    return label + QStringLiteral(" : ") + (passed() ? QStringLiteral("réussi.") : failure);
}

int CheckResult::passedCount() const
{
    return int(std::count_if(boards.begin(), boards.end(),
                             [](const BoardCheck& b) { return b.passed(); }));
}

QString CheckResult::summary() const
{
    if (cancelled)
        return QStringLiteral("Vérification arrêtée.");
    const qsizetype total = boards.size();
    if (passed())
        return total == 1 ? QStringLiteral("Bravo ! Réussi sur le plateau.")
                          : QStringLiteral("Bravo ! Réussi sur les %1 plateaux.").arg(total);
    const int done = passedCount();
    // French keeps 0 and 1 in the singular.
    return QStringLiteral("Réussi sur %1 %2 sur %3")
        .arg(done)
        .arg(done > 1 ? QStringLiteral("plateaux") : QStringLiteral("plateau"))
        .arg(total);
}

QStringList CheckResult::lines() const
{
    QStringList all{summary()};
    if (cancelled)
        return all;
    for (const BoardCheck& board : boards)
        all << board.line();
    return all;
}
