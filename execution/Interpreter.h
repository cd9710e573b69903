#pragma once

#include <QtGlobal>

#include <functional>

class EventPump;
class RunRecording;
class ProgramNode;
class Procedures;
class World;

// Runs a procedure by walking its tree live, node by node, pacing every visit.
// Knows no widget: the board and the sensor boxes are reached through the world.
class Interpreter {
public:
    // speed() is read afresh at every visit: the slider value, 0 to 10.
    Interpreter(const Procedures& procedures, World& world, EventPump& events,
                std::function<int()> speed);

    void Executer(qint16 numero);

    // Where every visit is written down; nullptr for none.
    void setRecording(RunRecording* recording) { m_recording = recording; }
    // The walk in progress ends without carrying out the visit it holds, once the stop
    // flag is set: the run is to be walked again from its start.
    void abandon() { m_abandoned = true; }

    // Where the walk is: the node visited last and its procedure's number, set before the
    // node is observed and carried out; none outside a walk. Read by whatever shows the
    // walk, when it wants to, rather than told millions of times a second.
    struct Visit {
        qint16 numero = 0;
        ProgramNode* node = nullptr;
        // For a TQ: which evaluation of its condition this is since the loop was entered,
        // from 1. 0 for any other node.
        int turn = 0;
    };
    Visit visiting() const { return m_visiting; }

    // Told of every visited node (after the stop test, before the events are processed),
    // with the number of the procedure it belongs to; lets a window mark it.
    std::function<void(qint16 numero, ProgramNode* node)> onVisit;

private:
    // Executer on any number a call key may hold.
    void run(int numero);
    void visit(int numero, ProgramNode* n, int turn);

    const Procedures& m_procedures;
    World& m_world;
    EventPump& m_events;
    std::function<int()> m_speed;
    Visit m_visiting;
    RunRecording* m_recording = nullptr;
    bool m_abandoned = false;
};
