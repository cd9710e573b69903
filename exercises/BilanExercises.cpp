/*
 * Lets the user tick exercise files and gives back the paths of the ticked ones. Rows come from
 * the constructor's lists and from the file dialog, and both go through add(), which stores the
 * path in the item behind the title shown. The list widget is thus the sole record of the choice:
 * chosen() reads it afresh, and nothing else has to be kept in step.
 */
#include "BilanExercises.h"

#include "ExerciseReader.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

BilanExercises::BilanExercises(const QStringList& paths, const QStringList& titles, QWidget* parent)
    : QDialog(parent), m_list(new QListWidget(this))
{
    setObjectName(QStringLiteral("BilanExercises"));
    setWindowTitle(tr("Bilan de la classe"));
    auto* label = new QLabel(tr("&Exercices du bilan :"), this);
    label->setBuddy(m_list);
    m_list->setObjectName(QStringLiteral("LstExercicesBilan"));
    m_list->setAccessibleName(tr("Exercices du bilan"));
    // value() gives an empty title when titles is shorter than paths, and add() then falls back on
    // the file name.
    for (qsizetype i = 0; i < paths.size(); ++i)
        add(paths[i], titles.value(i));
    auto* more = new QPushButton(tr("&Ajouter des exercices…"), this);
    more->setObjectName(QStringLiteral("CmdAjouterExercices"));
    more->setAutoDefault(false);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("Faire le bilan"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Annuler"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_list, 1);
    layout->addWidget(more, 0, Qt::AlignLeft);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(more, &QPushButton::clicked, this, [this] {
        const QStringList files = QFileDialog::getOpenFileNames(
            this, tr("Ajouter des exercices"), QString(), tr("Programmes Quimbol (*.quimbol)"));
        // Cancelling the file dialog gives an empty list, so nothing is added. A file that yields
        // no exercise is passed over without a message.
        for (const QString& file : files) {
            const ExerciseReader::Result read = ExerciseReader::readFile(file);
            // Only what is an exercise; the file's own name when its title cannot be read.
            if (read.exercise)
                add(file, read.exercise->title);
        }
    });
}

void BilanExercises::add(const QString& path, const QString& title)
{
    // Building the item with m_list as its parent both appends it and hands over its ownership.
    auto* item = new QListWidgetItem(title.isEmpty() ? QFileInfo(path).fileName() : title, m_list);
    item->setData(Qt::UserRole, path);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // The flag alone shows no box: an item needs a check state before a view draws one.
    item->setCheckState(Qt::Checked);
}

// Unticked rows are skipped, so the result is empty when nothing is ticked; the caller has to
// expect that.
QStringList BilanExercises::chosen() const
{
    QStringList paths;
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->checkState() == Qt::Checked)
            paths << m_list->item(i)->data(Qt::UserRole).toString();
    return paths;
}
