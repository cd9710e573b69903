#include "TrialsWindow.h"

#include "WindowDesign.h"

#include <QListWidget>
#include <QPushButton>

TrialsWindow::TrialsWindow(QWidget* parent) : QDialog(parent, Qt::Window), m_list(new QListWidget(this))
{
    setObjectName(QStringLiteral("TrialsWindow"));
    setWindowTitle(Caption());
    m_list->setObjectName(QStringLiteral("LstResultats"));
    m_list->setAccessibleName(QStringLiteral("Résultats"));
    auto* fermer = new QPushButton(QStringLiteral("Fermer"), this);
    fermer->setObjectName(QStringLiteral("CmdFermer"));
    fermer->setAutoDefault(false);
    applyDesign(this,
                {{"LstResultats", 120, 120, 4575, 1455}, {"CmdFermer", 3480, 1680, 1215, 375}});
    placeWindow(this, {4000, 3000, 4815, 2175});
    // A long line widens the window rather than being cut.
    m_list->setTextElideMode(Qt::ElideNone);
    connect(fermer, &QPushButton::clicked, this, &QWidget::close);
    connect(m_list, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { choose(m_list->row(item)); });
    connect(m_list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { choose(m_list->row(item)); });
}

QString TrialsWindow::Caption() const
{
    return QStringLiteral("Essayer sur 100 plateaux");
}

void TrialsWindow::show(const TrialResult& result)
{
    m_result = result;
    m_list->clear();
    m_list->addItems(result.lines());
    m_list->setCurrentRow(0);
    const int widest = m_list->sizeHintForColumn(0) + 2 * m_list->frameWidth() + 8;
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

void TrialsWindow::choose(int row)
{
    if (row < 0 || row >= TrialResult::lineCount)
        return;
    const QList<quint64>& seeds = m_result.seeds[size_t(row)];
    if (!seeds.isEmpty())
        emit replayRequested(seeds.first());
}
