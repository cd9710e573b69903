#pragma once

#include <QString>

#include <vector>

class ProgramTree;

// One instruction or block marker of a learner's program. Its kind is read from
// its key's first letter and its text (see NodeKind), never stored.
class ProgramNode {
public:
    const QString& Key() const { return m_key; }
    const QString& Text() const { return m_text; }
    void setKey(const QString& key);
    void setText(const QString& text);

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

    ProgramTree* m_tree;
    QString m_key;
    QString m_text;
    ProgramNode* m_parent = nullptr; // the hidden top node for the roots
    std::vector<ProgramNode*> m_children;
    int m_row = 0;
    int m_index = 0;
};
