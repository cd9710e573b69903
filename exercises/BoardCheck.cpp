/*
 * Words the outcome of a check as the French sentences a pupil reads. A single board gives its own
 * line; the whole check puts its summary first, then the notes, then the boards' lines, and the
 * summary falls back on the plain count when some board failed. Texts are built from the stored
 * fields at each call.
 */
#include "BoardCheck.h"

#include "RunStatus.h"

#include <QCoreApplication>

#include <algorithm>

QString BoardCheck::line() const
{
    return label + QStringLiteral(" : ") +
           (passed() ? QCoreApplication::translate("BoardCheck", "réussi.") : failure);
}

int CheckResult::passedCount() const
{
    return int(std::count_if(boards.begin(), boards.end(),
                             [](const BoardCheck& b) { return b.passed(); }));
}

QString CheckResult::summary() const
{
    // The order matters: a cancelled check or a refusal has no count worth showing. With no boards
    // at all, passed() is false and the count is given, 0 out of 0.
    if (cancelled)
        return QCoreApplication::translate("BoardCheck", "Vérification arrêtée.");
    if (!refusal.isEmpty())
        return refusal;
    const qsizetype total = boards.size();
    if (passed())
        return total == 1
                   ? QCoreApplication::translate("BoardCheck", "Bravo ! Réussi sur le plateau.")
                   : QCoreApplication::translate("BoardCheck",
                                                 "Bravo ! Réussi sur les %1 plateaux.")
                         .arg(RunStatus::number(int(total)));
    return count();
}

QString CheckResult::count() const
{
    const qsizetype total = boards.size();
    // The plural follows the boards passed, not the total: 1 out of 10 still reads "plateau".
    const int done = passedCount();
    // French keeps 0 and 1 in the singular.
    return QCoreApplication::translate("BoardCheck", "Réussi sur %1 %2 sur %3")
        .arg(RunStatus::number(done))
        .arg(done > 1 ? QCoreApplication::translate("BoardCheck", "plateaux")
                      : QCoreApplication::translate("BoardCheck", "plateau"))
        .arg(RunStatus::number(int(total)));
}

QStringList CheckResult::lines() const
{
    QStringList all{summary()};
    if (cancelled)
        return all;
    all << notes;
    for (const BoardCheck& board : boards)
        all << board.line();
    return all;
}

// Empty too for a check with no boards and no refusal, so success is told by passed(), not by
// this.
QString CheckResult::firstFailure() const
{
    if (!refusal.isEmpty())
        return refusal;
    for (const BoardCheck& board : boards)
        if (!board.passed())
            return board.line();
    return {};
}
