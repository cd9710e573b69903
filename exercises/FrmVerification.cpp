/*
 * Shows the outcome of a check as a list, one line a board below some head lines, and reports by
 * signal which board is chosen or is to be shrunk. It runs no check itself: its owner hands it
 * progress, results and shrink answers. fill rebuilds the list from the stored result and sets
 * m_headLines, the offset by which the other methods turn a row into an index in m_result.boards.
 * So fill must come before a row is worked out or selected.
 */
#include "FrmVerification.h"

#include "RunStatus.h"
#include "ShrinkControls.h"
#include "TabWithin.h"
#include "Twips.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <QVBoxLayout>
#include <algorithm>

FrmVerification::FrmVerification(QWidget* parent)
    : QWidget(parent), m_list(new QListWidget(this)), m_plusPetit(new QPushButton(this)),
      m_reduit(new QLabel(this))
{
    setObjectName(QStringLiteral("FrmVerification"));
    setWindowTitle(Caption());
    m_list->setObjectName(QStringLiteral("LstVerification"));
    m_list->setAccessibleName(tr("Vérification"));
    m_list->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(twips(120), twips(120), twips(120), twips(120));
    layout->addWidget(m_list);
    ShrinkControls::setUp(m_plusPetit, m_reduit);
    m_reduit->hide();
    auto* below = new QHBoxLayout;
    below->addWidget(m_plusPetit, 0, Qt::AlignTop);
    below->addWidget(m_reduit, 1);
    layout->addLayout(below);
    resize(twips(7200), twips(3000));
    // One button serves both ways: it cancels while a shrink runs, and asks for one otherwise. The
    // board is worked out at the click, from the row then current.
    connect(m_plusPetit, &QPushButton::clicked, this, [this] {
        if (m_shrinking)
            emit shrinkCancelled();
        else if (const int board = shrinkable(); board >= 0)
            emit shrinkRequested(board);
    });
    connect(m_list, &QListWidget::currentRowChanged, this, [this] { updateShrink(); });
    // Activation and click both lead to choose; a platform that activates on a click can send both
    // for one gesture, so choose has to bear being repeated.
    connect(m_list, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { choose(m_list->row(item)); });
    connect(m_list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { choose(m_list->row(item)); });
}

QString FrmVerification::hiddenNote() const
{
    return tr("Ce plateau est caché : cherche sur les exemples ce qui peut arriver.");
}

QString FrmVerification::Caption() const
{
    return tr("Vérification");
}

void FrmVerification::showRunning(int boards)
{
    // With the result emptied and one head line, row 0 maps to index -1: choosing it does nothing,
    // no board can be shrunk, and setStale returns early until a result comes.
    m_result = CheckResult();
    m_headLines = 1;
    m_list->clear();
    m_list->addItem(tr("Vérification sur %1 plateaux…").arg(RunStatus::number(boards)));
    m_list->setCurrentRow(0);
}

void FrmVerification::showProgress(int done, int total)
{
    // Progress that arrives once boards are listed is dropped, so it can't overwrite a result's
    // first line.
    if (m_list->count() == 1 && m_result.boards.isEmpty())
        m_list->item(0)->setText(tr("Vérification : %1 plateaux sur %2…")
                                     .arg(RunStatus::number(done), RunStatus::number(total)));
}

void FrmVerification::showResult(const CheckResult& result, const QString& successMessage)
{
    m_result = result;
    // Kept because setStale fills the list again later; m_stale is reset before fill, which reads
    // it.
    m_successMessage = successMessage;
    m_stale = false;
    m_reduit->clear();
    m_reduit->hide();
    fill();
    // The first board that failed, ready to be chosen; else the count.
    int row = 0;
    for (qsizetype i = 0; i < result.boards.size(); ++i)
        if (!result.boards[i].passed()) {
            // With two head lines, a first failure at index 2 selects row 4.
            row = m_headLines + int(i);
            break;
        }
    m_list->setCurrentRow(row);
}

void FrmVerification::setStale(bool stale)
{
    if (stale == m_stale || (m_result.boards.isEmpty() && m_result.refusal.isEmpty()))
        return;
    // The selection is kept as a board index, because the number of head lines changes with the
    // heading. Row 3 under one head line is index 2, and becomes row 4 under two. The max below
    // catches a head line that is no longer there.
    const int row = m_list->currentRow() - m_headLines;
    m_stale = stale;
    fill();
    m_list->setCurrentRow(std::max(0, row + m_headLines));
    updateShrink();
}

