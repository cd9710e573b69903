#include "ExerciseWriter.h"

#include "BoardFormat.h"
#include "Exercise.h"
#include "ExerciseFormat.h"
#include "ProgramFormat.h"
#include "ProgramWords.h"
#include "ProgramWriter.h"
#include "Sensors.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace F = ExerciseFormat::Field;
namespace V = ExerciseFormat::Value;

namespace {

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
    if (board.finalMarks)
        object.insert(F::MarquesFinales, cellArray(*board.finalMarks));
    return object;
}

QJsonObject ruleObject(const GoalRule& rule)
{
    switch (rule.kind) {
    case GoalRule::Kind::Sensor:
        return {{F::Regle, V::Capteur}, {F::Capteur, rule.sensor}, {F::Vrai, rule.value}};
    case GoalRule::Kind::Cell:
        return {{F::Regle, V::Case}};
    case GoalRule::Kind::Orientation:
        return {{F::Regle, V::Orientation}, {F::Orientation, headings[rule.direction & 3]}};
    case GoalRule::Kind::Marks:
        return {{F::Regle, V::Marques}};
    case GoalRule::Kind::NoMark:
        return {{F::Regle, V::AucuneMarque}};
    case GoalRule::Kind::MaxInstructions:
        return {{F::Regle, V::InstructionsMax}, {F::Nombre, rule.limit}};
    case GoalRule::Kind::MaxSteps:
        return {{F::Regle, V::EtapesMax}, {F::Nombre, rule.limit}};
    }
    return {};
}

template <size_t N>
QJsonArray names(const std::array<bool, N>& allowed, const std::array<QLatin1String, N>& among)
{
    QJsonArray array;
    for (size_t i = 0; i < N; ++i)
        if (allowed[i])
            array.append(among[i]);
    return array;
}

QJsonObject toolsObject(const AllowedTools& tools)
{
    return {{F::Actions, names(tools.actions, Words::actions)},
            {F::Si, tools.si},
            {F::Tq, tools.tq},
            {F::Procedures, tools.procedures},
            {F::Capteurs, names(tools.sensors, Sensors::words)},
            {F::Non, tools.non},
            {F::Et, tools.et},
            {F::Ou, tools.ou}};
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
    if (!exercise.allowed.allowsEverything())
        object.insert(F::Outils, toolsObject(exercise.allowed));
    if (!exercise.successMessage.isEmpty())
        object.insert(F::Bravo, exercise.successMessage);
    if (!exercise.hints.isEmpty())
        object.insert(F::Indices, QJsonArray::fromStringList(exercise.hints));
    if (exercise.solution) {
        WorkspaceData solution;
        solution.procedures = *exercise.solution;
        const QJsonObject written =
            QJsonDocument::fromJson(ProgramWriter::write(solution)).object();
        object.insert(F::Solution, written.value(ProgramFormat::Field::Procedures));
    }
    return object;
}

} // namespace

QByteArray ExerciseWriter::write(const WorkspaceData& workspace, const Exercise* exercise)
{
    const QByteArray program = ProgramWriter::write(workspace);
    if (!exercise)
        return program;
    QJsonObject root = QJsonDocument::fromJson(program).object();
    root.insert(ProgramFormat::Field::Version, ExerciseFormat::Version);
    root.insert(F::Exercice, exerciseObject(*exercise));
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

QString ExerciseWriter::save(const QString& path, const WorkspaceData& workspace,
                             const Exercise* exercise)
{
    return ProgramWriter::save(path, write(workspace, exercise));
}
