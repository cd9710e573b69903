#include "FrmConsigne.h"

#include "AccessibleEvents.h"
#include "AllowedToolsText.h"
#include "BoardThumbnail.h"
#include "ExerciseCheck.h"
#include "TabWithin.h"
#include "Twips.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>
#include <QVBoxLayout>

FrmConsigne::FrmConsigne(const Exercise& exercise, QWidget* parent)
    : QWidget(parent), m_exercise(exercise), m_text(new QTextEdit(this)), m_hints(new QLabel),
      m_hintsArea(new QScrollArea(this))
{
    setObjectName(QStringLiteral("FrmConsigne"));
    setWindowTitle(Caption());

    m_text->setObjectName(QStringLiteral("TxtConsigne"));
    // Named as the window, so that a screen reader says which exercise it is as the text takes
    // the keyboard; a caret, so that the arrows read it line by line.
    m_text->setAccessibleName(Caption());
    m_text->setPlainText(AllowedToolsText::sentence(exercise.allowed) + u'\n' + exercise.statement);
    // Read-only, a text a screen reader reads as text, where a browser's is a label.
    m_text->setReadOnly(true);
    m_text->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    m_text->setFocusPolicy(Qt::StrongFocus);

    auto* examples = new QLabel(tr("Exemples :"), this);
    auto* boards = new QWidget;
    auto* row = new QHBoxLayout(boards);
    row->setContentsMargins(0, 0, 0, 0);
    const QList<int> shown = exercise.exampleBoards();
    for (int i = 0; i < shown.size(); ++i) {
        auto* thumbnail = new BoardThumbnail(exercise.boards[shown[i]].board,
                                             ExerciseCheck::boardLabel(exercise, shown[i]), boards);
        thumbnail->setObjectName(QStringLiteral("PicExemple(%1)").arg(i));
        row->addWidget(thumbnail, 0, Qt::AlignTop);
    }
    row->addStretch();
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("exemples"));
    scroll->setWidget(boards);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    int tallest = 0;
    for (int i : shown)
        tallest = std::max(tallest, exercise.boards[i].board.rows);
    scroll->setFixedHeight(std::min(tallest * BoardThumbnail::cellSize + 24, twips(4200)));

    m_hints->setObjectName(QStringLiteral("LblIndices"));
    m_hints->setWordWrap(true);
    m_hints->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_hints->setTextFormat(Qt::PlainText);
    m_hints->setAccessibleName(tr("Indices"));
    m_hints->setFocusPolicy(Qt::TabFocus);
    m_hints->hide();
    // Long or many hints scroll in their place: laid out bare, they ran past the window's
    // bottom, the newest unread.
    m_hintsArea->setObjectName(QStringLiteral("indices"));
    m_hintsArea->setWidget(m_hints);
    m_hintsArea->setWidgetResizable(true);
    m_hintsArea->setFrameShape(QFrame::NoFrame);
    m_hintsArea->setFocusPolicy(Qt::NoFocus);
    m_hintsArea->hide();
    // The newest hint, at the bottom, kept in sight.
    QScrollBar* bar = m_hintsArea->verticalScrollBar();
    connect(bar, &QScrollBar::rangeChanged, bar, [bar](int, int last) { bar->setValue(last); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(twips(120), twips(120), twips(120), twips(120));
    layout->addWidget(m_text, 1);
    layout->addWidget(examples);
    layout->addWidget(scroll);
    layout->addWidget(m_hintsArea);
    resize(twips(7200), twips(5400));
}

QString FrmConsigne::Caption() const
{
    return tr("Consigne — ") + m_exercise.title;
}

void FrmConsigne::focusStatement()
{
    m_text->moveCursor(QTextCursor::Start);
    m_text->setFocus(Qt::OtherFocusReason);
}

void FrmConsigne::focusHints()
{
    if (m_hints->hasFocus())
        AccessibleEvents::focusAgain(m_hints);
    else
        m_hints->setFocus(Qt::OtherFocusReason);
}

void FrmConsigne::showHints(int count)
{
    m_hintsShown = std::clamp(count, 0, int(m_exercise.hints.size()));
    QStringList lines;
    for (int i = 0; i < m_hintsShown; ++i)
        lines << tr("Indice %1 : %2").arg(i + 1).arg(m_exercise.hints[i]);
    m_hints->setText(lines.join(u'\n'));
    // The newest hint is what a screen reader says as the line takes the focus; all of them
    // are its description.
    m_hints->setAccessibleName(lines.isEmpty() ? tr("Indices") : lines.last());
    m_hints->setAccessibleDescription(m_hints->text());
    m_hints->setVisible(m_hintsShown > 0);
    m_hintsArea->setVisible(m_hintsShown > 0);
}

bool FrmConsigne::focusNextPrevChild(bool next)
{
    return TabWithin::move(this, next);
}
