#include "TrialsWindow.h"

#include "WindowDesign.h"

#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

TrialsWindow::TrialsWindow(QWidget* parent)
    : QDialog(parent, Qt::Tool), m_list(new QListWidget(this)),
      m_garder(new QPushButton(tr("Garder ce plateau"), this)),
      m_memes(new QPushButton(tr("Essayer sur les mêmes plateaux"), this))
{
    setObjectName(QStringLiteral("TrialsWindow"));
    setWindowTitle(Caption());
    m_list->setObjectName(QStringLiteral("LstResultats"));
    m_list->setAccessibleName(tr("Résultats"));
    m_garder->setObjectName(QStringLiteral("CmdGarder"));
    m_garder->setToolTip(tr("Le plateau de la fenêtre d'exécution devient le plateau fixe"));
    m_memes->setObjectName(QStringLiteral("CmdMemesPlateaux"));
    m_memes->setToolTip(tr("Les mêmes 100 plateaux, pour vérifier une correction"));
    auto* fermer = new QPushButton(tr("Fermer"), this);
    fermer->setObjectName(QStringLiteral("CmdFermer"));
    for (QPushButton* button : {m_garder, m_memes, fermer})
        button->setAutoDefault(false);
    applyDesign(this, {{"LstResultats", 120, 120, 6495, 2895},
                       {"CmdGarder", 120, 3120, 2055, 375},
                       {"CmdMemesPlateaux", 2280, 3120, 3255, 375},
                       {"CmdFermer", 5640, 3120, 975, 375}});
    placeWindow(this, {4000, 3000, 6735, 3615});
    // A long line widens the window rather than being cut.
    m_list->setTextElideMode(Qt::ElideNone);
    connect(fermer, &QPushButton::clicked, this, &QWidget::close);
    connect(m_garder, &QPushButton::clicked, this, &TrialsWindow::keepRequested);
    connect(m_memes, &QPushButton::clicked, this, &TrialsWindow::sameBoardsRequested);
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
        const int grow = widest - m_list->width();
        m_list->resize(widest, m_list->height());
        resize(width() + grow, height());
        if (auto* fermer = findChild<QPushButton*>(QStringLiteral("CmdFermer")))
            fermer->move(fermer->x() + grow, fermer->y());
    }
    QDialog::show();
    raise();
    activateWindow();
    m_list->setFocus();
}

void TrialsWindow::setBusy(bool busy)
{
    m_garder->setEnabled(!busy);
    m_memes->setEnabled(!busy);
}

void TrialsWindow::choose(int row)
{
    if (const std::optional<quint64> seed = m_result.seedOfLine(row - m_headingLines))
        emit replayRequested(*seed);
}
