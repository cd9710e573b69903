/*
 * Makes one result row from each entry of a class folder: the file is loaded, read, matched by
 * exercise id to the teacher's copy, and its procedures are run on the teacher's boards. Results
 * are remembered by program, so identical copies are run once. Checking a folder sorts the rows by
 * pupil, and gives nothing back if the cancel flag was raised. A separate step, which runs no
 * program, reshapes finished rows into the view for one exercise.
 */
#include "ClassCheck.h"

#include "ClassFolder.h"
#include "Exercise.h"
#include "ExerciseCheck.h"
#include "ExerciseReader.h"
#include "LoadedProgram.h"
#include "ProgramListing.h"
#include "WorkspaceData.h"

#include <QCollator>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("ClassCheck", text);
}

// The same program in two files gives the same rows: a class where everyone copied one
// never-ending program is run once.
QByteArray programKey(const QString& exerciseId, const QList<ProcedureData>& procedures)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(exerciseId.toUtf8());
    for (const ProcedureData& procedure : procedures) {
        // The marker bytes keep a name, a key and a text apart: without them "ab" then "c" would
        // hash like "a" then "bc".
        hash.addData(QByteArrayView("\x01"));
        hash.addData(procedure.name.toUtf8());
        for (const NodeData& node : procedure.nodes) {
            hash.addData(QByteArrayView("\x02"));
            hash.addData(node.key.toUtf8());
            hash.addData(QByteArrayView("\x03"));
            hash.addData(node.text.toUtf8());
            hash.addData(QByteArray::number(node.depth));
        }
    }
    return hash.result();
}

QString baseName(const QString& fileName)
{
    // ".quimbol" alone keeps its name: a pupil is never named by nothing.
    const bool named = fileName.size() > 8;
    // 8 is the length of ".quimbol": "lea.quimbol" gives "lea", whatever the case of the
    // extension.
    return named && fileName.endsWith(QStringLiteral(".quimbol"), Qt::CaseInsensitive)
               ? fileName.chopped(8)
               : fileName;
}

// The order a person sorts names in: "eleve2" before "eleve10", "Émile" with the E's.
void sortByPupil(QList<PupilResult>& rows)
{
    QCollator collator(QLocale(QLocale::French));
    collator.setNumericMode(true);
    std::stable_sort(rows.begin(), rows.end(),
                     [&collator](const PupilResult& a, const PupilResult& b) {
                         // Two files of one pupil, or two pupils of the same name, are then
                         // ordered by file name.
                         if (const int byName = collator.compare(a.pupil, b.pupil))
                             return byName < 0;
                         return collator.compare(a.fileName, b.fileName) < 0;
                     });
}

} // namespace

// What one check keeps between files. Nothing here is locked except the cancel flag, which is
// atomic, so one object must check from one thread at a time.
struct ClassCheck::Private {
    QList<Exercise> exercises;
    int threads = 0;
    // Not owned: the flag must live as long as checks may read it. Null means that the check
    // cannot be cancelled.
    const std::atomic<bool>* cancel = nullptr;
    std::function<void(int, int)> progress;
    // The part of a result that depends on the program alone, and so can be copied to another
    // pupil's row.
    struct Checked {
        int passedBoards = 0;
        int boards = 0;
        QString firstFailure;
        int failedBoard = -1;
        QStringList checkLines;
    };
    // Kept from one folder to the next while the object lives. That holds because the exercises
    // are set once, in the constructor.
    QHash<QByteArray, Checked> known;

    const Exercise* exerciseOf(const QString& id) const
    {
        for (const Exercise& exercise : exercises)
            if (exercise.id == id)
                return &exercise;
        return nullptr;
    }
    bool stopped() const { return cancel && cancel->load(); }
    PupilResult row(const ClassFolder::Entry& entry);
};

