#include "TreeEditor.h"

#include "AddBlockCommand.h"
#include "AddInstructionCommand.h"
#include "ButtonCaptions.h"
#include "FlatSubtree.h"
#include "Limits.h"
#include "NodeKind.h"
#include "NomsActions.h"
#include "Procedures.h"
#include "ProgramTree.h"
#include "ProgramWords.h"
#include "RemoveBlockCommand.h"
#include "ReplaceCommand.h"

#include <QUndoStack>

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

// The SI and TQ blocks around a place: a block placed there has its body one deeper.
// Up the parent links only, never through the rest of the tree.
int depthAt(const ProgramTree& tree, const NodePlace& place)
{
    int depth = 0;
    const ProgramNode* n = place.parentKey().isEmpty() ? nullptr : tree.find(place.parentKey());
    for (; n; n = n->Parent()) {
        const NodeKind kind = kindOf(*n);
        if (kind == NodeKind::Si || kind == NodeKind::Tq)
            ++depth;
    }
    return depth;
}

} // namespace

TreeEditor::TreeEditor(ProgramTree& tree, const Procedures& procedures)
    : m_tree(tree), m_procedures(procedures), m_stack(std::make_unique<QUndoStack>())
{
    m_stack->setUndoLimit(UndoLimit);
}

TreeEditor::~TreeEditor() = default;

bool TreeEditor::canEdit() const
{
    // A run walks the trees live: no node may come or go under its feet.
    return !m_procedures.frozen();
}

void TreeEditor::undo()
{
    if (canEdit())
        m_stack->undo();
}

void TreeEditor::redo()
{
    if (canEdit())
        m_stack->redo();
}

// The step does the change itself: the press and a later redo take the same path, so what
// the history brings back is what the press did. The editor only decides what changes.
void TreeEditor::push(QUndoCommand* command)
{
    m_stack->push(command);
}

std::optional<NodePlace> TreeEditor::landing(ProgramNode& selected) const
{
    const Rule& rule = ruleFor(kindOf(selected));
    const Landing landing =
        resolve(m_mode == PlacementMode::Inserer ? rule.inserer : rule.ajouter, selected);
    ProgramNode* r = landing.relative;
    if (!r)
        return std::nullopt;
    switch (landing.relationship) {
    case ProgramTree::Child:
        return NodePlace(r, r->Children());
    case ProgramTree::Previous:
        return NodePlace(r->Parent(), r->row());
    case ProgramTree::Next:
        return NodePlace(r->Parent(), r->row() + 1);
    case ProgramTree::Last:
        return NodePlace(r->Parent(), r->LastSibling()->row() + 1);
    }
    return std::nullopt;
}

ProgramNode* TreeEditor::Greffer(const QString& NomAct, const QString& Cle)
{
    return greffer(NomAct, Cle, NomAct);
}

ProgramNode* TreeEditor::greffer(const QString& NomAct, const QString& Cle, const QString& caption)
{
    ProgramNode* s = m_tree.SelectedItem();
    if (!canEdit() || !s)
        return nullptr;
    if (m_mode == PlacementMode::Remplacer) {
        const NodeKind kind = kindOf(*s);
        if (kind != NodeKind::Action && kind != NodeKind::Call)
            return nullptr;
        if (s->Key() != Cle || s->Text() != NomAct)
            push(
                new ReplaceCommand(m_tree, m_names, caption, {s->Key(), s->Text()}, {Cle, NomAct}));
        return s;
    }
    const std::optional<NodePlace> place = landing(*s);
    if (!place)
        return nullptr;
    push(new AddInstructionCommand(m_tree, m_names, caption, *place, Cle, NomAct));
    return m_tree.find(Cle);
}

void TreeEditor::action(int i)
{
    if (!canEdit() || i < 0 || i >= int(NomsActions().size()))
        return;
    // The counter moves even when the placement is then refused: keys stay fresh.
    const qint64 n = m_tree.incrementNbActions();
    greffer(NomsActions()[size_t(i)], numbered(Words::KeyAction, n), Buttons::actions[size_t(i)]);
}

void TreeEditor::procedureCall(const QString& tag, const QString& caption)
{
    if (!canEdit())
        return;
    const qint64 n = m_tree.incrementNbAppels();
    greffer(caption, QChar(Words::KeyCall) + tag + QChar(Words::CallSeparator) + QString::number(n),
            caption);
}

void TreeEditor::controle(int i, const QString& condition)
{
    if (!canEdit() || i < 0 || i > 1)
        return;
    const bool si = i == 0;
    const qint64 n = m_tree.incrementNbControles();
    const QString key = numbered(Words::KeyBlock, n);
    ProgramNode* s = m_tree.SelectedItem();
    if (!s)
        return;
    const QString caption = Buttons::controles[size_t(i)];

    if (m_mode == PlacementMode::Remplacer) {
        // Only the condition changes: the block keeps its kind, key and body.
        QString text;
        switch (kindOf(*s)) {
        case NodeKind::Si:
            text = Words::Si + condition;
            break;
        case NodeKind::Tq:
            text = Words::Tq + condition;
            break;
        default:
            return;
        }
        if (text != s->Text())
            push(new ReplaceCommand(m_tree, m_names, caption, {s->Key(), s->Text()},
                                    {s->Key(), text}));
        return;
    }

    const std::optional<NodePlace> place = landing(*s);
    if (!place || depthAt(m_tree, *place) + 1 > MaxBlockDepth)
        return;
    std::vector<FlatSubtree::Entry> block{{key, (si ? Words::Si : Words::Tq) + condition, 0}};
    QString selected = key;
    if (si) {
        selected = numbered(Words::KeyBlock, n + 1);
        block.push_back({selected, Words::Alors, 1});
        block.push_back({numbered(Words::KeyBlock, n + 2), Words::Sinon, 1});
        block.push_back({numbered(Words::KeyEnd, n + 3), Words::FinSi, 1});
        for (int k = 0; k < 3; ++k)
            m_tree.incrementNbControles();
    } else {
        block.push_back({numbered(Words::KeyEnd, n + 1), Words::FinTq, 1});
        m_tree.incrementNbControles();
    }
    push(new AddBlockCommand(m_tree, m_names, caption, *place, FlatSubtree(std::move(block)),
                             selected));
}

void TreeEditor::Supprimer()
{
    ProgramNode* s = m_tree.SelectedItem();
    if (!canEdit() || !s)
        return;
    const NodeKind kind = kindOf(*s);
    // DEBUT and FIN are the only roots; a rename can give one a block's text, yet neither
    // may go.
    if ((kind != NodeKind::Action && kind != NodeKind::Si && kind != NodeKind::Tq) || !s->Parent())
        return;
    push(new RemoveBlockCommand(m_tree, m_names, *s));
}
