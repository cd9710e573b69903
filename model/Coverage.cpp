/*
 * Adds up, board after board, how often the nodes of a program were visited, and words the result
 * in French. addBoard feeds the totals and clear empties them; neverRan reads them and decides
 * what tooltip and neverRunLine say. The totals are keyed by node pointer, so they mean something
 * only while the counted nodes still exist.
 */
#include "Coverage.h"

#include "NodeKind.h"
#include "Procedures.h"
#include "ProgramNode.h"
#include "ProgramTree.h"
#include "VisitCounts.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("Coverage", text);
}

// The instructions of a piece: itself when it is one, and all inside it.
int instructionsIn(const ProgramNode* node)
{
    int count = isInstruction(kindOf(*node)) ? 1 : 0;
    for (const ProgramNode* child = node->Child(); child; child = child->Next())
        count += instructionsIn(child);
    return count;
}

} // namespace

void Coverage::clear()
{
    m_boards = 0;
    m_counts.clear();
}

void Coverage::addBoard(const VisitCounts& visits)
{
    ++m_boards;
    // The boards total rises once per call, so forEach must hand over a node at most once for a
    // board; visits adds up over the boards.
    visits.forEach([this](const ProgramNode* node, int count) {
        Count& c = m_counts[node];
        ++c.boards;
        c.visits += count;
    });
}

bool Coverage::neverRan(const ProgramNode* node) const
{
    if (isEmpty() || !node)
        return false;
    switch (kindOf(*node)) {
    case NodeKind::Debut:
    case NodeKind::Unknown:
        return false;
    case NodeKind::Alors:
    // An empty branch has nothing to run and so is not reported. Otherwise the answer comes from
    // the children, without looking up the branch's own count.
    case NodeKind::Sinon: {
        // A branch ran when anything in it did.
        if (!node->Child())
            return false;
        for (const ProgramNode* child = node->Child(); child; child = child->Next())
            if (!neverRan(child))
                return false;
        return true;
    }
    default:
        // Being absent from the totals is the test: a node handed to addBoard with a count of 0
        // would pass as having run.
        return !m_counts.contains(node);
    }
}

QString Coverage::tooltip(const ProgramNode* node) const
{
    if (isEmpty() || !node || neverRan(node))
        return {};
    // value() gives an empty Count for a node without totals, such as a DEBUT that was not
    // counted, and the zero visits then mean no tooltip.
    const Count count = m_counts.value(node);
    if (count.visits == 0)
        return {};
    const QString times = count.visits > 1 ? tr("%1 fois").arg(count.visits) : tr("1 fois");
    if (m_boards == 1)
        return tr("exécuté %1").arg(times);
    const QString onBoards =
        count.boards > 1 ? tr("sur %1 plateaux").arg(count.boards) : tr("sur 1 plateau");
    // With 3 boards, a node visited 4 times on one and once on another reads "exécuté sur 2
    // plateaux sur 3, 5 fois".
    return tr("exécuté %1 sur %2, %3").arg(onBoards).arg(m_boards).arg(times);
}

QString Coverage::neverRunLine(const Procedures& procedures,
                               const std::function<QString(int numero)>& nameOf) const
{
    if (isEmpty())
        return {};
    int instructions = 0;
    QStringList pieces;
    for (int numero = 0; numero < procedures.count(); ++numero) {
        const ProgramTree* tree = procedures.tree(numero);
        if (!tree || tree->Count() == 0)
            continue;
        const ProgramNode* debut = tree->Item(1)->Root();
        const QString where = numero == 0 ? QString() : tr(" dans « %1 »").arg(nameOf(numero));
        // A procedure never called is one piece.
        bool anyRan = false;
        // isInstruction is needed too, because neverRan also answers false for an unknown node,
        // which must not make the procedure look called.
        for (const ProgramNode* child = debut->Child(); child && !anyRan; child = child->Next())
            anyRan = !neverRan(child) && isInstruction(kindOf(*child));
        if (numero > 0 && !anyRan) {
            if (const int count = instructionsIn(debut); count > 0) {
                instructions += count;
                pieces << tr("la procédure « %1 »").arg(nameOf(numero));
            }
            continue;
        }
        // Stops at the outermost node that never ran and counts its whole content there, so
        // nothing inside is listed or counted twice. A branch holding two simple instructions
        // gives one piece and adds 2.
        const std::function<void(const ProgramNode*)> look = [&](const ProgramNode* node) {
            for (const ProgramNode* child = node->Child(); child; child = child->Next()) {
                const NodeKind kind = kindOf(*child);
                if (neverRan(child) &&
                    (isInstruction(kind) || kind == NodeKind::Alors || kind == NodeKind::Sinon)) {
                    instructions += instructionsIn(child);
                    pieces << (isInstruction(kind)
                                   ? tr("« %1 »").arg(child->Text())
                                   : tr("%1 de « %2 »").arg(child->Text(), node->Text())) +
                                  where;
                } else {
                    look(child);
                }
            }
        };
        look(debut);
    }
    if (instructions == 0)
        return {};
    const QString count = instructions > 1
                              ? tr("Jamais exécutés : %1 instructions").arg(instructions)
                              : tr("Jamais exécutée : 1 instruction");
    // Both texts go in through one arg call, so a "%1" inside a name or a node's text is not taken
    // for a placeholder.
    return tr("%1 (%2)").arg(count, pieces.join(tr(", ")));
}
