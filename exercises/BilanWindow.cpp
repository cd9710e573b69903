/*
 * Shows a class's results as a table, with a summary above and the chosen cell's details below.
 * showBilan() is the way in: it fills the model, writes the summary, sizes the columns and then
 * selects a cell, and that selection brings up the details through the table's currentChanged
 * signal. The bilan itself lives in the model, which the details, the printed table and the CSV
 * read back, so they agree with what is on screen. The folder is kept beside it for the summary
 * and for naming the output.
 */
#include "BilanWindow.h"

#include "BilanTableModel.h"
#include "ClassColumns.h"
#include "ClassCsv.h"
#include "Dialogs.h"
#include "TeacherTableParts.h"
#include "Twips.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

BilanWindow::BilanWindow(Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), m_dialogs(dialogs), m_model(new BilanTableModel(this)),
      m_summary(new QLabel(this)), m_table(new QTableView(this)),
      m_details(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("BilanWindow"));
    setWindowTitle(Caption());

    TeacherTableParts::setUpSummary(*m_summary, QStringLiteral("LblBilan"));
    TeacherTableParts::setUpTable(*m_table, QStringLiteral("GrdBilan"), tr("Bilan"));
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectItems);
    // TextWordWrap is a text flag, not an alignment; it travels with the alignment so that long
    // titles break over several lines.
    m_table->horizontalHeader()->setDefaultAlignment(
        Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    TeacherTableParts::setUpDetails(*m_details, QStringLiteral("TxtBilanEleve"));

    auto* exporter = new QPushButton(tr("Exporter en CSV…"), this);
    exporter->setObjectName(QStringLiteral("CmdExporterBilan"));
    exporter->setAutoDefault(false);

    QSplitter* splitter = TeacherTableParts::stacked(this, m_table, m_details);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(exporter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(twips(120), twips(120), twips(120), twips(120));
    layout->addWidget(m_summary);
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons);
    resize(twips(13500), twips(7200));

    connect(exporter, &QPushButton::clicked, this, &BilanWindow::exportCsv);
    // Has to follow setModel(), which gives the table the selection model connected here. A later
    // setModel() would bring another one and leave the details unconnected.
    connect(m_table->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { showDetails(current); });
    setTabOrder(m_summary, m_table);
    setTabOrder(m_table, m_details);
    setTabOrder(m_details, exporter);
}

BilanWindow::~BilanWindow() = default;

QString BilanWindow::Caption() const
{
    return tr("Bilan");
}

const ClassBilan& BilanWindow::bilan() const
{
    return m_model->bilan();
}

// Adds up the frame on both sides, a vertical scroll bar whether or not one is showing, the
// columns at their present widths and the layout's margins. It is therefore meaningful after
// showBilan() has sized the columns.
int BilanWindow::tableWidth() const
{
    // A few pixels to spare, so that no scroll bar comes for a rounding.
    const int width = 2 * m_table->frameWidth() + m_table->verticalScrollBar()->sizeHint().width() +
                      m_table->horizontalHeader()->length() + 8;
    const QMargins margins = layout()->contentsMargins();
    return width + margins.left() + margins.right();
}

QString BilanWindow::details() const
{
    return m_details->toPlainText();
}

