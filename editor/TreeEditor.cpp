#include "TreeEditor.h"

#include "NodeKind.h"
#include "NomsActions.h"
#include "Procedures.h"
#include "ProgramTree.h"
#include "ProgramWords.h"

namespace {

// Where a new instruction goes relative to the selected node S.
enum class Where {
    Refused,
    BeforeSelf,    // just before S, at its level
    InPrevious,    // last child of the node before S (the block that ends at S)
    LastChild,     // last child of S
    EndOfLoopBody, // just before S's last child, its FIN TQ
    EndOfLevel,    // end of the block holding S: before FIN TQ inside a loop
};

struct Rule {
    NodeKind kind;
    Where inserer;
    Where ajouter;
};

// Instructions and anything unrecognised fall to the last row.
constexpr Rule rules[] = {
    {NodeKind::Debut, Where::Refused, Where::LastChild},
    {NodeKind::Alors, Where::Refused, Where::LastChild},
    {NodeKind::Sinon, Where::InPrevious, Where::LastChild},
    {NodeKind::FinSi, Where::InPrevious, Where::Refused},
    {NodeKind::Fin, Where::InPrevious, Where::Refused},
    {NodeKind::FinTq, Where::BeforeSelf, Where::Refused},
    {NodeKind::Tq, Where::BeforeSelf, Where::EndOfLoopBody},
    {NodeKind::Unknown, Where::BeforeSelf, Where::EndOfLevel},
};

const Rule& ruleFor(NodeKind kind)
{
    for (const Rule& rule : rules)
        if (rule.kind == kind)
            return rule;
    return rules[std::size(rules) - 1];
}

struct Landing {
    ProgramNode* relative = nullptr; // nullptr: refused
    ProgramTree::Relationship relationship = ProgramTree::Last;
};

// Every link may be missing in a tree a rename has bent; a missing one refuses.
Landing resolve(Where where, ProgramNode& s)
{
    switch (where) {
    case Where::Refused:
        return {};
    case Where::BeforeSelf:
        return {&s, ProgramTree::Previous};
    case Where::InPrevious:
        return {s.Previous(), ProgramTree::Child};
    case Where::LastChild:
        return {&s, ProgramTree::Child};
    case Where::EndOfLoopBody:
        return {s.Child() ? s.Child()->LastSibling() : nullptr, ProgramTree::Previous};
    case Where::EndOfLevel:
        if (s.Parent() && kindOf(*s.Parent()) == NodeKind::Tq)
            return {s.LastSibling(), ProgramTree::Previous};
        return {&s, ProgramTree::Last};
    }
    return {};
}

QString numbered(char16_t letter, qint64 n)
{
    return QChar(letter) + QString::number(n);
}

} // namespace

TreeEditor::TreeEditor(ProgramTree& tree, const Procedures& procedures)
    : m_tree(tree), m_procedures(procedures)
{
}

bool TreeEditor::editable() const
{
    // A run walks the trees live: no node may come or go under its feet.
    return !m_procedures.runInProgress();
}

ProgramNode* TreeEditor::place(ProgramNode& selected, const QString& key, const QString& text)
{
    const Rule& rule = ruleFor(kindOf(selected));
    const Landing landing =
        resolve(m_mode == PlacementMode::Inserer ? rule.inserer : rule.ajouter, selected);
    if (!landing.relative)
        return nullptr;
    return m_tree.Add(landing.relative->Key(), landing.relationship, key, text);
}

ProgramNode* TreeEditor::Greffer(const QString& NomAct, const QString& Cle)
{
    ProgramNode* s = m_tree.SelectedItem();
    if (!editable() || !s)
        return nullptr;
    if (m_mode == PlacementMode::Remplacer) {
        const NodeKind kind = kindOf(*s);
        if (kind != NodeKind::Action && kind != NodeKind::Call)
            return nullptr;
        s->setText(NomAct);
        s->setKey(Cle);
        return s;
    }
    ProgramNode* node = place(*s, Cle, NomAct);
    if (node)
        m_tree.EnsureVisible(node);
    return node;
}

void TreeEditor::action(int i)
{
    if (!editable() || i < 0 || i >= int(NomsActions().size()))
        return;
    // The counter moves even when the placement is then refused: keys stay fresh.
    const qint64 n = m_tree.incrementNbActions();
    Greffer(NomsActions()[size_t(i)], numbered(Words::KeyAction, n));
}

void TreeEditor::procedureCall(const QString& tag, const QString& caption)
{
    if (!editable())
        return;
    const qint64 n = m_tree.incrementNbAppels();
    Greffer(caption,
            QChar(Words::KeyCall) + tag + QChar(Words::CallSeparator) + QString::number(n));
}

void TreeEditor::controle(int i, const QString& condition)
{
    if (!editable() || i < 0 || i > 1)
        return;
    const bool si = i == 0;
    const qint64 n = m_tree.incrementNbControles();
    const QString key = numbered(Words::KeyBlock, n);
    ProgramNode* s = m_tree.SelectedItem();
    if (!s)
        return;

    if (m_mode == PlacementMode::Remplacer) {
        // Only the condition changes: the block keeps its kind, key and body.
        switch (kindOf(*s)) {
        case NodeKind::Si:
            s->setText(Words::Si + condition);
            break;
        case NodeKind::Tq:
            s->setText(Words::Tq + condition);
            break;
        default:
            break;
        }
        return;
    }

    ProgramNode* block = place(*s, key, (si ? Words::Si : Words::Tq) + condition);
    if (!block)
        return;
    if (m_mode == PlacementMode::Ajouter)
        m_tree.EnsureVisible(block);

    ProgramNode* end = nullptr;
    if (si) {
        ProgramNode* alors =
            m_tree.Add(key, ProgramTree::Child, numbered(Words::KeyBlock, n + 1), Words::Alors);
        m_tree.select(alors);
        m_tree.Add(key, ProgramTree::Child, numbered(Words::KeyBlock, n + 2), Words::Sinon);
        end = m_tree.Add(key, ProgramTree::Child, numbered(Words::KeyEnd, n + 3), Words::FinSi);
        for (int k = 0; k < 3; ++k)
            m_tree.incrementNbControles();
    } else {
        m_tree.select(block);
        end = m_tree.Add(key, ProgramTree::Child, numbered(Words::KeyEnd, n + 1), Words::FinTq);
        m_tree.incrementNbControles();
    }
    m_tree.EnsureVisible(end);
}

void TreeEditor::Supprimer()
{
    ProgramNode* s = m_tree.SelectedItem();
    if (!editable() || !s)
        return;
    const NodeKind kind = kindOf(*s);
    // DEBUT and FIN are the only roots; a rename can give one a block's text, yet neither
    // may go.
    if ((kind != NodeKind::Action && kind != NodeKind::Si && kind != NodeKind::Tq) || !s->Parent())
        return;
    // As a classic tree view does: the next sibling takes the selection, else the parent.
    ProgramNode* neighbour = s->Next() ? s->Next() : s->Parent();
    m_tree.Remove(s->Index());
    m_tree.select(neighbour);
}
