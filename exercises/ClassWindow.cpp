/*
 * Shows the results of a class check in a table with a summary above and the chosen pupil's
 * details below, and offers them for CSV export and printing. showResults() is the way in: it
 * stores the folder and title, fills the model and calls layOutTable(), as the two check boxes do
 * after changing the model. layOutTable() restores what a model reset loses, and choosing a row
 * there fills the details through the selection signal. Export and printing read the model, so
 * they follow the grouping and filtering on screen. Running the check again is left to whoever
 * receives checkAgainRequested.
 */
#include "ClassWindow.h"

#include "ClassColumns.h"
#include "ClassCsv.h"
#include "ClassTableModel.h"
#include "Dialogs.h"
#include "TabWithin.h"
#include "TeacherTableParts.h"
#include "Twips.h"

#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

// The model and widgets are children of this window, so Qt deletes them with it and the destructor
// has nothing to do.
ClassWindow::ClassWindow(Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), m_dialogs(dialogs), m_model(new ClassTableModel(this)),
      m_summary(new QLabel(this)), m_attempts(new QCheckBox(tr("Tous les essais"), this)),
      m_grouped(new QCheckBox(tr("Regrouper par erreur"), this)), m_table(new QTableView(this)),
      m_details(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("ClassWindow"));
    setWindowTitle(Caption());

    TeacherTableParts::setUpSummary(*m_summary, QStringLiteral("LblClasse"));
    m_attempts->setObjectName(QStringLiteral("ChkEssais"));
    m_grouped->setObjectName(QStringLiteral("ChkRegrouper"));

    TeacherTableParts::setUpTable(*m_table, QStringLiteral("GrdClasse"), tr("Classe"));
    // The view gets its selection model here, so this must come before the connection to
    // selectionModel() further down. A later setModel() would leave that connection on the old
    // one.
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A long failure is read whole: its column takes the width the others leave, and wraps.
    m_table->setTextElideMode(Qt::ElideNone);
    // Row heights follow the contents, so a wrapped failure text shows all its lines, also after a
    // width changes.
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Lets eventFilter() see the table's resizes and share out the widths again.
    m_table->installEventFilter(this);
    TeacherTableParts::setUpDetails(*m_details, QStringLiteral("TxtEleve"));

    auto* exporter = new QPushButton(tr("Exporter en CSV…"), this);
    exporter->setObjectName(QStringLiteral("CmdExporterCsv"));
    auto* again = new QPushButton(tr("Vérifier à nouveau"), this);
    again->setObjectName(QStringLiteral("CmdVerifierClasse"));
    // Keeps the buttons from becoming a dialog's default button, which Enter would press from
    // another widget.
    for (QPushButton* button : {exporter, again})
        button->setAutoDefault(false);

    QSplitter* splitter = TeacherTableParts::stacked(this, m_table, m_details);

    auto* choices = new QHBoxLayout;
    choices->addWidget(m_grouped);
    choices->addWidget(m_attempts);
    choices->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(again);
    buttons->addWidget(exporter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(twips(120), twips(120), twips(120), twips(120));
    layout->addWidget(m_summary);
    layout->addLayout(choices);
    // The stretch of 1 gives all spare height to the table and the details.
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons);
    resize(twips(11400), twips(6600));

    connect(exporter, &QPushButton::clicked, this, &ClassWindow::exportCsv);
    connect(again, &QPushButton::clicked, this, [this] {
        // The folder is empty until showResults() has been called, and there is then nothing to
        // check again.
        if (!m_folder.isEmpty())
            emit checkAgainRequested(m_folder);
    });
    connect(m_attempts, &QCheckBox::toggled, this, [this](bool all) {
        // The model reset drops the current row, so the spans, widths and selection are set up
        // afresh after it. The order matters: layOutTable() reads the new rows.
        m_model->setAllAttempts(all);
        layOutTable();
    });
    connect(m_grouped, &QCheckBox::toggled, this, [this](bool grouped) {
        m_model->setGrouped(grouped);
        layOutTable();
    });
    // The details follow the current row, whether it changes by mouse, by keyboard or from
    // layOutTable().
    connect(m_table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { showDetails(current.row()); });
    // Activating a row, with Enter for example, moves the focus to the details, so that a keyboard
    // user can read them at once.
    connect(m_table, &QTableView::activated, this, [this](const QModelIndex& index) {
        showDetails(index.row());
        m_details->setFocus();
    });
    // Tab follows the layout from top to bottom. Each call places its second widget after its
    // first, so the chain has to be built in this order.
    setTabOrder(m_summary, m_grouped);
    setTabOrder(m_grouped, m_attempts);
    setTabOrder(m_attempts, m_table);
    setTabOrder(m_table, m_details);
    setTabOrder(m_details, again);
    setTabOrder(again, exporter);
}

