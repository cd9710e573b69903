/*
 * Turns a run's state, counts and ending into the French sentences shown to the pupil. Nothing is
 * kept between calls: each function builds its text from its arguments alone. For a run that is
 * over, of() has endingOf() read the world, then hands the result to ended(). Step counts pass
 * through stepCount(), which picks the singular or plural, and number(), which groups the digits.
 */
#include "RunStatus.h"

#include "World.h"

#include <QCoreApplication>

#include <cstdlib>

namespace {
// French puts 0 and 1 in the singular.
bool plural(int n)
{
    return n > 1;
}
} // namespace

RunEnding RunStatus::endingOf(const World& world)
{
    // Tested before Arret, which a bump sets too: the other way round, a bump could be told as a
    // stop.
    if (world.bumped())
        return RunEnding::Bumped;
    return world.Arret() == -1 ? RunEnding::Stopped : RunEnding::Finished;
}

QString RunStatus::ready()
{
    return QCoreApplication::translate("RunStatus", "Prêt");
}

QString RunStatus::running()
{
    return QCoreApplication::translate("RunStatus", "En cours…");
}

QString RunStatus::paused(int step)
{
    return QCoreApplication::translate("RunStatus", "En pause — étape %1").arg(number(step));
}

QString RunStatus::number(int n)
{
    // Widened to 64 bits before abs, because the lowest int, -2147483648, has no positive
    // counterpart in an int.
    QString digits = QString::number(std::abs(qint64(n)));
    // Goes from right to left, so an insertion never shifts the places still to come: 1234567 is
    // cut at 4, then at 1, giving 1 234 567. Stopping above 0 keeps 200 from starting with a
    // space.
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QChar(0x00A0));
    // The sign goes on last, so that it is not counted as a digit: -200 would otherwise be cut
    // just after its sign.
    return n < 0 ? QLatin1Char('-') + digits : digits;
}

QString RunStatus::pausedAt(int step, int last)
{
    return QCoreApplication::translate("RunStatus", "En pause — étape %1 sur %2")
        .arg(number(step), number(last));
}

QString RunStatus::stepOf(int step, int last)
{
    return QCoreApplication::translate("RunStatus", "étape %1 sur %2")
        .arg(number(step), number(last));
}

QString RunStatus::forgotten(int steps)
{
    return QCoreApplication::translate("RunStatus", "Étapes 1 à %1 oubliées").arg(number(steps));
}

QString RunStatus::recordingDropped()
{
    return QCoreApplication::translate("RunStatus",
                                       "Programme modifié : les étapes enregistrées sont effacées");
}

QString RunStatus::withCondition(const QString& line, const QString& why)
{
    // Both texts are put in by one arg call, so a "%2" inside line stays as it is instead of being
    // replaced by why.
    return QCoreApplication::translate("RunStatus", "%1 — %2").arg(line, why);
}

QString RunStatus::stepCount(int steps)
{
    return plural(steps) ? QCoreApplication::translate("RunStatus", "%1 étapes").arg(number(steps))
                         : QCoreApplication::translate("RunStatus", "%1 étape").arg(number(steps));
}

QString RunStatus::againstGoal(int steps, const QString& missing)
{
    return missing.isEmpty()
               ? QCoreApplication::translate("RunStatus", "Terminé en %1 — but atteint !")
                     .arg(stepCount(steps))
               : QCoreApplication::translate("RunStatus", "Terminé en %1 — pas encore : %2")
                     .arg(stepCount(steps), missing);
}

QString RunStatus::of(RunState state, const World& world, int steps)
{
    switch (state) {
    case RunState::Ready:
        return ready();
    case RunState::Running:
        return running();
    case RunState::Paused:
        return paused(steps);
    case RunState::Finished:
        break;
    }
    // The world is consulted only here, for a finished run; the other states are told without it.
    return ended(endingOf(world), steps, world.moved());
}

QString RunStatus::ended(RunEnding ending, int steps, int moved)
{
    // Only a run that reached its end uses moved, so callers telling a stop or a bump can leave it
    // at its default.
    switch (ending) {
    case RunEnding::Finished: {
        // How far the robot went tells a program that did its job from one that only
        // turned on the spot.
        const QString distance =
            moved == 0 ? QCoreApplication::translate("RunStatus", "le robot n'a pas avancé")
            : plural(moved)
                ? QCoreApplication::translate("RunStatus", "le robot a avancé de %1 cases")
                      .arg(moved)
                : QCoreApplication::translate("RunStatus", "le robot a avancé de %1 case")
                      .arg(moved);
        return QCoreApplication::translate("RunStatus", "Terminé en %1 — %2")
            .arg(stepCount(steps), distance);
    }
    case RunEnding::Stopped:
        return QCoreApplication::translate("RunStatus", "Arrêté après %1").arg(stepCount(steps));
    case RunEnding::Bumped:
        break;
    }
    return QCoreApplication::translate("RunStatus", "Boum le mur après %1").arg(stepCount(steps));
}