// Fills the row step by step and returns at the first obstacle, with the reason in firstFailure
// and what is known so far in the other fields. An early return that sets no status leaves the one
// a new PupilResult starts with.
PupilResult ClassCheck::Private::row(const ClassFolder::Entry& entry)
{
    PupilResult result;
    result.path = entry.path;
    result.nativePath = entry.nativePath;
    result.fileName = entry.fileName;
    result.pupilFolder = entry.pupilFolder;
    // The name is settled by rank: the one written in the file if there is one, else the pupil's
    // folder, else the file's name.
    result.pupil = entry.pupilFolder.isEmpty() ? baseName(entry.fileName) : entry.pupilFolder;
    if (entry.empty) {
        result.status = PupilResult::Status::NothingHandedIn;
        result.firstFailure = tr("Rien rendu");
        return result;
    }
    const ClassFolder::Loaded loaded = ClassFolder::load(entry);
    result.modified = loaded.modified;
    if (!loaded.bytes) {
        result.firstFailure = loaded.error;
        return result;
    }
    const ExerciseReader::Result read = ExerciseReader::read(*loaded.bytes);
    if (!read.workspace) {
        result.firstFailure = tr("Fichier illisible : ") + read.error;
        return result;
    }
    // A name of spaces alone, written by hand, names nobody.
    result.nameInFile = read.workspace->eleve.trimmed();
    if (!result.nameInFile.isEmpty())
        result.pupil = result.nameInFile;
    const LoadedProgram program(read.workspace->procedures);
    // Counted and listed before the exercise is looked at, so that a program without an exercise,
    // or for another one, still shows them.
    result.instructions = ExerciseCheck::instructionCount(program.procedures());
    result.listing = ProgramListing::text(*read.workspace);
    if (!read.exercise) {
        result.status = PupilResult::Status::NoExercise;
        result.firstFailure = tr("Programme sans exercice");
        return result;
    }
    result.exerciseId = read.exercise->id;
    result.exerciseTitle = read.exercise->title;
    // From here on the pupil's copy of the exercise serves only for its id and, when no teacher's
    // copy matches, for its title.
    const Exercise* teachers = exerciseOf(read.exercise->id);
    if (!teachers) {
        result.status = PupilResult::Status::OtherExercise;
        result.firstFailure = tr("Autre exercice : « %1 »").arg(read.exercise->title);
        return result;
    }
    // The teacher's title: a pupil's file may say anything.
    result.exerciseTitle = teachers->title;
    const QByteArray key = programKey(teachers->id, read.workspace->procedures);
    auto known = this->known.constFind(key);
    if (known == this->known.cend()) {
        const CheckResult check = ExerciseCheck::check(program, *teachers, threads, cancel);
        // An interrupted check is not remembered, or later copies of the program would take its
        // partial count as final. checkFolder() then drops all the rows.
        if (check.cancelled)
            return result;
        Checked checked;
        checked.passedBoards = check.passedCount();
        checked.boards = int(check.boards.size());
        // Boards are in order, so this is the first one failed. When there is none, failedBoard
        // stays at -1.
        const auto failed = std::find_if(check.boards.cbegin(), check.boards.cend(),
                                         [](const BoardCheck& board) { return !board.passed(); });
        if (failed != check.boards.cend()) {
            checked.firstFailure = failed->line();
            checked.failedBoard = failed->board;
        }
        // A forbidden tool fails every board, none of them run.
        if (!check.refusal.isEmpty()) {
            // No board was run, so the list of results is empty; the teacher's count makes the row
            // read 0 out of 10, say, instead of 0 out of 0.
            checked.boards = teachers->boardCount();
            checked.firstFailure = check.refusal;
        }
        checked.checkLines = check.lines();
        known = this->known.insert(key, checked);
    }
    // Reached by fresh and remembered results alike, so a copied program gets the same values as
    // the one that was run.
    result.status = PupilResult::Status::Checked;
    result.passedBoards = known->passedBoards;
    result.boards = known->boards;
    result.firstFailure = known->firstFailure;
    result.failedBoard = known->failedBoard;
    result.checkLines = known->checkLines;
    return result;
}

ClassCheck::ClassCheck(const QList<Exercise>& exercises, int threads)
    : d(std::make_unique<Private>())
{
    d->exercises = exercises;
    d->threads = threads;
}

ClassCheck::~ClassCheck() = default;

void ClassCheck::setCancelFlag(const std::atomic<bool>* cancel)
{
    d->cancel = cancel;
}

bool ClassCheck::cancelled() const
{
    return d->stopped();
}

void ClassCheck::setProgress(std::function<void(int, int)> progress)
{
    d->progress = std::move(progress);
}

QList<PupilResult> ClassCheck::checkFolder(const QString& folder)
{
    const QList<ClassFolder::Entry> entries = ClassFolder::scan(folder);
    QList<PupilResult> rows;
    // One file after the other: each check already runs its boards on every core.
    for (const ClassFolder::Entry& entry : entries) {
        // Looked at before each file, so that no new one is begun once the flag is up.
        if (d->stopped())
            return {};
        rows << d->row(entry);
        if (d->progress)
            d->progress(int(rows.size()), int(entries.size()));
    }
    // A flag raised during the last file is not seen by the loop, and that row may be incomplete.
    if (d->stopped())
        return {};
    sortByPupil(rows);
    return rows;
}

