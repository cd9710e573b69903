/*
 * Walks the tree of every procedure and returns the first fault as text, or an empty string when
 * there is none. The walk goes top down: checkNode tests one node and hands it to checkChildren,
 * which tests the shape of the block and calls checkNode on each child. The keys met are gathered
 * in a Walk made afresh for each tree, while a History per procedure lasts from one check to the
 * next. Keys that vanish or return are noticed only by comparing two checks, so one object has to
 * be used through a whole session.
 */
#include "TreeInvariants.h"

#include "FrmSaisie.h"
#include "NomsActions.h"
#include "Procedures.h"
#include "ProgramNode.h"
#include "ProgramTree.h"
#include "ProgramWords.h"
#include "Workspace.h"

#include <algorithm>

namespace {

// The two strings go in through one arg call, so a "%1" inside a node's text is not taken for a
// placeholder.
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
    // DEBUT, SI, ALORS, SINON and TQ share this letter, so it cannot tell them apart; the kinds
    // kept in the history do.
    default:
        return u'D';
    }
}

} // namespace

QString TreeInvariants::check(const Procedures& procedures, const Workspace& workspace,
                              Allowance allowance)
{
    if (allowance == Allowance::Replacement)
        m_history.clear();
    // Editor 0 holds the main program, which NbProcedures leaves out: with 2 procedures there must
    // be 3 trees.
    const int count = procedures.count();
    if (count != workspace.NbProcedures() + 1)
        return QStringLiteral("%1 trees for %2 editors")
            .arg(count)
            .arg(workspace.NbProcedures() + 1);
    // Histories go by procedure number: those still in range are kept and a new procedure starts
    // with an empty one. The size must not change in the loop below, where each Walk holds a
    // reference into this vector.
    m_history.resize(size_t(count));
    for (int p = 0; p < count; ++p) {
        const ProgramTree* tree = procedures.tree(p);
        if (!tree || tree != &workspace.editor(p)->tree())
            return QStringLiteral("procedure %1 has no tree of its own").arg(p);
        Walk walk{*tree, p, workspace, count, m_history[size_t(p)], allowance, {}};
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
        // Every node reached has added one key, duplicates being refused on the way. A Count of 7
        // with 6 keys thus means a node still registered but hanging nowhere.
        if (tree->Count() != int(walk.keys.size()))
            return where + QStringLiteral("Count is %1 but %2 nodes hang in the tree")
                               .arg(tree->Count())
                               .arg(walk.keys.size());
        if (ProgramNode* s = tree->SelectedItem(); s && tree->find(s->Key()) != s)
            return where + QStringLiteral("the selected node is not in the tree");

        History& h = walk.history;
        const std::array<qint64, 3> counters{tree->NbActions(), tree->NbControles(),
                                             tree->NbAppels()};
        // Equal counters pass, and removing nodes must not lower them: going from 5 to 4 would let
        // number 5 be given twice.
        for (size_t c = 0; c < counters.size(); ++c)
            if (counters[c] < h.counters[c])
                return where + QStringLiteral("a key counter went back from %1 to %2")
                                   .arg(h.counters[c])
                                   .arg(counters[c]);
        h.counters = counters;
        // A key present at the last check and missing now has gone, with the text it had then.
        // This must come before present is overwritten below.
        for (auto it = h.present.cbegin(); it != h.present.cend(); ++it)
            if (!walk.keys.contains(it.key()))
                h.gone.insert(it.key(), it.value());
        // Keys brought back by an undo or a redo are no longer gone; left there, they would be
        // refused at the next plain edit.
        for (auto it = walk.keys.cbegin(); it != walk.keys.cend(); ++it)
            h.gone.remove(it.key());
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
    // Both lookups must lead to this very node, not merely to one with an equal key.
    if (walk.tree.find(key) != node || walk.tree.Item(node->Index()) != node)
        return named(node) + QStringLiteral(" is not found by its key or index");
    // Keys are unique within one tree only; two procedures may each have the same key.
    if (walk.keys.contains(key))
        return named(node) + QStringLiteral(" has a key used twice");
    walk.keys.insert(key, node->Text());

    const NodeKind kind = kindOf(*node);
    if (kind == NodeKind::Unknown)
        return named(node) + QStringLiteral(" is of no known kind");
    if (key.isEmpty() || key.front() != keyLetter(kind))
        return named(node) + QStringLiteral(" has a key of the wrong family");
    History& h = walk.history;
    // After a replacement the history is empty, so this can only concern an edit, an undo or a
    // redo.
    if (auto went = h.gone.constFind(key); went != h.gone.cend()) {
        if (walk.allowance != Allowance::History)
            return named(node) + QStringLiteral(": a key that had gone came back");
        // A call comes back under its procedure's current name, checked below.
        if (kind != NodeKind::Call && node->Text() != *went)
            return named(node) +
                   QStringLiteral(" came back from the history as \"%1\"").arg(went->left(60));
    }
    if (QString fault = checkKeyNumber(node, kind, walk); !fault.isEmpty())
        return fault;
    // Kinds outlive the nodes: a key first seen on an SI cannot later stand for a TQ, even after
    // it has gone and come back.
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
        // 0 is the main program, which cannot be called. The range is tested before the number is
        // used to fetch an editor.
        if (p < 1 || p >= walk.procedureCount)
            return named(node) + QStringLiteral(" calls no procedure");
        if (node->Text() != walk.workspace.editor(p)->Caption())
            return named(node) + QStringLiteral(" does not bear its procedure's name");
    }
    return checkChildren(node, walk);
}

