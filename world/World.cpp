// Placeholder until the world is built.
#include "World.h"

World::World(Random& random, Dialogs& dialogs, BoardView& board, SensorBoxes& sensors)
    : m_random(random), m_dialogs(dialogs), m_board(board), m_sensors(sensors)
{
}
void World::InitWindow() {}
void World::ClearWindow() {}
void World::InitPrg(const Placement&) {}
void World::TirerPosition(qint16&, qint16&, const QString&) {}
qint16 World::DevantMur() const { return 0; }
qint16 World::DevantMarque() const { return 0; }
qint16 World::SurMarque() const { return 0; }
qint16 World::DevantTresor() const { return 0; }
void World::AfficherRobotTests() {}
void World::Actions(const QString&, qint16&) {}
qint16 World::marque(int, int) const { return 0; }
void World::setRobot(qint16, qint16, qint16) {}
void World::setTresor(qint16, qint16) {}
