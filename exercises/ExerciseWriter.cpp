/*
 * Turns a workspace and an optional exercise into the JSON root of one program file. The helpers
 * of the unnamed namespace share no state: each builds the JSON value of one part, and
 * exerciseObject joins them. ExerciseWriter::object hangs that result on the root that
 * ProgramWriter builds, and both write and save go through it. Parts an exercise doesn't have get
 * no key.
 */
#include "ExerciseWriter.h"

#include "BoardFormat.h"
#include "Exercise.h"
#include "ExerciseFormat.h"
#include "ProgramFormat.h"
#include "ProgramWords.h"
#include "ProgramWriter.h"
#include "RuleKinds.h"
#include "Tools.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace F = ExerciseFormat::Field;
namespace V = ExerciseFormat::Value;

namespace {

// Indexed by a rule's direction, 0 to 3, so the order of the words decides what is written.
const QLatin1String headings[] = {Words::Nord, Words::Est, Words::Sud, Words::Ouest};

QJsonObject cellObject(QPoint cell)
{
    return {{F::Ligne, cell.y() + 1}, {F::Colonne, cell.x() + 1}};
}

QJsonArray cellArray(const QList<QPoint>& cells)
{
    QJsonArray array;
    for (QPoint cell : cells)
        array.append(cellObject(cell));
    return array;
}

QJsonObject boardObject(const ExerciseBoard& board)
{
    QJsonObject object{
        {F::Role, board.role == ExerciseBoard::Role::Example ? QString(V::Exemple) : V::Cache},
        {F::Plateau, BoardFormat::write(board.board)}};
    if (board.arrival)
        object.insert(F::Arrivee, cellObject(*board.arrival));
    // Tests that marks were given, not that there are some: a given but empty list is written as
    // an empty array, which stays distinct from no key.
    if (board.finalMarks)
        object.insert(F::MarquesFinales, cellArray(*board.finalMarks));
    return object;
}

QJsonObject ruleObject(const GoalRule& rule)
{
    const RuleKind& kind = RuleKinds::of(rule.kind);
    QJsonObject object{{F::Regle, kind.fileName}};
    // Only the fields that the kind's parameter calls for are written; whatever the rule holds in
    // the others is dropped.
    switch (kind.parameter) {
    case RuleParameter::None:
        break;
    case RuleParameter::Sensor:
        object.insert(F::Capteur, rule.sensor);
        object.insert(F::Vrai, rule.value);
        break;
    case RuleParameter::Heading:
        // The mask keeps the index inside the table: 5 gives 1, Est.
        object.insert(F::Orientation, headings[rule.direction & 3]);
        break;
    case RuleParameter::Limit:
        object.insert(F::Nombre, rule.limit);
        break;
    }
    return object;
}

QJsonObject toolsObject(const AllowedTools& tools)
{
    QJsonObject object;
    // Every list gets its key first, so one whose tools are all forbidden is still written, as an
    // empty array.
    for (const QLatin1String list : Tools::fileLists())
        object.insert(list, QJsonArray());
    for (const Tool& tool : Tools::all()) {
        // A tool with a flag is written either way, true or false; a tool in a list is named only
        // when allowed.
        if (!tool.fileFlag.isEmpty()) {
            object.insert(tool.fileFlag, tool.allowedIn(tools));
        } else if (tool.allowedIn(tools)) {
            // value() hands back a copy, so the longer array has to be inserted again.
            QJsonArray names = object.value(tool.fileList).toArray();
            names.append(tool.word());
            object.insert(tool.fileList, names);
        }
    }
    return object;
}

QJsonObject exerciseObject(const Exercise& exercise)
{
    QJsonArray boards;
    for (const ExerciseBoard& board : exercise.boards)
        boards.append(boardObject(board));
    QJsonArray goal;
    for (const GoalRule& rule : exercise.goal)
        goal.append(ruleObject(rule));
    QJsonObject object{{F::Id, exercise.id},
                       {F::Titre, exercise.title},
                       {F::Consigne, exercise.statement},
                       {F::Plateaux, boards},
                       {F::But, goal}};
    if (exercise.random) {
        const RandomFamily& family = *exercise.random;
        object.insert(F::Hasard,
                      QJsonObject{{F::Nombre, family.count},
                                  {F::Graine, qint64(family.seed)},
                                  {F::Robot, family.placement.robotPosition},
                                  {F::Orientation, family.placement.orientation},
                                  {F::Tresor, family.placement.tresorPosition},
                                  {F::Lignes, QJsonArray{family.rowsMin, family.rowsMax}},
                                  {F::Colonnes, QJsonArray{family.colsMin, family.colsMax}}});
    }
    // No key when nothing is forbidden.
    if (!exercise.allowed.allowsEverything())
        object.insert(F::Outils, toolsObject(exercise.allowed));
    if (!exercise.successMessage.isEmpty())
        object.insert(F::Bravo, exercise.successMessage);
    if (!exercise.hints.isEmpty())
        object.insert(F::Indices, QJsonArray::fromStringList(exercise.hints));
    if (exercise.solution) {
        // The solution borrows a workspace of its own so that ProgramWriter gives its procedures
        // the same form as the file's; the rest of that root is dropped.
        WorkspaceData solution;
        solution.procedures = *exercise.solution;
        object.insert(F::Solution,
                      ProgramWriter::object(solution).value(ProgramFormat::Field::Procedures));
    }
    return object;
}

} // namespace

QByteArray ExerciseWriter::write(const WorkspaceData& workspace, const Exercise* exercise)
{
    return ProgramWriter::bytes(object(workspace, exercise));
}

QJsonObject ExerciseWriter::object(const WorkspaceData& workspace, const Exercise* exercise)
{
    QJsonObject root = ProgramWriter::object(workspace);
    if (!exercise)
        return root;
    // Inserted after ProgramWriter has filled the root, since insert replaces a value already
    // under the same key. A file without an exercise has returned above with its root untouched.
    root.insert(ProgramFormat::Field::Version, ExerciseFormat::Version);
    root.insert(F::Exercice, exerciseObject(*exercise));
    return root;
}

QString ExerciseWriter::save(const QString& path, const WorkspaceData& workspace,
                             const Exercise* exercise)
{
    return ProgramWriter::save(path, write(workspace, exercise));
}