// The number in a key was given by its counter: DEBUT and FIN bear none, a call's follows
// its procedure's number and the separator.
QString TreeInvariants::checkKeyNumber(const ProgramNode* node, NodeKind kind, const Walk& walk)
{
    if (kind == NodeKind::Debut || kind == NodeKind::Fin)
        return {};
    const QString& key = node->Key();
    // The counter of controls serves the block nodes, their closing nodes included; actions and
    // calls switch to their own below.
    qint64 counter = walk.tree.NbControles();
    QStringView digits = QStringView(key).mid(1);
    if (kind == NodeKind::Action) {
        counter = walk.tree.NbActions();
    } else if (kind == NodeKind::Call) {
        counter = walk.tree.NbAppels();
        // For a call to procedure 2 numbered 5, only the 5 after the separator is compared with
        // the counter.
        digits = digits.mid(digits.indexOf(Words::CallSeparator) + 1);
    }
    bool ok = false;
    const qint64 n = digits.toLongLong(&ok);
    // The counter equals the last number given: at 3, numbers 1 to 3 pass and 4 fails, as does a
    // key without digits.
    if (!ok || n < 1 || n > counter)
        return named(node) +
               QStringLiteral(" bears a number its counter (%1) never gave").arg(counter);
    return {};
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
        // The count is tested first, so the three children are read only when they exist.
        shaped = n == 3 && kindAt(0) == NodeKind::Alors && kindAt(1) == NodeKind::Sinon &&
                 kindAt(2) == NodeKind::FinSi;
        break;
    case NodeKind::Tq:
        // The closing node is the last child and the body comes before it; a loop with an empty
        // body has that one child alone.
        shaped = n >= 1 && kindAt(n - 1) == NodeKind::FinTq;
        for (int i = 0; i + 1 < n; ++i)
            shaped = shaped && isInstruction(kindAt(i));
        break;
    case NodeKind::Unknown:
        break;
    }
    if (!shaped)
        return named(node) + QStringLiteral(" holds children that may not stand there");
    // The index is passed as the expected row, so a child whose own row disagrees with its place
    // is caught.
    for (int i = 0; i < n; ++i)
        if (QString fault = checkNode(node->childAt(i), node, i, walk); !fault.isEmpty())
            return fault;
    return {};
}
