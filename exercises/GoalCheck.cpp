/*
 * Judges the end of one run against an exercise's goal, as a number in firstBroken() and as a
 * French sentence in firstFailure(). Both first deal with a run that stopped short of Fin, then
 * ask RuleKinds for the failure text of each rule in goal order and stop at the first text that is
 * not empty. The two walks have to keep the same order and the same tests, or the number and the
 * sentence would speak of different rules.
 */
#include "GoalCheck.h"

#include "Exercise.h"
#include "ExerciseCheck.h"
#include "RuleKinds.h"
#include "RunEnd.h"
#include "RunStatus.h"

#include <QCoreApplication>

namespace {

QString sentence(const QString& text)
{
    return text + u'.';
}

} // namespace

QString GoalCheck::cellText(int x, int y)
{
    // x is the column and y the row, both from 0, so they are swapped here: x = 4, y = 1 reads
    // "ligne 2, colonne 5".
    return QCoreApplication::translate("GoalCheck", "ligne %1, colonne %2").arg(y + 1).arg(x + 1);
}

QString GoalCheck::headingText(int direction)
{
    switch (direction) {
    case 0:
        return QCoreApplication::translate("GoalCheck", "tourné vers le nord");
    case 1:
        return QCoreApplication::translate("GoalCheck", "tourné vers l'est");
    case 2:
        return QCoreApplication::translate("GoalCheck", "tourné vers le sud");
    // Takes 3, and any other value too.
    default:
        return QCoreApplication::translate("GoalCheck", "tourné vers l'ouest");
    }
}

int GoalCheck::firstBroken(const Exercise& exercise, int board, const RunEnd& end, int instructions)
{
    switch (end.outcome) {
    case RunEnd::Outcome::Fin:
        break;
    case RunEnd::Outcome::Bump:
        return Bump;
    case RunEnd::Outcome::Cap:
        return Cap;
    case RunEnd::Outcome::Cancelled:
        return Cancelled;
    }
    // Past the fixed boards, or below 0, there is no board to point to and the rules are handed a
    // null pointer.
    const ExerciseBoard* fixed =
        board >= 0 && board < exercise.boards.size() ? &exercise.boards[board] : nullptr;
    // The index returned is 0 or more, so it cannot be mistaken for the negative values of Broken.
    for (int i = 0; i < exercise.goal.size(); ++i)
        if (!RuleKinds::of(exercise.goal[i].kind)
                 .failure(exercise.goal[i], fixed, end, instructions)
                 .isEmpty())
            return i;
    return Holds;
}

QString GoalCheck::firstFailure(const Exercise& exercise, int board, const RunEnd& end,
                                int instructions)
{
    switch (end.outcome) {
    case RunEnd::Outcome::Fin:
        break;
    case RunEnd::Outcome::Bump:
        return sentence(RunStatus::ended(RunEnding::Bumped, end.steps));
    case RunEnd::Outcome::Cap:
        // Stopped at the exercise's own limit, that limit is the news; else it never ends.
        if (end.steps < ExerciseCheck::StepCap)
            return sentence(QCoreApplication::translate(
                                "GoalCheck", "le programme n'a pas fini : %1, le plus que permet "
                                             "l'exercice")
                                .arg(RunStatus::ended(RunEnding::Stopped, end.steps).toLower()));
        // Lowered because the text follows a colon inside the sentence.
        return sentence(
            QCoreApplication::translate("GoalCheck", "le programme ne finit jamais : %1")
                .arg(RunStatus::ended(RunEnding::Stopped, end.steps).toLower()));
    case RunEnd::Outcome::Cancelled:
        return sentence(
            QCoreApplication::translate("GoalCheck", "vérification arrêtée avant la fin"));
    }
    const ExerciseBoard* fixed =
        board >= 0 && board < exercise.boards.size() ? &exercise.boards[board] : nullptr;
    for (const GoalRule& rule : exercise.goal) {
        const QString failure = RuleKinds::of(rule.kind).failure(rule, fixed, end, instructions);
        if (!failure.isEmpty())
            return sentence(failure);
    }
    return {};
}
