// Placeholder until the interpreter is built.
#include "Interpreter.h"

Interpreter::Interpreter(const Procedures& procedures, World& world, EventPump& events,
                         std::function<int()> speed)
    : m_procedures(procedures), m_world(world), m_events(events), m_speed(std::move(speed))
{
}
void Interpreter::Executer(qint16) {}
