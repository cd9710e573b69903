#include "RunStatus.h"

#include "World.h"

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
    return QStringLiteral("En pause — pas %1").arg(step);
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
    return ended(endingOf(world), steps);
}

QString RunStatus::ended(RunEnding ending, int steps)
{
    switch (ending) {
    case RunEnding::Finished:
        return QStringLiteral("Terminé en %1").arg(RunStatus::steps(steps));
    case RunEnding::Stopped:
        return QStringLiteral("Arrêté après %1").arg(RunStatus::steps(steps));
    case RunEnding::Bumped:
        break;
    }
    return QStringLiteral("Boum le mur après %1").arg(RunStatus::steps(steps));
}

QString RunStatus::steps(int steps)
{
    // "pas" does not change with the number.
    return QStringLiteral("%1 pas").arg(steps);
}