ClassWindow::~ClassWindow() = default;

QString ClassWindow::Caption() const
{
    return tr("Classe");
}

const QList<PupilResult>& ClassWindow::results() const
{
    return m_model->results();
}

void ClassWindow::showResults(const QString& folder, const QString& exerciseTitle,
                              const QList<PupilResult>& results)
{
    // Kept for later: the folder for checking again, exporting and printing, the title for the CSV
    // column and the printed heading.
    m_folder = folder;
    m_exerciseTitle = exerciseTitle;
    m_model->setResults(results);
    // Sets of pupil keys count people, not files. Five rows from three pupils, two of whose latest
    // attempts passed, read "3 élèves, 2 réussis"; an older pass does not count once a later
    // attempt has failed.
    QSet<QString> pupils;
    QSet<QString> passed;
    for (const PupilResult& result : results) {
        pupils << result.pupilKey();
        if (result.latest && result.passed())
            passed << result.pupilKey();
    }
    const QString where = QDir::toNativeSeparators(folder);
    if (results.isEmpty())
        m_summary->setText(tr("« %1 », dossier %2 : aucun programme.").arg(exerciseTitle, where));
    else
        m_summary->setText(
            tr("« %1 », dossier %2 : %3, %4.")
                .arg(exerciseTitle, where,
                     pupils.size() == 1 ? tr("1 élève") : tr("%1 élèves").arg(pupils.size()),
                     passed.size() <= 1 ? tr("%1 réussi").arg(passed.size())
                                        : tr("%1 réussis").arg(passed.size())));
    // Gives a screen reader the current text when the label receives the focus below.
    m_summary->setAccessibleName(m_summary->text());
    layOutTable();
    // The summary is spoken first; the table is one Tab away.
    m_summary->setFocus();
}

void ClassWindow::layOutTable()
{
    // Spans belong to the view and are tied to row numbers; left from the previous layout, they
    // would merge the cells of a pupil's row.
    m_table->clearSpans();
    for (int row = 0; row < m_model->rowCount(); ++row)
        if (!m_model->resultAt(row))
            m_table->setSpan(row, 0, 1, m_model->columnCount());
    shareWidths();
    // Skips a leading group header so that a pupil is selected first.
    int first = 0;
    while (first < m_model->rowCount() && !m_model->resultAt(first))
        ++first;
    // Setting the current index fills the details through currentRowChanged. With no pupil row
    // that signal does not come, so showDetails(-1) empties the pane directly.
    if (first < m_model->rowCount())
        m_table->setCurrentIndex(m_model->index(first, 0));
    else
        showDetails(-1);
}

void ClassWindow::shareWidths()
{
    // The short columns as wide as they need; the pupil and the file at most a fifth of the
    // width each; the first failure the rest, wrapped, so that it is read whole without
    // scrolling.
    using Column = ClassColumns::Column;
    const QList<Column>& columns = ClassColumns::window();
    // Room kept for the scroll bar that the wrapped rows will bring.
    const QScrollBar* bar = m_table->verticalScrollBar();
    // A visible scroll bar is already left out of the viewport, so its width is subtracted only
    // while it is hidden. A viewport of 1000 and a hidden bar of 15 give 985.
    const int width =
        m_table->viewport()->width() - (bar->isVisible() ? 0 : bar->sizeHint().width());
    int used = 0;
    for (int column = 0; column < columns.size(); ++column) {
        // Left for the end, as its width depends on the sum of the others.
        if (columns[column] == Column::PremierEchec)
            continue;
        // QTableView makes sizeHintForColumn() protected, while it is public in QAbstractItemView,
        // hence the cast. The heading's own width is the minimum.
        int wanted = std::max(static_cast<QAbstractItemView*>(m_table)->sizeHintForColumn(column),
                              m_table->horizontalHeader()->sectionSizeHint(column));
        if (columns[column] == Column::Fichier || columns[column] == Column::Eleve)
            wanted = std::min(wanted, width / 5);
        m_table->setColumnWidth(column, wanted);
        used += wanted;
    }
    const int failure = int(columns.indexOf(Column::PremierEchec));
    // Never less than a quarter of the width, even if the columns then overflow. With a width of
    // 985, other columns using 585 leave 399; using 800 they would leave 184, so 246 is taken.
    // This relies on PremierEchec being among the window's columns.
    m_table->setColumnWidth(failure, std::max(width - used - 1, width / 4));
}

