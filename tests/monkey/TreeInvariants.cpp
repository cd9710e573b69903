#include "TreeInvariants.h"

#include "FrmSaisie.h"
#include "NomsActions.h"
#include "Procedures.h"
#include "ProgramNode.h"
#include "ProgramTree.h"
#include "Workspace.h"

#include <algorithm>

namespace {

QString named(const ProgramNode* n)
{
    return QStringLiteral("%1 \"%2\"").arg(n->Key(), n->Text().left(60));
}

// The letter a key of each kind starts with.
QChar keyLetter(NodeKind kind)
{
    switch (kind) {
    case NodeKind::Action:
        return u'A';
    case NodeKind::Call:
        return u'P';
    case NodeKind::Fin:
    case NodeKind::FinSi:
    case NodeKind::FinTq:
        return u'E';
    default:
        return u'D';
    }
}

} // namespace

QString TreeInvariants::check(const Procedures& procedures, const Workspace& workspace)
{
    const int count = procedures.count();
    if (count != workspace.NbProcedures() + 1)
        return QStringLiteral("%1 trees for %2 editors")
            .arg(count)
            .arg(workspace.NbProcedures() + 1);
    m_history.resize(size_t(count));
    for (int p = 0; p < count; ++p) {
        const ProgramTree* tree = procedures.tree(p);
        if (!tree || tree != &workspace.editor(p)->tree())
            return QStringLiteral("procedure %1 has no tree of its own").arg(p);
        Walk walk{*tree, p, workspace, count, m_history[size_t(p)], {}};
        const QString where = QStringLiteral("procedure %1: ").arg(p);

        const auto& top = tree->topLevel();
        if (top.size() != 2 || kindOf(*top[0]) != NodeKind::Debut || top[0]->Key() != u"D" ||
            kindOf(*top[1]) != NodeKind::Fin || top[1]->Key() != u"E")
            return where + QStringLiteral("the top level is not exactly DEBUT, FIN");
        if (tree->Item(1) != top[0])
            return where + QStringLiteral("Item(1) is not DEBUT");
        for (int row = 0; row < int(top.size()); ++row)
            if (QString fault = checkNode(top[size_t(row)], nullptr, row, walk); !fault.isEmpty())
                return where + fault;
        if (tree->Count() != int(walk.keys.size()))
            return where + QStringLiteral("Count is %1 but %2 nodes hang in the tree")
                               .arg(tree->Count())
                               .arg(walk.keys.size());
        if (ProgramNode* s = tree->SelectedItem(); s && tree->find(s->Key()) != s)
            return where + QStringLiteral("the selected node is not in the tree");

        History& h = walk.history;
        for (const QString& key : std::as_const(h.present))
            if (!walk.keys.contains(key))
                h.gone.insert(key);
        h.present = std::move(walk.keys);
    }
    return {};
}

QString TreeInvariants::checkNode(const ProgramNode* node, const ProgramNode* parent, int row,
                                  Walk& walk)
{
    const QString& key = node->Key();
    if (node->tree() != &walk.tree || node->Parent() != parent || node->row() != row)
        return named(node) + QStringLiteral(" has broken links");
    if (walk.tree.find(key) != node || walk.tree.Item(node->Index()) != node)
        return named(node) + QStringLiteral(" is not found by its key or index");
    if (walk.keys.contains(key))
        return named(node) + QStringLiteral(" has a key used twice");
    walk.keys.insert(key);

    const NodeKind kind = kindOf(*node);
    if (kind == NodeKind::Unknown)
        return named(node) + QStringLiteral(" is of no known kind");
    if (key.isEmpty() || key.front() != keyLetter(kind))
        return named(node) + QStringLiteral(" has a key of the wrong family");
    History& h = walk.history;
    if (h.gone.contains(key))
        return named(node) + QStringLiteral(": a key that had gone came back");
    if (auto seen = h.kinds.constFind(key); seen == h.kinds.cend())
        h.kinds.insert(key, kind);
    else if (*seen != kind)
        return named(node) +
               QStringLiteral(" changed kind from %1 to %2").arg(int(*seen)).arg(int(kind));

    if (kind == NodeKind::Action) {
        const auto& noms = NomsActions();
        if (std::find(noms.begin(), noms.end(), node->Text()) == noms.end())
            return named(node) + QStringLiteral(" is an action of no known name");
    }
    if (kind == NodeKind::Call) {
        const int p = calledProcedure(key);
        if (walk.numero != 0)
            return named(node) + QStringLiteral(" is a call outside the main program");
        if (p < 1 || p >= walk.procedureCount)
            return named(node) + QStringLiteral(" calls no procedure");
        if (node->Text() != walk.workspace.editor(p)->Caption())
            return named(node) + QStringLiteral(" does not bear its procedure's name");
    }
    return checkChildren(node, walk);
}

QString TreeInvariants::checkChildren(const ProgramNode* node, Walk& walk)
{
    const int n = node->Children();
    auto kindAt = [node](int i) { return kindOf(*node->childAt(i)); };
    bool shaped = true;
    switch (kindOf(*node)) {
    case NodeKind::Action:
    case NodeKind::Call:
    case NodeKind::Fin:
    case NodeKind::FinSi:
    case NodeKind::FinTq:
        shaped = n == 0;
        break;
    case NodeKind::Debut:
    case NodeKind::Alors:
    case NodeKind::Sinon:
        for (int i = 0; i < n; ++i)
            shaped = shaped && isInstruction(kindAt(i));
        break;
    case NodeKind::Si:
        shaped = n == 3 && kindAt(0) == NodeKind::Alors && kindAt(1) == NodeKind::Sinon &&
                 kindAt(2) == NodeKind::FinSi;
        break;
    case NodeKind::Tq:
        shaped = n >= 1 && kindAt(n - 1) == NodeKind::FinTq;
        for (int i = 0; i + 1 < n; ++i)
            shaped = shaped && isInstruction(kindAt(i));
        break;
    case NodeKind::Unknown:
        break;
    }
    if (!shaped)
        return named(node) + QStringLiteral(" holds children that may not stand there");
    for (int i = 0; i < n; ++i)
        if (QString fault = checkNode(node->childAt(i), node, i, walk); !fault.isEmpty())
            return fault;
    return {};
}
