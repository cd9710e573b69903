/*
 * Compares the blocks and words of a pupil's program with what an exercise allows. firstForbidden
 * walks each procedure's tree, has usesOf turn a node into rows of the tool table, and stops at
 * the first row the exercise refuses. unknownTests walks the same trees but gathers a line for
 * each condition word that is no sensor, which the other walk passes over. Procedure 0 is the main
 * program, and a tree's items are numbered from 1.
 */
#include "ToolCheck.h"

#include "AllowedTools.h"
#include "Formula.h"
#include "NodeKind.h"
#include "Procedures.h"
#include "ProgramNode.h"
#include "ProgramTree.h"
#include "ProgramWords.h"
#include "Sensors.h"
#include "Tools.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("ToolCheck", text);
}

// names may be shorter than the list of procedures, or empty: procedure 2 with no name given is
// shown as "procédure 2".
QString procedureName(const QStringList& names, int n)
{
    if (n < names.size())
        return names[n];
    return n == 0 ? Words::MainProgramCaption : tr("procédure %1").arg(n);
}

// The row of the tool table for an action or a sensor (by its row), or for a flag.
const Tool& toolOf(Tool::Group group, int index, bool AllowedTools::*flag = nullptr)
{
    const QList<Tool>& tools = Tools::all();
    // The table must hold a row for what is asked, as the result is dereferenced at once. Flags
    // are told apart by their member of AllowedTools, actions and sensors by their index.
    return *std::find_if(tools.begin(), tools.end(), [&](const Tool& tool) {
        return tool.group == group &&
               (group == Tool::Group::Flag ? tool.flag == flag : tool.index == index);
    });
}

const Tool& flagOf(bool AllowedTools::*flag)
{
    return toolOf(Tool::Group::Flag, 0, flag);
}

// One thing a node is built with, and how the pupil knows it there.
struct Use {
    // Points into the tool table, which must outlive the list of uses.
    const Tool* tool;
    QString shown;
};

void addCondition(QList<Use>& uses, const QString& condition)
{
    // The order decides which refusal the pupil reads first: for a negated test joined to a second
    // one, the list is the join, the negation, the first sensor, the second.
    const Formula formula = Formula::of(condition);
    if (formula.join == Formula::Join::Et)
        uses << Use{&flagOf(&AllowedTools::et), flagOf(&AllowedTools::et).caption};
    if (formula.join == Formula::Join::Ou)
        uses << Use{&flagOf(&AllowedTools::ou), flagOf(&AllowedTools::ou).caption};
    const bool two = formula.join != Formula::Join::None;
    for (const Formula::Literal& literal :
         two ? QList{formula.left, formula.right} : QList{formula.left}) {
        if (literal.negated)
            uses << Use{&flagOf(&AllowedTools::non), flagOf(&AllowedTools::non).caption};
        // A word that is no sensor has no tool to forbid; unknownTests reports it.
        if (literal.test >= 0) {
            const Tool& sensor = toolOf(Tool::Group::Sensor, literal.test);
            uses << Use{&sensor, sensor.word()};
        }
    }
}

// Every tool a node is built with, its block first, then its condition's words.
QList<Use> usesOf(const ProgramNode& node)
{
    const QString& text = node.Text();
    QList<Use> uses;
    switch (kindOf(node)) {
    case NodeKind::Action:
        // A text that names no action adds nothing, so toolOf is asked only for an action that was
        // found.
        if (const auto action = Words::actionOf(text))
            uses << Use{&toolOf(Tool::Group::Action, int(*action)), text};
        break;
    case NodeKind::Call:
        uses << Use{&flagOf(&AllowedTools::procedures), text};
        break;
    case NodeKind::Si:
    case NodeKind::Tq: {
        const Tool& block =
            flagOf(kindOf(node) == NodeKind::Si ? &AllowedTools::si : &AllowedTools::tq);
        uses << Use{&block, block.caption};
        addCondition(uses, Words::conditionOf(text));
        break;
    }
    default:
        break;
    }
    return uses;
}

// Lets an empty procedure pass where procedures are forbidden: only a body with at least one
// instruction counts.
bool holdsInstructions(const ProgramTree& tree)
{
    for (int i = 1; i <= tree.Count(); ++i)
        if (isInstruction(kindOf(*tree.Item(i))))
            return true;
    return false;
}

} // namespace

QString ToolCheck::firstForbidden(const Procedures& procedures, const QStringList& names,
                                  const AllowedTools& allowed)
{
    if (allowed.allowsEverything())
        return {};
    for (int n = 0; n < procedures.count(); ++n) {
        const ProgramTree* tree = procedures.tree(n);
        if (!tree)
            continue;
        // The body is searched before the procedure itself is judged, so a forbidden tool inside
        // it is named first.
        for (int i = 1; i <= tree->Count(); ++i)
            for (const Use& use : usesOf(*tree->Item(i)))
                if (!use.tool->allowedIn(allowed))
                    return tr("Le programme utilise « %1 » (dans « %2 »), qui n'est pas permis "
                              "dans cet exercice.")
                        .arg(use.shown, procedureName(names, n));
        // A procedure nothing calls still holds work done with a tool the exercise forbids.
        if (n > 0 && !flagOf(&AllowedTools::procedures).allowedIn(allowed) &&
            holdsInstructions(*tree))
            return tr("Le programme utilise la procédure « %1 », qui n'est pas permise dans cet "
                      "exercice.")
                .arg(procedureName(names, n));
    }
    return {};
}

QStringList ToolCheck::unknownTests(const Procedures& procedures)
{
    QStringList lines;
    for (int n = 0; n < procedures.count(); ++n) {
        const ProgramTree* tree = procedures.tree(n);
        if (!tree)
            continue;
        for (int i = 1; i <= tree->Count(); ++i) {
            const ProgramNode& node = *tree->Item(i);
            const NodeKind kind = kindOf(node);
            if (kind != NodeKind::Si && kind != NodeKind::Tq)
                continue;
            const QString condition = Words::conditionOf(node.Text());
            const Formula::Parts parts = Formula::partsOf(condition);
            // These views own no text: condition and parts must stay alive until the loop over
            // tests ends.
            QList<QStringView> tests{Formula::testOf(parts.left)};
            if (parts.join != Formula::Join::None)
                tests << Formula::testOf(parts.right);
            for (QStringView test : tests) {
                if (Sensors::indexOf(test) >= 0)
                    continue;
                const QString line = tr("« %1 » n'est pas un capteur : ce test est toujours faux.")
                                         .arg(test.toString());
                // The same unknown word in ten places gives one line, as whole messages are
                // compared.
                if (!lines.contains(line))
                    lines << line;
            }
        }
    }
    return lines;
}