bool ClassWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The event is only observed: the base class's answer is returned, so the table still handles
    // its own resize.
    if (watched == m_table && event->type() == QEvent::Resize)
        shareWidths();
    return QWidget::eventFilter(watched, event);
}

QString ClassWindow::details() const
{
    return m_details->toPlainText();
}

void ClassWindow::showDetails(int row)
{
    // A header row shows its group text; for row -1 headerAt() is empty, which clears the pane.
    const PupilResult* result = m_model->resultAt(row);
    if (!result) {
        m_details->setPlainText(m_model->headerAt(row));
        return;
    }
    QStringList text = ClassColumns::details(*result);
    if (result->attempts > 1) {
        // The pupil's other attempts, one click away with "Tous les essais".
        QStringList others;
        // Searches all results, not the rows shown, so attempts hidden by the filter are found.
        // The path tells one attempt from another, as two files may share a name; attempts that
        // were not checked are left out because they have no board counts.
        for (const PupilResult& other : m_model->results())
            if (other.checked() && other.pupilKey() == result->pupilKey() &&
                other.path != result->path)
                others << tr("%1 (%2, %3 / %4)")
                              .arg(other.fileName,
                                   ClassColumns::text(other, ClassColumns::Column::Date))
                              .arg(other.passedBoards)
                              .arg(other.boards);
        text << QString() << tr("Autres essais : %1.").arg(others.join(QStringLiteral(", ")));
    }
    // Adds nothing when the result has no listing.
    text << ClassColumns::listing(*result);
    m_details->setPlainText(text.join(u'\n'));
}

PrintedTable ClassWindow::printedTable(const QDate& date) const
{
    // Built from the model's rows, so the print has the grouping and attempts seen on screen. The
    // summary label's text is reused as it stands.
    PrintedTable table;
    table.title = tr("Classe — %1").arg(m_exerciseTitle);
    table.lines << tr("Exercice : %1").arg(m_exerciseTitle)
                << tr("Dossier de la classe : %1").arg(QFileInfo(m_folder).fileName())
                << QLocale(QLocale::French).toString(date, QStringLiteral("d MMMM yyyy"))
                << m_summary->text();
    for (int column = 0; column < m_model->columnCount(); ++column)
        table.header << m_model->headerData(column, Qt::Horizontal).toString();
    // The first failure takes the room it needs to be read whole.
    using Column = ClassColumns::Column;
    // One width for each window column, in the same order: 15, 18, 7, 8, 42 and 10, which add up
    // to 100. A column added to the window falls to the final 7 and changes that sum.
    for (Column column : ClassColumns::window())
        table.widths << (column == Column::PremierEchec   ? 42
                         : column == Column::Fichier      ? 18
                         : column == Column::Eleve        ? 15
                         : column == Column::Instructions ? 10
                         : column == Column::Plateaux     ? 8
                                                          : 7);
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (!m_model->resultAt(row)) {
            // The index is taken before the row is appended, so it points at the header itself.
            // With two pupils in the first group, the headers are rows 0 and 3. A header row has a
            // single cell.
            table.groupRows << int(table.rows.size());
            table.rows << QStringList{m_model->headerAt(row)};
            continue;
        }
        QStringList cells;
        for (int column = 0; column < m_model->columnCount(); ++column)
            cells << m_model->index(row, column).data().toString();
        table.rows << cells;
    }
    table.landscape = true;
    return table;
}

QString ClassWindow::printedPath() const
{
    // Suggests a name beside the class folder, not in it, since exportTo() refuses a place inside:
    // /srv/6B gives /srv/6B, to which the export adds ".csv". No extension is added here.
    const QFileInfo folder(m_folder);
    return folder.absolutePath() + u'/' +
           (folder.fileName().isEmpty() ? tr("classe") : folder.fileName());
}

void ClassWindow::exportCsv()
{
    // The rows as shown: grouped when grouped, every attempt when asked for.
    ClassCsv::exportTo(m_dialogs, printedPath() + QStringLiteral(".csv"),
                       ClassCsv::write(m_model->shownResults(), m_exerciseTitle), m_folder);
}

// Qt calls this for Tab with next true and for Shift+Tab with next false; the move is handed to
// TabWithin with this window as its bounds.
bool ClassWindow::focusNextPrevChild(bool next)
{
    return TabWithin::move(this, next);
}