// The pupil's folder is left empty, so the row is named after the file unless the program holds a
// name.
PupilResult ClassCheck::checkFile(const QString& path)
{
    ClassFolder::Entry entry;
    entry.path = path;
    entry.nativePath = QFile::encodeName(path);
    entry.fileName = QFileInfo(path).fileName();
    return d->row(entry);
}

// Works in two passes: the first shares the rows out between those shown and those only counted,
// the second numbers each pupil's files and adds the missing rows. The rows given are not changed.
QList<PupilResult> ClassCheck::forExercise(const QList<PupilResult>& rows, const QString& id)
{
    QList<PupilResult> out;
    // A pupil's rows for this exercise, and how many files of others each pupil has.
    QHash<QString, QList<qsizetype>> attempts;
    QHash<QString, int> others;
    QStringList pupils;
    for (const PupilResult& row : rows) {
        const QString key = row.pupilKey();
        // Each row ends up in one of the two tables, so a pupil found in neither is new and is
        // noted once.
        if (!attempts.contains(key) && !others.contains(key))
            pupils << key;
        const bool other = row.status == PupilResult::Status::OtherExercise;
        // Only files inside a pupil's folder are counted this way. A loose file may be all there
        // is of its pupil, so it keeps a row of its own.
        if (other && !row.pupilFolder.isEmpty()) {
            ++others[key];
            continue;
        }
        if (row.status == PupilResult::Status::Checked && row.exerciseId != id) {
            // Checked against another exercise of a term's table: another exercise here.
            PupilResult shown = row;
            shown.status = PupilResult::Status::OtherExercise;
            shown.firstFailure = tr("Autre exercice : « %1 »").arg(row.exerciseTitle);
            if (!row.pupilFolder.isEmpty()) {
                ++others[key];
                continue;
            }
            attempts[key] << out.size();
            out << shown;
            continue;
        }
        attempts[key] << out.size();
        out << row;
    }
    for (const QString& key : pupils) {
        QList<qsizetype> mine = attempts.value(key);
        // The file for this exercise, most recent first; the other rows stay as they are.
        QList<qsizetype> checked;
        for (qsizetype i : mine)
            if (out[i].checked())
                checked << i;
        std::stable_sort(checked.begin(), checked.end(), [&out](qsizetype a, qsizetype b) {
            return out[a].modified > out[b].modified;
        });
        // With three files for this exercise, each row says 3 attempts and only the most recent is
        // marked latest.
        for (qsizetype n = 0; n < checked.size(); ++n) {
            out[checked[n]].attempts = int(checked.size());
            out[checked[n]].latest = n == 0;
        }
        const int other = others.value(key);
        if (other == 0)
            continue;
        // The count goes on a single row, the latest checked file or else the pupil's first, so
        // that it is not shown several times.
        if (!mine.isEmpty()) {
            out[checked.isEmpty() ? mine.first() : checked.first()].otherFiles = other;
            continue;
        }
        // Only other exercises' files: the pupil handed nothing in for this one.
        for (const PupilResult& row : rows)
            if (row.pupilKey() == key) {
                PupilResult none;
                none.pupil = row.pupil;
                none.pupilFolder = row.pupilFolder;
                // The row stands for the folder, not a file: "classe/Lea/a.quimbol" becomes
                // "classe/Lea". The first file found is enough, hence the break below.
                none.path = row.path.left(row.path.lastIndexOf(u'/'));
                none.nativePath = row.nativePath.left(row.nativePath.lastIndexOf('/'));
                none.status = PupilResult::Status::NothingHandedIn;
                none.firstFailure = tr("Rien rendu pour cet exercice");
                none.otherFiles = other;
                out << none;
                break;
            }
    }
    // Sorted only now: the places noted above would point to the wrong rows after sorting.
    sortByPupil(out);
    return out;
}

QList<PupilResult> ClassCheck::checkFolder(const QString& folder, const Exercise& exercise,
                                           int threads)
{
    // A check made for this call alone: no cancel flag, and nothing remembered afterwards.
    ClassCheck check({exercise}, threads);
    return forExercise(check.checkFolder(folder), exercise.id);
}

PupilResult ClassCheck::checkFile(const QString& path, const Exercise& exercise, int threads)
{
    ClassCheck check({exercise}, threads);
    return check.checkFile(path);
}
