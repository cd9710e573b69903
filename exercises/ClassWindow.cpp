/*
 * Shows the outcome of a class check: a summary line, a table of files, and the chosen file's
 * details below it. The window checks nothing itself: it emits checkAgainRequested() with the
 * folder, and rows come in through showResults(). That call stores the folder and hands the rows
 * to the model, which is then the single source for the table, the details and the CSV export.
 * Moving the table's current row is what refreshes the details.
 */
#include "ClassWindow.h"

#include "ClassCsv.h"
#include "ClassTableModel.h"
#include "Dialogs.h"
#include "Twips.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

ClassWindow::ClassWindow(Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), m_dialogs(dialogs), m_model(new ClassTableModel(this)),
      m_summary(new QLabel(this)), m_table(new QTableView(this)),
      m_details(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("ClassWindow"));
    setWindowTitle(Caption());

    m_summary->setObjectName(QStringLiteral("LblClasse"));
    m_summary->setWordWrap(true);
    // The summary holds a title and a folder name, which must not be read as markup when they
    // contain something like a tag.
    m_summary->setTextFormat(Qt::PlainText);
    // Focusable, so that a screen reader speaks it when the window opens.
    m_summary->setFocusPolicy(Qt::StrongFocus);
    m_summary->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);

    m_table->setObjectName(QStringLiteral("GrdClasse"));
    m_table->setAccessibleName(tr("Classe"));
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table instead of going from cell to cell, as it does in the read-only view
    // below; the tab order set at the end depends on both.
    m_table->setTabKeyNavigation(false);
    m_table->setWordWrap(false);
    m_table->horizontalHeader()->setStretchLastSection(false);
    m_table->verticalHeader()->setVisible(false);

    m_details->setObjectName(QStringLiteral("TxtEleve"));
    m_details->setAccessibleName(tr("Programme de l'élève"));
    m_details->setReadOnly(true);
    m_details->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_details->setTabChangesFocus(true);

    auto* exporter = new QPushButton(tr("Exporter en CSV…"), this);
    exporter->setObjectName(QStringLiteral("CmdExporterCsv"));
    auto* again = new QPushButton(tr("Vérifier à nouveau"), this);
    again->setObjectName(QStringLiteral("CmdVerifierClasse"));
    for (QPushButton* button : {exporter, again})
        button->setAutoDefault(false);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(m_table);
    splitter->addWidget(m_details);
    splitter->setChildrenCollapsible(false);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(again);
    buttons->addWidget(exporter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(twips(120), twips(120), twips(120), twips(120));
    layout->addWidget(m_summary);
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons);
    resize(twips(11400), twips(6600));

    connect(exporter, &QPushButton::clicked, this, &ClassWindow::exportCsv);
    // Until showResults() has given a folder, there is nothing to check again and the button does
    // nothing.
    connect(again, &QPushButton::clicked, this, [this] {
        if (!m_folder.isEmpty())
            emit checkAgainRequested(m_folder);
    });
    // The selection model exists once setModel() has been called, so this connection must come
    // after it. Giving the table another model later would replace the selection model and leave
    // this connection on the old one.
    connect(m_table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { showDetails(current.row()); });
    connect(m_table, &QTableView::activated, this, [this](const QModelIndex& index) {
        showDetails(index.row());
        m_details->setFocus();
    });
    // Each call places its second widget just after its first, so the pairs are chained in the
    // order Tab follows.
    setTabOrder(m_summary, m_table);
    setTabOrder(m_table, m_details);
    setTabOrder(m_details, again);
    setTabOrder(again, exporter);
}

// The model and the widgets are children of this window, so Qt deletes them with it.
ClassWindow::~ClassWindow() = default;

QString ClassWindow::Caption() const
{
    return tr("Classe");
}

const QList<PupilResult>& ClassWindow::results() const
{
    // A reference to the model's own list: its contents change at the next showResults().
    return m_model->results();
}

void ClassWindow::showResults(const QString& folder, const QString& exerciseTitle,
                              const QList<PupilResult>& results)
{
    // Kept for the "check again" signal and for the file name that exportCsv() suggests.
    m_folder = folder;
    m_model->setResults(results);
    int passed = 0;
    for (const PupilResult& result : results)
        passed += result.passed() ? 1 : 0;
    const QString files =
        results.size() == 1 ? tr("1 fichier") : tr("%1 fichiers").arg(results.size());
    // The plural "s" starts at two, as French wants: "0 réussi", "1 réussi", "3 réussis".
    m_summary->setText(tr("« %1 », dossier %2 : %3, %4 réussi%5.")
                           .arg(exerciseTitle, QDir::toNativeSeparators(folder), files)
                           .arg(passed)
                           .arg(passed > 1 ? QStringLiteral("s") : QString()));
    if (results.isEmpty())
        m_summary->setText(tr("« %1 », dossier %2 : aucun programme.")
                               .arg(exerciseTitle, QDir::toNativeSeparators(folder)));
    m_summary->setAccessibleName(m_summary->text());
    m_table->resizeColumnsToContents();
    // A long failure is read whole in the view below and in the cell's tooltip.
    m_table->setColumnWidth(3, std::min(m_table->columnWidth(3), twips(5400)));
    // The model's reset has cleared the current index, so choosing the first row counts as a
    // change and fills the details through currentRowChanged. With no rows there is nothing to
    // choose, and the old details are cleared by hand.
    if (!results.isEmpty())
        m_table->setCurrentIndex(m_model->index(0, 0));
    else
        showDetails(-1);
    // The summary is spoken first; the table is one Tab away.
    m_summary->setFocus();
}

QString ClassWindow::details() const
{
    return m_details->toPlainText();
}

// Rebuilds the details from the model's row: the file name, the check's lines or the reason there
// was no check, then an empty line and the listing if there is one. A row out of range, such as
// the -1 of an invalid index, empties the view.
void ClassWindow::showDetails(int row)
{
    const QList<PupilResult>& results = m_model->results();
    if (row < 0 || row >= results.size()) {
        m_details->clear();
        return;
    }
    const PupilResult& result = results[row];
    QStringList text{result.fileName};
    if (result.checked())
        text << result.checkLines;
    else
        text << result.firstFailure;
    if (!result.listing.isEmpty())
        text << QString() << result.listing;
    m_details->setPlainText(text.join(u'\n'));
}

void ClassWindow::exportCsv()
{
    // The table is suggested beside the folder and under its name: "/classes/6B" gives
    // "/classes/6B.csv". A root folder has no name of its own and gets the word "classe" instead.
    const QFileInfo folder(m_folder);
    const QString suggested = folder.absolutePath() + u'/' +
                              (folder.fileName().isEmpty() ? tr("classe") : folder.fileName()) +
                              QStringLiteral(".csv");
    QString path =
        m_dialogs.saveDocumentName(tr("Exporter en CSV"), tr("Tableaux CSV (*.csv)"), suggested);
    // An empty path means that no file was chosen, so nothing is written.
    if (path.isEmpty())
        return;
    // Case is ignored: "notes" becomes "notes.csv", but "Notes.CSV" stays as typed.
    if (!path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
        path += QStringLiteral(".csv");
    const QString error = ClassCsv::save(path, m_model->results());
    if (!error.isEmpty())
        m_dialogs.message(error);
}
