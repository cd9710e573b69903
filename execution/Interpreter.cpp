#include "Interpreter.h"

#include "Conditions.h"
#include "EventPump.h"
#include "NodeKind.h"
#include "Procedures.h"
#include "ProgramNode.h"
#include "ProgramTree.h"
#include "ProgramWords.h"
#include "RunRecording.h"
#include "World.h"

#include <limits>
#include <utility>
#include <vector>

namespace {

// The links the walk follows; a missing one yields nullptr, which ends the call.
ProgramNode* childOf(const ProgramNode* n)
{
    return n ? n->Child() : nullptr;
}

ProgramNode* nextOf(const ProgramNode* n)
{
    return n ? n->Next() : nullptr;
}

// What follows an instruction: its Next, or, when it is the last of its level, the Next
// of the block holding it (FIN, SINON, FIN SI; a TQ body ends with FIN TQ).
ProgramNode* after(const ProgramNode* n)
{
    // Keys are unique in a tree: the last sibling bears N's key exactly when it is N.
    if (n->LastSibling() == n)
        return nextOf(n->Parent());
    return n->Next();
}

using Loops = std::vector<std::pair<const ProgramNode*, int>>;

// The turn of the loop TQ is at: the next of the innermost loop when the walk comes back
// to it from its FIN TQ, else the first of a loop entered.
int loopTurn(Loops& loops, const ProgramNode* tq, bool& backToLoop)
{
    const bool again = backToLoop && !loops.empty() && loops.back().first == tq;
    backToLoop = false;
    if (again)
        return ++loops.back().second;
    loops.emplace_back(tq, 1);
    return 1;
}

} // namespace

Interpreter::Interpreter(const Procedures& procedures, World& world, EventPump& events,
                         std::function<int()> speed)
    : m_procedures(procedures), m_world(world), m_events(events), m_speed(std::move(speed))
{
}

void Interpreter::Executer(qint16 numero)
{
    m_abandoned = false;
    run(numero);
    m_visiting = {};
}

// What each visit tells: the node visited, to the recording and the watcher, then the
// pause of the chosen speed, in which the interface is served. Inline: it is the walk's
// every visit.
inline void Interpreter::visit(int numero, ProgramNode* n, int turn)
{
    m_visiting = {static_cast<qint16>(numero), n, turn};
    if (m_recording)
        m_recording->record(static_cast<qint16>(numero), n, turn);
    if (onVisit)
        onVisit(static_cast<qint16>(numero), n);
    m_events.visit((m_speed ? m_speed() : 0) * 25);
}

void Interpreter::run(int numero)
{
    // A call to a number with no tree, or a tree that lost a link, ends that call.
    if (numero < 0 || numero > std::numeric_limits<qint16>::max())
        return;
    const ProgramTree* tree = m_procedures.tree(numero);
    if (!tree || tree->Count() == 0)
        return;
    ProgramNode* n = tree->Item(1)->Root();
    if (n->Children() == 0)
        return;
    n = n->Child();

    const Conditions conditions(m_world.sensors());
    qint16& arret = m_world.Arret();
    bool fini = false;
    // The loops of this call that are going round, innermost last, with their turns.
    Loops loops;
    bool backToLoop = false;
    while (n) {
        if (arret == -1 || fini)
            return;
        const NodeKind kind = n->kind();
        const int turn = kind == NodeKind::Tq ? loopTurn(loops, n, backToLoop) : 0;
        visit(numero, n, turn);
        if (arret == -1 && m_abandoned) [[unlikely]]
            return;

        // The node's kind, action and condition were worked out when its text was set.
        switch (kind) {
        case NodeKind::Action:
            m_world.Actions(n->action(), arret);
            n = after(n);
            break;
        case NodeKind::Call:
            run(calledProcedure(n->Key()));
            n = after(n);
            break;
        case NodeKind::Si:
            if (conditions.Formule(n->formula())) {
                ProgramNode* alors = n->Child();
                // An empty ALORS leads straight to FIN SI; ALORS itself is passed through.
                n = childOf(alors) ? childOf(alors) : nextOf(nextOf(alors));
            } else {
                ProgramNode* sinon = nextOf(n->Child());
                // An empty SINON leads to FIN SI; a full one is passed through.
                n = childOf(sinon) ? childOf(sinon) : nextOf(sinon);
            }
            break;
        case NodeKind::Tq:
            if (conditions.Formule(n->formula())) {
                n = n->Child();
            } else {
                loops.pop_back();
                n = after(n);
            }
            break;
        case NodeKind::FinSi: {
            ProgramNode* si = n->Parent();
            n = si ? after(si) : nullptr;
            break;
        }
        case NodeKind::Sinon:
            n = n->Next();
            break;
        case NodeKind::FinTq:
            n = n->Parent();
            backToLoop = true;
            break;
        case NodeKind::Fin:
            fini = true;
            break;
        case NodeKind::Debut:
        case NodeKind::Alors:
        case NodeKind::Unknown:
            // Nothing to do and nowhere to go: visited again until the run is stopped.
            break;
        }
    }
}
