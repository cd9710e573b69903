#include "RunStatus.h"

#include "World.h"

namespace {
// French puts 0 and 1 in the singular.
bool plural(int n)
{
    return n > 1;
}
} // namespace

RunEnding RunStatus::endingOf(const World& world)
{
    if (world.bumped())
        return RunEnding::Bumped;
    return world.Arret() == -1 ? RunEnding::Stopped : RunEnding::Finished;
}

QString RunStatus::ready()
{
    return QStringLiteral("Prêt");
}

QString RunStatus::running()
{
    return QStringLiteral("En cours…");
}

QString RunStatus::paused(int step)
{
    return QStringLiteral("En pause — étape %1").arg(step);
}

QString RunStatus::stepCount(int steps)
{
    return plural(steps) ? QStringLiteral("%1 étapes").arg(steps)
                         : QStringLiteral("%1 étape").arg(steps);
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
    return ended(endingOf(world), steps, world.moved());
}

QString RunStatus::ended(RunEnding ending, int steps, int moved)
{
    switch (ending) {
    case RunEnding::Finished: {
        // How far the robot went tells a program that did its job from one that only
        // turned on the spot.
        const QString distance = moved == 0 ? QStringLiteral("le robot n'a pas avancé")
                                 : plural(moved)
                                     ? QStringLiteral("le robot a avancé de %1 cases").arg(moved)
                                     : QStringLiteral("le robot a avancé de %1 case").arg(moved);
        return QStringLiteral("Terminé en %1 — %2").arg(stepCount(steps), distance);
    }
    case RunEnding::Stopped:
        return QStringLiteral("Arrêté après %1").arg(stepCount(steps));
    case RunEnding::Bumped:
        break;
    }
    return QStringLiteral("Boum le mur après %1").arg(stepCount(steps));
}
