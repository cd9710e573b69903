#include "TreeEditor.h"

#include "AddBlockCommand.h"
#include "AddInstructionCommand.h"
#include "ButtonCaptions.h"
#include "EditCommand.h"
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

// The place itself, straight from the links: every link may be missing in a tree a rename
// has bent; a missing one refuses.
std::optional<NodePlace> resolve(Where where, ProgramNode& s)
{
    switch (where) {
    case Where::Refused:
        return std::nullopt;
    case Where::BeforeSelf:
        return NodePlace(s.Parent(), s.row());
    case Where::InPrevious:
        if (ProgramNode* previous = s.Previous())
            return NodePlace(previous, previous->Children());
        return std::nullopt;
    case Where::LastChild:
        return NodePlace(&s, s.Children());
    case Where::EndOfLoopBody:
        if (s.Children() > 0)
            return NodePlace(&s, s.Children() - 1);
        return std::nullopt;
    case Where::EndOfLevel:
        if (s.Parent() && kindOf(*s.Parent()) == NodeKind::Tq)
            return NodePlace(s.Parent(), s.LastSibling()->row());
        return NodePlace(s.Parent(), s.LastSibling()->row() + 1);
    }
    return std::nullopt;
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

void TreeEditor::followRenames()
{
    for (int i = 0; i < m_stack->count(); ++i)
        if (auto* step = dynamic_cast<EditCommand*>(const_cast<QUndoCommand*>(m_stack->command(i))))
            step->followRename();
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
    return resolve(m_mode == PlacementMode::Inserer ? rule.inserer : rule.ajouter, selected);
}

ProgramNode* TreeEditor::refuse(Refusal refusal, const ProgramNode* selected)
{
    m_refusal = refusal;
    m_refusedAt = selected ? selected->Text() : QString();
    return nullptr;
}

Refusal TreeEditor::noLanding(ProgramNode& selected) const
{
    const Rule& rule = ruleFor(kindOf(selected));
    if ((m_mode == PlacementMode::Inserer ? rule.inserer : rule.ajouter) != Where::Refused)
        return Refusal::NoPlace;
    return m_mode == PlacementMode::Inserer ? Refusal::NothingBefore : Refusal::NothingAfter;
}

ProgramNode* TreeEditor::Greffer(const QString& NomAct, const QString& Cle)
{
    return greffer(NomAct, Cle, NomAct);
}

ProgramNode* TreeEditor::greffer(const QString& NomAct, const QString& Cle, const QString& caption)
{
    ProgramNode* s = m_tree.SelectedItem();
    m_refusal = Refusal::None;
    if (!canEdit())
        return refuse(Refusal::Running, s);
    if (!s)
        return refuse(Refusal::NoSelection, s);
    if (m_mode == PlacementMode::Remplacer) {
        const NodeKind kind = kindOf(*s);
        if (kind == NodeKind::Si || kind == NodeKind::Tq)
            return refuse(Refusal::ReplaceBlockWithAction, s);
        if (kind != NodeKind::Action && kind != NodeKind::Call)
            return refuse(Refusal::ReplaceNeedsInstruction, s);
        // The same action again only gives the node a fresh key: to the pupil nothing
        // happened, most likely "Remplacer" left on after use.
        const bool sameText = s->Text() == NomAct;
        if (s->Key() != Cle || !sameText)
            push(
                new ReplaceCommand(m_tree, m_names, caption, {s->Key(), s->Text()}, {Cle, NomAct}));
        if (sameText)
            refuse(Refusal::SameInstruction, s);
        return s;
    }
    const std::optional<NodePlace> place = landing(*s);
    if (!place)
        return refuse(noLanding(*s), s);
    push(new AddInstructionCommand(m_tree, m_names, caption, *place, Cle, NomAct));
    return m_tree.find(Cle);
}

void TreeEditor::action(int i)
{
    m_refusal = Refusal::None;
    if (!canEdit()) {
        refuse(Refusal::Running, m_tree.SelectedItem());
        return;
    }
    if (i < 0 || i >= int(NomsActions().size()))
        return;
    if (m_tree.NbActions() >= MaxKeyCounter) {
        refuse(Refusal::NoKeyLeft, m_tree.SelectedItem());
        return;
    }
    // The counter moves even when the placement is then refused: keys stay fresh.
    const qint64 n = m_tree.incrementNbActions();
    greffer(NomsActions()[size_t(i)], numbered(Words::KeyAction, n), Buttons::actions[size_t(i)]);
}

void TreeEditor::procedureCall(const QString& tag, const QString& caption)
{
    m_refusal = Refusal::None;
    if (!canEdit()) {
        refuse(Refusal::Running, m_tree.SelectedItem());
        return;
    }
    if (m_tree.NbAppels() >= MaxKeyCounter) {
        refuse(Refusal::NoKeyLeft, m_tree.SelectedItem());
        return;
    }
    const qint64 n = m_tree.incrementNbAppels();
    greffer(caption, QChar(Words::KeyCall) + tag + QChar(Words::CallSeparator) + QString::number(n),
            caption);
}

void TreeEditor::controle(int i, const QString& condition)
{
    m_refusal = Refusal::None;
    if (!canEdit()) {
        refuse(Refusal::Running, m_tree.SelectedItem());
        return;
    }
    if (i < 0 || i > 1)
        return;
    // A block takes up to four keys; the counter never passes what a file can hold.
    if (m_tree.NbControles() > MaxKeyCounter - 4) {
        refuse(Refusal::NoKeyLeft, m_tree.SelectedItem());
        return;
    }
    const bool si = i == 0;
    const qint64 n = m_tree.incrementNbControles();
    const QString key = numbered(Words::KeyBlock, n);
    ProgramNode* s = m_tree.SelectedItem();
    if (!s) {
        refuse(Refusal::NoSelection, s);
        return;
    }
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
            refuse(Refusal::ReplaceNeedsBlock, s);
            return;
        }
        if (text != s->Text())
            push(new ReplaceCommand(m_tree, m_names, caption, {s->Key(), s->Text()},
                                    {s->Key(), text}));
        else
            refuse(Refusal::SameCondition, s);
        return;
    }

    const std::optional<NodePlace> place = landing(*s);
    if (!place) {
        refuse(noLanding(*s), s);
        return;
    }
    if (depthAt(m_tree, *place) + 1 > MaxBlockDepth) {
        refuse(Refusal::TooDeep, s);
        return;
    }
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
    m_refusal = Refusal::None;
    if (!canEdit()) {
        refuse(Refusal::Running, s);
        return;
    }
    if (!s) {
        refuse(Refusal::NoSelection, s);
        return;
    }
    const NodeKind kind = kindOf(*s);
    // DEBUT and FIN are the only roots; a rename can give one a block's text, yet neither
    // may go.
    if (!s->Parent() || kind == NodeKind::Debut || kind == NodeKind::Fin) {
        refuse(Refusal::RemoveFrame, s);
        return;
    }
    if (kind == NodeKind::Call) {
        refuse(Refusal::RemoveCall, s);
        return;
    }
    if (kind != NodeKind::Action && kind != NodeKind::Si && kind != NodeKind::Tq) {
        refuse(Refusal::RemoveFixed, s);
        return;
    }
    push(new RemoveBlockCommand(m_tree, m_names, *s));
}
