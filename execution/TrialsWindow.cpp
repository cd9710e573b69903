/*
 * Shows a trial's result as lines in a list and turns clicks into signals; it draws and searches
 * nothing itself. The rows are stacked in a fixed order: the optional heading, the result's own
 * heading lines, its counts, then the failing boards. Both failingBoard() and choose() translate a
 * row by subtracting what stands above, so they depend on fill() having stored the result and the
 * heading count that match the list. The busy and shrinking flags, with the current row, decide
 * whether the shrink button can be pressed.
 */
#include "TrialsWindow.h"

#include "ShrinkControls.h"
#include "WindowDesign.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

TrialsWindow::TrialsWindow(QWidget* parent)
    : QDialog(parent, Qt::Tool), m_list(new QListWidget(this)),
      m_garder(new QPushButton(tr("Garder ce plateau"), this)),
      m_memes(new QPushButton(tr("Essayer sur les mêmes plateaux"), this)),
      m_plusPetit(new QPushButton(tr("Plus petit plateau"), this)), m_reduit(new QLabel(this))
{
    setObjectName(QStringLiteral("TrialsWindow"));
    setWindowTitle(Caption());
    m_list->setObjectName(QStringLiteral("LstResultats"));
    m_list->setAccessibleName(tr("Résultats"));
    m_garder->setObjectName(QStringLiteral("CmdGarder"));
    m_garder->setToolTip(tr("Le plateau de la fenêtre d'exécution devient le plateau fixe"));
    m_memes->setObjectName(QStringLiteral("CmdMemesPlateaux"));
    m_memes->setToolTip(tr("Les mêmes 100 plateaux, pour vérifier une correction"));
    ShrinkControls::setUp(m_plusPetit, m_reduit);
    auto* fermer = new QPushButton(tr("Fermer"), this);
    fermer->setObjectName(QStringLiteral("CmdFermer"));
    // A dialog's push buttons are auto-default unless told otherwise, and Enter in the list would
    // then press one of them as well as activating the line.
    for (QPushButton* button : {m_garder, m_memes, m_plusPetit, fermer})
        button->setAutoDefault(false);
    applyDesign(this, {{"LstResultats", 120, 120, 6495, 2895},
                       {"CmdGarder", 120, 3120, 2055, 375},
                       {"CmdMemesPlateaux", 2280, 3120, 3255, 375},
                       {"CmdFermer", 5640, 3120, 975, 375},
                       {"CmdPlusPetit", 120, 3600, 2055, 375},
                       {"lblReduit", 2280, 3600, 4335, 615}});
    placeWindow(this, {4000, 3000, 6735, 4335});
    // A long line widens the window rather than being cut.
    m_list->setTextElideMode(Qt::ElideNone);
    connect(fermer, &QPushButton::clicked, this, &QWidget::close);
    connect(m_garder, &QPushButton::clicked, this, &TrialsWindow::keepRequested);
    connect(m_memes, &QPushButton::clicked, this, &TrialsWindow::sameBoardsRequested);
    // One button, two meanings: during a search it cancels, otherwise it asks for the current
    // row's board. The row is checked again here, so a row without a failing board emits nothing.
    connect(m_plusPetit, &QPushButton::clicked, this, [this] {
        if (m_shrinking) {
            emit shrinkCancelled();
            return;
        }
        if (const int board = failingBoard(m_list->currentRow()); board >= 0)
            emit shrinkRequested(board);
    });
    // Only a failing board can be made smaller.
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        // A running search keeps the button enabled on any row, since it is then the way to
        // cancel. The same condition is worked out in setBusy() and setShrinking(); change the
        // three together.
        m_plusPetit->setEnabled(m_shrinking || (!m_busy && failingBoard(row) >= 0));
    });
    connect(m_list, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { choose(m_list->row(item)); });
    connect(m_list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { choose(m_list->row(item)); });
}

QString TrialsWindow::Caption() const
{
    return tr("Essayer sur 100 plateaux");
}

void TrialsWindow::show(const TrialResult& result, const QString& heading)
{
    fill(result, heading);
    present();
}

void TrialsWindow::present()
{
    // Qualified because this class's own show(), which takes a result, hides the base's.
    QDialog::show();
    raise();
    activateWindow();
    m_list->setFocus();
}

void TrialsWindow::fill(const TrialResult& result, const QString& heading)
{
    // The result and m_headingLines must both be in place before setCurrentRow(0) below: its
    // signal runs failingBoard() on them to set the shrink button. Selecting that row does not go
    // through choose(), so filling the list asks for no replay.
    m_result = result;
    m_list->clear();
    m_headingLines = heading.isEmpty() ? 0 : 1;
    if (!heading.isEmpty())
        m_list->addItem(heading);
    m_list->addItems(result.allLines());
    m_list->setCurrentRow(0);
    // Beside the scroll bar that a hundred lines always have.
    const int widest = m_list->sizeHintForColumn(0) + 2 * m_list->frameWidth() + 8 +
                       m_list->verticalScrollBar()->sizeHint().width();
    if (widest > m_list->width()) {
        // The list, the window and the close button move by the same amount: a list 430 wide that
        // needs 500 adds 70 to each. The window never narrows here for a later, shorter result.
        // The close button is not a member, so it is found by the object name given in the
        // constructor.
        const int grow = widest - m_list->width();
        m_list->resize(widest, m_list->height());
        resize(width() + grow, height());
        if (auto* fermer = findChild<QPushButton*>(QStringLiteral("CmdFermer")))
            fermer->move(fermer->x() + grow, fermer->y());
    }
}

void TrialsWindow::setBusy(bool busy)
{
    m_busy = busy;
    m_garder->setEnabled(!busy);
    m_memes->setEnabled(!busy);
    m_plusPetit->setEnabled(m_shrinking || (!busy && failingBoard(m_list->currentRow()) >= 0));
}

int TrialsWindow::failingBoard(int row) const
{
    // With one heading line, two lines in m_result.heading and n count lines, row 3 + n is board 0
    // and row 2 + n gives -1. An empty list's current row of -1 also ends up as -1.
    const int board = row - m_headingLines - int(m_result.heading.size()) - TrialResult::lineCount;
    return board >= 0 && board < int(m_result.failing.size()) ? board : -1;
}

void TrialsWindow::setShrinking(bool shrinking)
{
    m_shrinking = shrinking;
    ShrinkControls::setShrinking(m_plusPetit, m_reduit, shrinking);
    m_plusPetit->setEnabled(shrinking || (!m_busy && failingBoard(m_list->currentRow()) >= 0));
}

void TrialsWindow::showShrunk(const QString& text)
{
    ShrinkControls::showAnswer(m_reduit, text);
}

void TrialsWindow::choose(int row)
{
    // The heading row becomes -1 here. The test is on the optional, not on the number, so a seed
    // of 0 is still sent.
    if (const std::optional<quint64> seed = m_result.seedOfLine(row - m_headingLines))
        emit replayRequested(*seed);
}
