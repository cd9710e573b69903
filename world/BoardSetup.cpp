/*
 * Copies a world's drawn state into a comparable value, and puts the movable pieces back.
 */
#include "BoardSetup.h"

#include "World.h"

BoardSetup BoardSetup::of(const World& world)
{
    // Positional: keep the field order, since a swap would still compile.
    return {world.Rows(),      world.Cols(),    world.XRobot(), world.YRobot(),
            world.Direction(), world.XTresor(), world.YTresor()};
}

void BoardSetup::placeIn(World& world) const
{
    world.setRobot(xRobot, yRobot, direction);
    world.setTresor(xTresor, yTresor);
}
