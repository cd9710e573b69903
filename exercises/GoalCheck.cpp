#include "GoalCheck.h"

#include "Exercise.h"
#include "ProgramWords.h"
#include "RunEnd.h"
#include "RunStatus.h"
#include "Sensors.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// Where the robot stands at the end, for a sentence to begin with.
QString robotEnds(const RunEnd& end)
{
    return QCoreApplication::translate("GoalCheck", "le robot finit en %1")
        .arg(GoalCheck::cellText(end.robot.x(), end.robot.y()));
}

QString marksCount(qsizetype n)
{
    return n == 1 ? QCoreApplication::translate("GoalCheck", "une marque")
                  : QCoreApplication::translate("GoalCheck", "%1 marques").arg(n);
}

QString sentence(const QString& text)
{
    return text + u'.';
}

QString ruleFailure(const GoalRule& rule, const ExerciseBoard* board, const RunEnd& end,
                    int instructions)
{
    switch (rule.kind) {
    case GoalRule::Kind::Sensor: {
        // The reader lets no other word in.
        const int i = Sensors::indexOf(rule.sensor);
        if (i < 0 || (end.sensors[size_t(i)] != 0) == rule.value)
            return {};
        return QCoreApplication::translate("GoalCheck", "%1 ; il %2 finir %3")
            .arg(robotEnds(end),
                 rule.value ? QCoreApplication::translate("GoalCheck", "devait")
                            : QCoreApplication::translate("GoalCheck", "ne devait pas"),
                 Sensors::phrase(i));
    }
    case GoalRule::Kind::Cell:
        if (!board || !board->arrival || end.robot == *board->arrival)
            return {};
        return QCoreApplication::translate("GoalCheck", "%1 ; il devait finir en %2")
            .arg(robotEnds(end), GoalCheck::cellText(board->arrival->x(), board->arrival->y()));
    case GoalRule::Kind::Orientation:
        if (end.direction == rule.direction)
            return {};
        return QCoreApplication::translate("GoalCheck", "le robot finit %1 ; il devait finir %2")
            .arg(GoalCheck::headingText(end.direction), GoalCheck::headingText(rule.direction));
    case GoalRule::Kind::Marks: {
        if (!board || !board->finalMarks)
            return {};
        QList<QPoint> wanted = *board->finalMarks;
        std::sort(wanted.begin(), wanted.end(), RunEnd::before);
        QList<QPoint> missing;
        std::set_difference(wanted.begin(), wanted.end(), end.marques.begin(), end.marques.end(),
                            std::back_inserter(missing), RunEnd::before);
        if (!missing.isEmpty())
            return missing.size() == 1
                       ? QCoreApplication::translate("GoalCheck", "il manque une marque en %1")
                             .arg(GoalCheck::cellText(missing[0].x(), missing[0].y()))
                       : QCoreApplication::translate("GoalCheck",
                                                     "il manque %1 marques, dont une en %2")
                             .arg(missing.size())
                             .arg(GoalCheck::cellText(missing[0].x(), missing[0].y()));
        const qsizetype extra = end.marques.size() - wanted.size();
        if (extra > 0)
            return QCoreApplication::translate("GoalCheck", "il reste %1 en trop")
                .arg(marksCount(extra));
        return {};
    }
    case GoalRule::Kind::NoMark:
        if (end.marques.isEmpty())
            return {};
        return QCoreApplication::translate("GoalCheck", "il reste %1 en trop")
            .arg(marksCount(end.marques.size()));
    case GoalRule::Kind::MaxInstructions:
        if (instructions <= rule.limit)
            return {};
        return QCoreApplication::translate(
                   "GoalCheck", "le programme a %1 instructions ; il doit en avoir au plus %2")
            .arg(instructions)
            .arg(rule.limit);
    case GoalRule::Kind::MaxSteps:
        if (end.steps <= rule.limit)
            return {};
        return QCoreApplication::translate("GoalCheck",
                                           "le robot a fait %1 ; il devait en faire au plus %2")
            .arg(RunStatus::stepCount(end.steps))
            .arg(rule.limit);
    }
    return {};
}

} // namespace

QString GoalCheck::cellText(int x, int y)
{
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
    default:
        return QCoreApplication::translate("GoalCheck", "tourné vers l'ouest");
    }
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
        const QString failure = ruleFailure(rule, fixed, end, instructions);
        if (!failure.isEmpty())
            return sentence(failure);
    }
    return {};
}
