/*
 * Sorts the boards of a trial by how they ended, then words the result line by line. of() builds
 * the result; judgeAgainst() may then replace the failing boards with those that miss a goal, and
 * add a heading. seedOfLine() depends on the order in which allLines() joins its parts: heading,
 * counts, failing boards. A change to that order must be made in both.
 */
#include "TrialResult.h"

#include "ProgramWords.h"
#include "RunStatus.h"

#include <QCoreApplication>

namespace {

// 100000 as "100 000".
QString grouped(int n)
{
    QString digits = QString::number(n);
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, u' ');
    return digits;
}

} // namespace

QString TrialResult::text(Line line) const
{
    const QString n = QString::number(count(line));
    switch (line) {
    case Fin:
        return QCoreApplication::translate("TrialResult", "Arrivés à %1 : %2").arg(Words::Fin, n);
    case FinTresor:
        return QCoreApplication::translate("TrialResult", "… dont trésor devant le robot : %1")
            .arg(n);
    case Bump:
        return QCoreApplication::translate("TrialResult", "Boum le mur : %1").arg(n);
    case Cap:
        break;
    }
    return QCoreApplication::translate("TrialResult", "Sans fin (%1 étapes atteintes) : %2")
        .arg(grouped(settings.cap), n);
}

QStringList TrialResult::lines() const
{
    QStringList all;
    for (int line = 0; line < lineCount; ++line)
        all << text(Line(line));
    return all;
}

QStringList TrialResult::failingLines() const
{
    QStringList all;
    if (judged) {
        // failing and goalFailures are filled side by side by judgeAgainst(), so one index serves
        // both.
        for (size_t i = 0; i < failing.size(); ++i)
            all << QCoreApplication::translate("TrialResult", "Plateau %1 : %2")
                       .arg(failing[i].index + 1)
                       .arg(goalFailures[i]);
        return all;
    }
    for (const BoardRun& board : failing) {
        QString why;
        switch (board.ending) {
        case BoardEnding::Bump:
            why = RunStatus::ended(RunEnding::Bumped, board.visits);
            break;
        case BoardEnding::Cap:
            why = QCoreApplication::translate("TrialResult", "sans fin");
            break;
        // Unjudged, a board that reached FIN is in failing only when it did not end at the chest,
        // so this wording holds.
        case BoardEnding::Fin:
            why =
                QCoreApplication::translate("TrialResult", "arrivé à %1, mais pas devant le trésor")
                    .arg(Words::Fin);
            break;
        }
        all << QCoreApplication::translate("TrialResult", "Plateau %1 : %2.")
                   .arg(board.index + 1)
                   .arg(why);
    }
    return all;
}

std::optional<quint64> TrialResult::seedOfLine(int line) const
{
    line -= int(heading.size());
    if (line >= 0 && line < lineCount) {
        const QList<quint64>& of = seeds[size_t(line)];
        return of.isEmpty() ? std::nullopt : std::optional<quint64>(of.first());
    }
    const qsizetype i = line - lineCount;
    if (i >= 0 && i < qsizetype(failing.size()))
        return failing[size_t(i)].seed;
    return std::nullopt;
}

void TrialResult::judgeAgainst(const std::function<QString(const BoardRun&)>& judge,
                               const QString& said, const std::vector<BoardRun>& boards,
                               bool partial)
{
    judged = true;
    // of() has already listed the boards that missed the chest; a goal may judge them otherwise,
    // so the list starts afresh. The seeds, and so the four counts, stay as they were.
    failing.clear();
    goalFailures.clear();
    for (const BoardRun& board : boards)
        if (const QString failure = judge(board); !failure.isEmpty()) {
            failing.push_back(board);
            goalFailures.push_back(failure);
        }
    // With 3 failures on 100 boards, a partial judge says 3 missed and a full one says 97 met. The
    // total is the member set by of(), hidden here by the parameter, so the boards passed must be
    // the same ones.
    const QString count =
        partial ? QCoreApplication::translate("TrialResult",
                                              "But manqué sur %1 plateaux sur %2 ; le reste du "
                                              "but ne se dit que sur les plateaux de l'exercice.")
                      .arg(RunStatus::number(int(failing.size())), RunStatus::number(this->boards))
                : QCoreApplication::translate("TrialResult", "But atteint sur %1 plateaux sur %2")
                      .arg(RunStatus::number(this->boards - int(failing.size())),
                           RunStatus::number(this->boards));
    heading = {said, count};
}

TrialResult TrialResult::of(const TrialSettings& settings, const std::vector<BoardRun>& boards)
{
    TrialResult result;
    result.settings = settings;
    result.boards = static_cast<int>(boards.size());
    for (const BoardRun& board : boards) {
        // A bump or a cap fails whatever tresor says.
        if (board.ending != BoardEnding::Fin || !board.tresor)
            result.failing.push_back(board);
        switch (board.ending) {
        case BoardEnding::Fin:
            result.seeds[Fin] << board.seed;
            // Such a board is in both lists, so the four counts can add up to more than the number
            // of boards.
            if (board.tresor)
                result.seeds[FinTresor] << board.seed;
            break;
        case BoardEnding::Bump:
            result.seeds[Bump] << board.seed;
            break;
        case BoardEnding::Cap:
            result.seeds[Cap] << board.seed;
            break;
        }
    }
    return result;
}
