#include "ToolCheck.h"

#include "AllowedTools.h"
#include "Formula.h"
#include "NodeKind.h"
#include "Procedures.h"
#include "ProgramNode.h"
#include "ProgramTree.h"
#include "ProgramWords.h"
#include "Sensors.h"

#include <QCoreApplication>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("ToolCheck", text);
}

QString procedureName(const QStringList& names, int n)
{
    if (n < names.size())
        return names[n];
    return n == 0 ? Words::MainProgramCaption : tr("procédure %1").arg(n);
}

// The word a condition uses that is not allowed; empty when none.
QString forbiddenInCondition(const QString& condition, const AllowedTools& allowed)
{
    const Formula formula = Formula::of(condition);
    if (formula.join == Formula::Join::Et && !allowed.et)
        return Words::Et.trimmed();
    if (formula.join == Formula::Join::Ou && !allowed.ou)
        return Words::Ou.trimmed();
    const bool two = formula.join != Formula::Join::None;
    for (const Formula::Literal& literal :
         two ? QList{formula.left, formula.right} : QList{formula.left}) {
        if (literal.negated && !allowed.non)
            return Words::Non.trimmed();
        if (literal.test >= 0 && !allowed.sensors[size_t(literal.test)])
            return Sensors::table[size_t(literal.test)].word;
    }
    return {};
}

// What a node uses that is not allowed; empty when none.
QString forbiddenIn(const ProgramNode& node, const AllowedTools& allowed)
{
    const QString& text = node.Text();
    switch (kindOf(node)) {
    case NodeKind::Action:
        if (const auto action = Words::actionOf(text); action && !allowed.actions[size_t(*action)])
            return text;
        return {};
    case NodeKind::Call:
        return allowed.procedures ? QString() : text;
    case NodeKind::Si:
        if (!allowed.si)
            return Words::Si.trimmed();
        return forbiddenInCondition(Words::conditionOf(text), allowed);
    case NodeKind::Tq:
        if (!allowed.tq)
            return Words::Tq.trimmed();
        return forbiddenInCondition(Words::conditionOf(text), allowed);
    default:
        return {};
    }
}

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
        for (int i = 1; i <= tree->Count(); ++i)
            if (const QString used = forbiddenIn(*tree->Item(i), allowed); !used.isEmpty())
                return tr("Le programme utilise « %1 » (dans « %2 »), qui n'est pas permis dans "
                          "cet exercice.")
                    .arg(used, procedureName(names, n));
        // A procedure nothing calls still holds work done with a tool the exercise forbids.
        if (n > 0 && !allowed.procedures && holdsInstructions(*tree))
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
            for (QStringView test : Formula::testTexts(condition)) {
                if (Sensors::indexOf(test) >= 0)
                    continue;
                const QString line = tr("« %1 » n'est pas un capteur : ce test est toujours faux.")
                                         .arg(test.toString());
                if (!lines.contains(line))
                    lines << line;
            }
        }
    }
    return lines;
}
