/*
 * Gathers the class check's rows into one table, a row for each pupil and a column for each
 * exercise, then gives it out as window texts, CSV or a printed page. The constructor does all the
 * sorting into cells; the other methods only read. Header, texts and printed widths share one
 * layout, the name, the exercises, then the count, and must change together.
 */
#include "ClassBilan.h"

#include "ClassCsv.h"
#include "Exercise.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QLocale>

#include <algorithm>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("ClassBilan", text);
}

} // namespace

// Rows come in the order in which pupils are first met, so the caller's sorting is kept. Files are
// grouped by pupilKey(), not by the name shown, which may change on the way.
ClassBilan::ClassBilan(const QList<PupilResult>& rows, const QList<Exercise>& exercises)
{
    QHash<QString, int> columnOf;
    for (const Exercise& exercise : exercises) {
        columnOf.insert(exercise.id, int(m_columns.size()));
        m_columns << Column{exercise.id, exercise.title};
    }
    QHash<QString, int> rowOf;
    for (const PupilResult& result : rows) {
        const QString key = result.pupilKey();
        auto found = rowOf.constFind(key);
        if (found == rowOf.cend()) {
            found = rowOf.insert(key, int(m_rows.size()));
            Row row;
            row.pupil = result.pupil;
            // One empty cell for each column from the start, so that a column's index is good in
            // every row.
            row.cells.resize(m_columns.size());
            m_rows << row;
        }
        Row& row = m_rows[*found];
        // -1 stands for a file without a cell: not checked, or checked for an exercise that is not
        // in the table.
        const int column = result.checked() ? columnOf.value(result.exerciseId, -1) : -1;
        if (column < 0) {
            // A pupil who handed nothing in still gets a row, but there is no file to list among
            // the others.
            if (result.status != PupilResult::Status::NothingHandedIn)
                row.others << result;
            if (result.status == PupilResult::Status::Unreadable)
                ++row.unreadable;
            continue;
        }
        // The most recent of a pupil's files for an exercise.
        std::optional<PupilResult>& cell = row.cells[column];
        // With equal dates the file met first keeps the cell.
        if (!cell || result.modified > cell->modified)
            cell = result;
        // A name in the file is the pupil's own.
        if (!result.nameInFile.isEmpty())
            row.pupil = result.nameInFile;
    }
    // Counted only once all files are placed: a later file may have replaced a passed one in its
    // cell.
    for (Row& row : m_rows)
        for (const std::optional<PupilResult>& cell : row.cells)
            row.passed += cell && cell->passed() ? 1 : 0;
}

QString ClassBilan::unknownLegend()
{
    return tr("« ? » : rien de lisible pour cet exercice, mais un fichier de l'élève n'a pas pu "
              "être lu ; il est peut-être de cet exercice.");
}

bool ClassBilan::hasUnknown() const
{
    // The same condition as the "?" in texts(): an empty cell in a row that has an unreadable
    // file. If one changes, so must the other.
    return std::any_of(m_rows.cbegin(), m_rows.cend(), [](const Row& row) {
        return row.unreadable > 0 && std::any_of(row.cells.cbegin(), row.cells.cend(),
                                                 [](const auto& cell) { return !cell; });
    });
}

QStringList ClassBilan::header() const
{
    QStringList out{tr("Élève")};
    for (const Column& column : m_columns)
        out << column.title;
    out << tr("Réussis");
    return out;
}

QStringList ClassBilan::texts(int index, bool forFile) const
{
    const Row& row = m_rows[index];
    QStringList out{row.pupil};
    for (const std::optional<PupilResult>& cell : row.cells) {
        if (!cell)
            out << (row.unreadable > 0 ? QStringLiteral("?") : QString());
        else if (cell->passed())
            out << tr("réussi");
        else
            out << QString::number(cell->passedBoards) +
                       (forFile ? QStringLiteral(" / ") : QStringLiteral("/")) +
                       QString::number(cell->boards);
    }
    out << QString::number(row.passed);
    return out;
}

const PupilResult* ClassBilan::result(int row, int column) const
{
    // Column 0 is the pupil's name and the one after the last exercise is the count, so both give
    // nullptr. With 3 exercises, columns 1 to 3 are valid. The pointer looks into this table and
    // must not outlive it.
    if (row < 0 || row >= m_rows.size() || column < 1 || column > m_columns.size())
        return nullptr;
    const std::optional<PupilResult>& cell = m_rows[row].cells[column - 1];
    return cell ? &*cell : nullptr;
}

QByteArray ClassBilan::csv() const
{
    QList<QStringList> lines;
    for (int row = 0; row < m_rows.size(); ++row)
        lines << texts(row, true);
    return ClassCsv::table(header(), lines);
}

PrintedTable ClassBilan::printed(const QString& folder, const QDate& date) const
{
    PrintedTable table;
    table.title = tr("Bilan de la classe");
    // Only the folder's own name is printed, not the path leading to it.
    table.lines << tr("Dossier de la classe : %1").arg(QFileInfo(folder).fileName())
                << QLocale(QLocale::French).toString(date, QStringLiteral("d MMMM yyyy"))
                << (m_columns.size() == 1 ? tr("%1 exercice, %2 élèves")
                                          : tr("%1 exercices, %2 élèves"))
                       .arg(m_columns.size())
                       .arg(m_rows.size());
    if (hasUnknown())
        table.lines << unknownLegend();
    table.header = header();
    // The names wider, the exercises sharing what is left, the count narrow.
    const int columns = int(m_columns.size());
    // The widths add up to 100 at most: 11 for the name, 84 shared out, 5 for the count. With 12
    // exercises each gets 7; with 10 each gets 8, and 4 are left over by the whole division.
    table.widths << 11;
    for (int column = 0; column < columns; ++column)
        table.widths << (columns > 0 ? 84 / columns : 0);
    table.widths << 5;
    for (int row = 0; row < m_rows.size(); ++row)
        table.rows << texts(row);
    table.landscape = true;
    return table;
}