QString FrmVerification::staleHeading() const
{
    return tr("Le programme a changé depuis cette vérification : choisis « Vérifier » à nouveau.");
}

void FrmVerification::setHeading(const QString& heading)
{
    // Only stored: it shows at the next fill.
    m_heading = heading;
}

void FrmVerification::fill()
{
    m_list->clear();
    QStringList lines = m_result.lines();
    if (m_stale) {
        // Lines of another program: greyed, under a heading that says so, and no "Bravo".
        if (m_result.refusal.isEmpty())
            lines[0] = tr("Avant ce changement : %1.").arg(m_result.count().toLower());
        lines.prepend(staleHeading());
    } else if (m_result.passed() && !m_successMessage.isEmpty()) {
        // Goes just after the first line; the heading is prepended later, so index 1 still means
        // that place here.
        lines.insert(1, m_successMessage);
    }
    if (!m_stale && !m_heading.isEmpty() && m_result.refusal.isEmpty())
        lines.prepend(m_heading);
    // Whatever isn't a board's line is a head line: 7 lines for 4 boards make 3. This needs
    // lines() to give one line a board, at the end and in order.
    m_headLines = int(lines.size() - m_result.boards.size());
    m_list->addItems(lines);
    if (!m_stale)
        return;
    const QColor grey = palette().color(QPalette::Disabled, QPalette::Text);
    // Starts at 1 to leave the stale heading in its normal colour.
    for (int i = 1; i < m_list->count(); ++i)
        m_list->item(i)->setForeground(grey);
}

void FrmVerification::choose(int row)
{
    // A head line gives a negative index and is ignored.
    const int board = row - m_headLines;
    if (board < 0 || board >= m_result.boards.size())
        return;
    const BoardCheck& chosen = m_result.boards[board];
    if (!chosen.hidden) {
        emit boardChosen(chosen.board);
        return;
    }
    // A hidden board is never drawn: what failed on it is said, and the examples stay in
    // the list beside it.
    QListWidgetItem* item = m_list->item(row);
    const QString note = hiddenNote();
    // Choosing the same line twice adds the note once. The next fill drops it.
    if (!item->text().endsWith(note))
        item->setText(chosen.line() + u'\n' + note);
    item->setToolTip(note);
    // Read again by a screen reader, with the note.
    QAccessibleEvent event(m_list, QAccessible::NameChanged);
    // Names the line that changed, rather than the list as a whole.
    event.setChild(row);
    QAccessible::updateAccessibility(&event);
}

void FrmVerification::setFirstRandomBoard(int board)
{
    m_firstRandom = board;
    updateShrink();
}

int FrmVerification::shrinkable() const
{
    const int board = m_list->currentRow() - m_headLines;
    if (m_stale || board < 0 || board >= m_result.boards.size())
        return -1;
    const BoardCheck& line = m_result.boards[board];
    // Gives the check's own board number, not its place in the list. With m_firstRandom at 3, a
    // failed visible board 4 gives 4, and board 2 gives -1.
    return !line.passed() && !line.hidden && line.board >= m_firstRandom ? line.board : -1;
}

void FrmVerification::updateShrink()
{
    // Stays enabled during a shrink whatever the row, since the button then cancels.
    m_plusPetit->setEnabled(m_shrinking || shrinkable() >= 0);
}

void FrmVerification::setShrinking(bool shrinking)
{
    m_shrinking = shrinking;
    ShrinkControls::setShrinking(m_plusPetit, m_reduit, shrinking);
    // Not hidden again when the shrink ends, so the answer stays readable; showResult clears it.
    if (shrinking)
        m_reduit->show();
    updateShrink();
}

void FrmVerification::showShrunk(const QString& text)
{
    m_reduit->show();
    ShrinkControls::showAnswer(m_reduit, text);
}

void FrmVerification::closeEvent(QCloseEvent* event)
{
    // Sent before QWidget handles the event, so directly connected slots run while the window is
    // still open.
    emit closed();
    QWidget::closeEvent(event);
}

bool FrmVerification::focusNextPrevChild(bool next)
{
    return TabWithin::move(this, next);
}
