#pragma once

#include "FramePacer.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QElapsedTimer>
#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QStaticText>
#include <QStyle>

#include <memory>
#include <vector>

class Coverage;
class ProgramNode;
class ProgramTree;
class ProgramTreeRows;
class QStyleOptionViewItem;

// The tree view of a program: dotted lines and +/- boxes, one row per shown node, the
// tree's selection shown and chosen with the mouse or the keys, kept highlighted when
// another control has the focus, and the tree's "make visible" requests obeyed. The node
// being run is shown bold on a coloured background.
//
// It draws its own rows rather than going through an item model: an item view lays all its
// rows out again after any insertion under an open block, and a pupil's click must not cost
// more in a long program than in a short one. Screen readers see it as a tree whose items
// nest as the program does.
class ProgramTreeView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit ProgramTreeView(QWidget* parent = nullptr);
    ~ProgramTreeView() override;

    // Shows that tree; the view never owns it.
    void setTree(ProgramTree* tree);
    ProgramTree* tree() const;
    const ProgramTreeRows* rows() const { return m_rows.get(); }

    // Where a node's row is, in the viewport; empty when it is inside a closed block.
    QRect visualRect(const ProgramNode* node) const;
    // The node of the row under that point of the viewport; nullptr beside the rows.
    ProgramNode* nodeAt(const QPoint& point) const;
    int indentation() const { return m_indent; }

    bool isExpanded(const ProgramNode* node) const;
    void expand(ProgramNode* node);
    void collapse(ProgramNode* node);
    void expandAll();
    void collapseAll();

    // Opens the blocks around the node and scrolls its row into view.
    void scrollTo(const ProgramNode* node);

    // nullptr clears the mark. Told at every visit of a run: while a frame is held back,
    // the mark is only noted, here, and drawn when the frame comes.
    void setRunningNode(ProgramNode* node)
    {
        if (node && m_pacer.pending()) {
            m_running = node;
            return;
        }
        moveRunningNode(node);
    }
    ProgramNode* runningNode() const { return m_running; }
    // What the held run found at the marked node, shown beside its row and said in its
    // description (a condition's "vrai" or "faux"); empty for nothing. Goes when the mark
    // moves on.
    void setRunningValue(const QString& value);
    QString runningValue(const ProgramNode* node) const
    {
        return node && node == m_valueNode ? m_runningValue : QString();
    }
    // The node drawn with the running mark: the running node as of the last frame.
    ProgramNode* markedNode() const { return m_shown; }

    // What ran of the program, shown on its rows: those that never ran grey and in italics,
    // the others' tooltips saying how often they ran. nullptr shows nothing; the view never
    // owns it, and whoever gives it calls again when it changes.
    void setCoverage(const Coverage* coverage);
    // Shown and never ran.
    bool neverRan(const ProgramNode* node) const;

    // The screen reader's item for a node, made on demand and kept while the node lives.
    QAccessibleInterface* accessibleItem(ProgramNode* node);
    // Tells a screen reader that the node's row has the focus, as a row newly focused, also
    // when the keyboard is elsewhere (a button the pupil is pressing): it speaks the row.
    void focusAgain(ProgramNode* node);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void moveRunningNode(ProgramNode* node);
    void measure();
    void updateScrollBars();
    void noteWidths(int first, int count);
    int visibleRowCount() const;
    QRect rowRect(int row) const;
    void updateRow(int row);
    // The key of the picture the row was copied from; 0 when it was drawn stroke by stroke.
    qint64 drawRow(QPainter& painter, int row, const QRect& area) const;
    void drawBranches(QPainter& painter, const ProgramNode* node, int depth, const QRect& rect,
                      const QRect& area) const;
    void initItemOption(QStyleOptionViewItem& option, const ProgramNode* node) const;
    // The view's font in bold: the running row's, and the one rows are measured in.
    QFont boldFont() const;
    void select(ProgramNode* node);
    // Goes to the next row whose text starts with what was just typed; false when the
    // key typed no letter.
    bool typeAhead(const QString& text);
    void toggle(ProgramNode* node);
    void showSelection(ProgramNode* current);
    void showRunningNode();
    void nodesAboutToBeRemoved(ProgramNode* first, int count);
    // Forgets the items of `count` siblings from `first` on and of all in them; every item
    // for nullptr.
    void forgetAccessibleItems(const ProgramNode* first, int count = 1);
    void announce(ProgramNode* node, QAccessible::Event event);
    // The block was opened or closed.
    void announceOpening(ProgramNode* node);

    QPointer<ProgramTree> m_tree;
    std::unique_ptr<ProgramTreeRows> m_rows;
    ProgramNode* m_selected = nullptr; // the row drawn selected
    QHash<const ProgramNode*, QAccessible::Id> m_accessibleItems;

    int m_rowHeight = 16;
    int m_indent = 20;
    // The widest text met since the tree was set: the horizontal extent never shrinks
    // under a pupil's feet, and no edit has to measure every row again.
    int m_widestText = 0;
    // A program says the same few texts over and over: each is shaped once, so that
    // opening 50,000 rows costs look-ups rather than text layout.
    mutable QHash<QString, int> m_textWidths;
    // Each text laid out once, in the plain and in the bold font, for painting.
    const QStaticText& staticText(const QString& text, bool bold) const;
    // Forgets the widths, texts and pictures laid out: a new tree, a new font or style.
    void forgetLayouts();
    // Between a row's box and its text, as the style keeps it around the item's text.
    int textMargin() const;
    mutable QHash<QString, QStaticText> m_texts;
    mutable QHash<QString, QStaticText> m_boldTexts;
    // Plain rows' pictures, drawn once for each look, palette, state and pixel ratio.
    struct RowLook {
        QString text;
        quint64 columns = 0; // an ancestor's line runs down that column
        int depth = 0;
        int flags = 0;
        bool operator==(const RowLook& other) const
        {
            return text == other.text && columns == other.columns && depth == other.depth &&
                   flags == other.flags;
        }
        friend size_t qHash(const RowLook& look, size_t seed = 0)
        {
            return qHashMulti(seed, look.text, look.columns, look.depth, look.flags);
        }
    };
    struct RowPicture {
        QPixmap picture;
        qint64 palette = 0;
        QStyle::State state;
        qreal ratio = 1;
    };
    static constexpr int maxPictureDepth = 64;
    mutable QHash<RowLook, RowPicture> m_rowPictures;
    mutable qint64 m_rowPictureBytes = 0;
    // The picture a plain row is drawn from, made if `make`; nullptr for a row that is not
    // plain, too deep, at a ratio where it would not land on whole pixels, or where the style
    // paints under a plain row: that row is drawn stroke by stroke.
    const QPixmap* rowPicture(const ProgramNode* node, int depth,
                              const QStyleOptionViewItem& option, bool make) const;
    // For each row's place in the viewport, from the top: the picture last painted there
    // whole, emptySlot below the last row, 0 for anything else.
    static constexpr qint64 emptySlot = -1;
    mutable std::vector<qint64> m_slotPictures;
    int visibleSlotCount() const;
    // Whether the style's item panel, for a row in that state, paints nothing.
    bool plainPanelIsBlank(const QStyleOptionViewItem& plain) const;
    struct PanelProbe {
        const QStyle* style = nullptr;
        QStyle::State state;
        qint64 palette = 0;
        bool blank = false;
    };
    mutable PanelProbe m_panelProbe;

    QString m_typed;
    QElapsedTimer m_typedSince;

    // The row last scrolled to, until the scroll bars have settled: a bar that comes or goes
    // after a change resizes the viewport later, and the row is then scrolled to again.
    const ProgramNode* m_settling = nullptr;

    ProgramNode* m_running = nullptr;
    const ProgramNode* m_valueNode = nullptr;
    const Coverage* m_coverage = nullptr;
    QString m_runningValue;
    // The mark moves at every visit of a run, millions of times a second at full speed: its
    // rows are redrawn at most once a frame, the last shown node kept here.
    ProgramNode* m_shown = nullptr;
    FramePacer m_pacer{[this] { showRunningNode(); }};
};