void BilanWindow::showBilan(const QString& folder, const ClassBilan& bilan)
{
    m_folder = folder;
    // The reset inside also clears the table's current cell, so selecting the same cell again
    // further down still counts as a change and refreshes the details.
    m_model->setBilan(bilan);
    int passed = 0;
    for (const ClassBilan::Row& row : bilan.rows())
        passed += row.passed;
    const QString pupils =
        bilan.rows().size() == 1 ? tr("1 élève") : tr("%1 élèves").arg(bilan.rows().size());
    const QString exercises = bilan.columns().size() == 1
                                  ? tr("1 exercice")
                                  : tr("%1 exercices").arg(bilan.columns().size());
    // The three strings fill %1 to %3 in one call; the number then takes %4, the lowest marker
    // left.
    QString summary = tr("Dossier %1 : %2, %3, %4 réussis en tout.")
                          .arg(QDir::toNativeSeparators(folder), pupils, exercises)
                          .arg(passed);
    if (bilan.hasUnknown())
        summary += u'\n' + ClassBilan::unknownLegend();
    m_summary->setText(summary);
    m_summary->setAccessibleName(m_summary->text());
    // The titles wrap in their header; the names and the cells are as wide as they need.
    QHeaderView* header = m_table->horizontalHeader();
    // Interactive mode lets the widths set below hold; a stretching or fit-to-contents header
    // would override them.
    header->setSectionResizeMode(QHeaderView::Interactive);
    m_table->resizeColumnsToContents();
    // An exercise's column as wide as "réussi", its title wrapped over three lines.
    for (int column = 1; column + 1 < m_model->columnCount(); ++column)
        m_table->setColumnWidth(column, twips(1200));
    header->setMinimumHeight(header->sizeHint().height() * 3);
    // Starts on the first exercise of the first pupil, or on column 0 if there is no other. With
    // no rows no cell becomes current and no signal comes, so the details of the previous bilan
    // are cleared by hand.
    if (m_model->rowCount() > 0)
        m_table->setCurrentIndex(m_model->index(0, std::min(1, m_model->columnCount() - 1)));
    else
        m_details->clear();
    m_summary->setFocus();
}

// Column 0 is the pupil and exercise k sits in column k + 1. With four exercises, columns 1 to 4
// are theirs, while 0 and 5 fall through to the summary of the whole row. An exercise cell without
// a result is worded according to whether the pupil also has unreadable files.
void BilanWindow::showDetails(const QModelIndex& index)
{
    const ClassBilan& bilan = m_model->bilan();
    // An invalid index arrives when the table has no current cell.
    if (!index.isValid() || index.row() >= bilan.rows().size()) {
        m_details->clear();
        return;
    }
    const ClassBilan::Row& row = bilan.rows()[index.row()];
    QStringList text{row.pupil};
    if (const PupilResult* result = bilan.result(index.row(), index.column())) {
        text << ClassColumns::details(*result) << ClassColumns::listing(*result);
    } else if (index.column() > 0 && index.column() <= bilan.columns().size()) {
        // Table column 1 is columns()[0]; the test above keeps the index in range.
        const QString& title = bilan.columns()[index.column() - 1].title;
        if (row.unreadable == 0) {
            text << tr("« %1 » : rien rendu.").arg(title);
        } else {
            // Not "nothing": the file that could not be read may be this one.
            text << tr("« %1 » : rien de lisible.").arg(title);
            for (const PupilResult& other : row.others)
                if (other.status == PupilResult::Status::Unreadable)
                    text << QString() << ClassColumns::details(other);
        }
    } else {
        // The pupil's row as a whole, and what has no cell of its own.
        text << tr("%1 sur %2 exercices réussis.").arg(row.passed).arg(bilan.columns().size());
        for (const PupilResult& other : row.others)
            text << QString() << ClassColumns::details(other);
    }
    m_details->setPlainText(text.join(u'\n'));
}

PrintedTable BilanWindow::printedTable(const QDate& date) const
{
    return m_model->bilan().printed(m_folder, date);
}

// Gives a path without an extension, beside the folder and not in it: "/a/Terme" gives
// "/a/bilan-Terme". If the path ends in a slash its file name is empty, so the fallback word is
// used and the file lands inside: "/a/Terme/" gives "/a/Terme/bilan-classe".
QString BilanWindow::printedPath() const
{
    const QFileInfo folder(m_folder);
    return folder.absolutePath() + u'/' + tr("bilan") + u'-' +
           (folder.fileName().isEmpty() ? tr("classe") : folder.fileName());
}

void BilanWindow::exportCsv()
{
    // Shares its base name with the printed output, with the extension added here.
    ClassCsv::exportTo(m_dialogs, printedPath() + QStringLiteral(".csv"), m_model->bilan().csv(),
                       m_folder);
}
