#pragma once

#include "Formula.h"
#include "NodeKind.h"
#include "ProgramWords.h"

#include <QString>

#include <optional>
#include <vector>

class ProgramTree;

// One instruction or block marker of a learner's program. Its kind is read from its key's
// first letter and its text (see NodeKind) whenever either is set, with the action it names
// and the condition of a block: a run reads them at every visit, millions of times a second.
class ProgramNode {
public:
    const QString& Key() const { return m_key; }
    const QString& Text() const { return m_text; }
    void setKey(const QString& key);
    void setText(const QString& text);

    NodeKind kind() const { return m_kind; }
    // The action an action node's text names; none for any other text.
    std::optional<Words::Action> action() const { return m_action; }
    // The condition of a SI or TQ block; false for any other node.
    const Formula& formula() const { return m_formula; }

    ProgramNode* Child() const { return m_children.empty() ? nullptr : m_children.front(); }
    int Children() const { return static_cast<int>(m_children.size()); }
    ProgramNode* Next() const;
    ProgramNode* Previous() const;
    ProgramNode* LastSibling() const { return m_parent->m_children.back(); }
    ProgramNode* Parent() const { return m_parent->isTop() ? nullptr : m_parent; }
    ProgramNode* Root() const;
    // This node is `block` or lies inside it.
    bool isWithin(const ProgramNode* block) const;
    // This node is one of `count` siblings from `first` on, or lies inside one.
    bool isWithin(const ProgramNode* first, int count) const;
    int Index() const { return m_index; }

    bool Selected() const;
    void setSelected(bool selected);

    // 0-based position among its siblings.
    int row() const { return m_row; }
    ProgramNode* childAt(int row) const { return m_children[static_cast<size_t>(row)]; }
    ProgramTree* tree() const { return m_tree; }

private:
    friend class ProgramTree;
    ProgramNode(ProgramTree* tree, QString key, QString text);
    bool isTop() const { return m_parent == nullptr; }
    // Works out the kind, the action and the condition again from the key and the text.
    void classify();

    ProgramTree* m_tree;
    QString m_key;
    QString m_text;
    ProgramNode* m_parent = nullptr; // the hidden top node for the roots
    std::vector<ProgramNode*> m_children;
    int m_row = 0;
    int m_index = 0;
    NodeKind m_kind = NodeKind::Unknown;
    std::optional<Words::Action> m_action;
    Formula m_formula;
};
