/*
 * Carries out the commands that need no window and returns the process's exit status. run() picks
 * the work by the command's action; checkClass() and importWorld() write what was done to out and
 * the reason for a failure to err. Both rely on the fields CommandLine::parse() has already
 * checked. The tables are built as strings by plainTable() and classTable(), apart from any
 * stream.
 */
#include "CommandRun.h"

#include "ClassBilan.h"
#include "ClassCheck.h"
#include "ClassColumns.h"
#include "ClassCsv.h"
#include "ClassFolder.h"
#include "CommandLine.h"
#include "ExerciseWriter.h"
#include "PupilResult.h"
#include "TeachersCopy.h"
#include "WorkspaceData.h"
#include "WorldImport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <vector>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("CommandRun", text);
}

constexpr int readFailed = 1;
constexpr int badCommandLine = 2;

// Reads the exercises and tests the folder and the CSV's place before the check starts, so these
// refusals come without a table. The status tells whether the work was done, not how the pupils
// did: it is 0 even when none passed.
int checkClass(const CommandLine& command, QTextStream& out, QTextStream& err)
{
    QList<Exercise> exercises;
    for (const QString& path : command.exercises) {
        const TeachersCopy::Read read = TeachersCopy::readFile(path);
        if (!read.exercise) {
            err << read.error << '\n';
            return readFailed;
        }
        exercises << *read.exercise;
    }
    const QFileInfo folder(command.folder);
    // On Unix a folder needs the execute permission for the files in it to be opened; read
    // permission alone only lists their names.
    if (!folder.isDir() || !folder.isReadable() || !folder.isExecutable()) {
        err << tr("Le dossier des élèves « %1 » n'existe pas ou ne peut pas être lu.")
                   .arg(command.folder)
            << '\n';
        return readFailed;
    }
    // Nothing is ever written among the pupils' files.
    if (!command.csv.isEmpty() && ClassFolder::holds(command.folder, command.csv)) {
        err << tr("Le fichier CSV « %1 » irait dans le dossier des élèves : choisissez-le "
                  "ailleurs.")
                   .arg(command.csv)
            << '\n';
        return badCommandLine;
    }
    const QString where =
        tr("Dossier : %1").arg(QDir::toNativeSeparators(folder.absoluteFilePath()));
    QByteArray csv;
    if (command.bilan) {
        // The term's table, as "Bilan de la classe…" makes it.
        ClassCheck check(exercises, command.threads);
        const ClassBilan bilan(check.checkFolder(command.folder), exercises);
        QList<QStringList> rows;
        for (int row = 0; row < bilan.rows().size(); ++row)
            rows << bilan.texts(row);
        out << tr("Bilan de la classe") << '\n'
            << where << '\n'
            << '\n'
            << CommandRun::plainTable(bilan.header(), rows);
        if (rows.isEmpty())
            out << tr("Aucun élève dans ce dossier.") << '\n';
        if (bilan.hasUnknown())
            out << '\n' << ClassBilan::unknownLegend() << '\n';
        csv = bilan.csv();
    } else {
        // Without "--bilan", parse() lets the list through only when it holds exactly one
        // exercise.
        const Exercise& exercise = exercises.first();
        // A pupil's most recent attempt, as the window shows it.
        QList<PupilResult> results;
        // Earlier attempts are dropped here once, so the printed table and the CSV hold the same
        // rows.
        for (const PupilResult& result :
             ClassCheck::checkFolder(command.folder, exercise, command.threads))
            if (result.latest)
                results << result;
        out << tr("Exercice : %1").arg(exercise.title) << '\n'
            << where << '\n'
            << '\n'
            << CommandRun::classTable(results);
        csv = ClassCsv::write(results, exercise.title);
    }
    // Sends the table out before the CSV is tried: it stands even when the saving fails and the
    // status is 1.
    out.flush();
    if (!command.csv.isEmpty()) {
        const QString failed = ClassCsv::save(command.csv, csv);
        if (!failed.isEmpty()) {
            err << failed << '\n';
            return readFailed;
        }
    }
    return 0;
}

int importWorld(const CommandLine& command, QTextStream& out, QTextStream& err)
{
    const WorldImport::Result imported = WorldImport::importFile(command.world);
    if (!imported.exercise) {
        err << imported.error << '\n';
        return readFailed;
    }
    const QString failed =
        ExerciseWriter::save(command.output, startUpWorkspace(), &*imported.exercise);
    if (!failed.isEmpty()) {
        err << failed << '\n';
        return readFailed;
    }
    const FixedBoard& board = imported.exercise->boards.first().board;
    out << tr("Exercice « %1 » écrit dans %2 : un plateau de %3 lignes sur %4 colonnes.")
               .arg(imported.exercise->title, QDir::toNativeSeparators(command.output))
               .arg(board.rows)
               .arg(board.cols)
        << '\n';
    return 0;
}

} // namespace

// Two passes: the first finds each column's width, the second pads to it plus two spaces. The
// header sets the number of columns: cells past it are dropped, and a shorter row just ends early.
// With the header "A", "Nom" and a row "abc", "x", the first width is 3, so the second column
// starts at the sixth character.
QString CommandRun::plainTable(const QStringList& header, const QList<QStringList>& rows)
{
    QList<QStringList> lines{header};
    lines << rows;
    std::vector<qsizetype> widths(size_t(header.size()), 0);
    for (const QStringList& line : lines) {
        for (qsizetype column = 0; column < header.size() && column < line.size(); ++column)
            widths[size_t(column)] = std::max(widths[size_t(column)], line.at(column).size());
    }
    QString text;
    for (const QStringList& line : lines) {
        QString row;
        for (qsizetype column = 0; column < header.size() && column < line.size(); ++column)
            row += line.at(column).leftJustified(widths[size_t(column)] + 2);
        // Takes off the padding of the last column, and of empty cells at the end of the row.
        while (row.endsWith(u' '))
            row.chop(1);
        text += row + u'\n';
    }
    return text;
}

// Headings and cells both follow the one list of columns, so they stay aligned. An empty class
// still prints its heading, then the notice.
QString CommandRun::classTable(const QList<PupilResult>& results)
{
    const QList<ClassColumns::Column>& columns = ClassColumns::window();
    QList<QStringList> rows;
    for (const PupilResult& result : results) {
        QStringList row;
        for (ClassColumns::Column column : columns)
            row << ClassColumns::text(result, column);
        rows << row;
    }
    QString text = plainTable(ClassColumns::headings(columns), rows);
    if (results.isEmpty())
        text += tr("Aucun fichier .quimbol dans ce dossier.") + u'\n';
    return text;
}

int CommandRun::run(const CommandLine& command, QTextStream& out, QTextStream& err)
{
    switch (command.action) {
    case CommandLine::Action::Help:
        out << CommandLine::helpText();
        return 0;
    case CommandLine::Action::Version:
        out << CommandLine::versionText();
        return 0;
    case CommandLine::Action::CheckClass:
        return checkClass(command, out, err);
    case CommandLine::Action::Import:
        return importWorld(command, out, err);
    case CommandLine::Action::Refused:
        err << command.error << '\n';
        return badCommandLine;
    // Opening needs a window, and main() handles it without coming here; should it come, the
    // answer is 2.
    case CommandLine::Action::Open:
        break;
    }
    return badCommandLine;
}
