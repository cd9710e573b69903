#include "ProgramWriter.h"

#include "BoardFormat.h"
#include "ProgramFormat.h"
#include "SaveFailure.h"
#include "WorkspaceData.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace F = ProgramFormat::Field;

namespace {

QJsonObject procedureObject(const ProcedureData& procedure)
{
    QJsonArray nodes;
    for (const NodeData& node : procedure.nodes)
        nodes.append(QJsonObject{{F::Key, node.key}, {F::Text, node.text}, {F::Depth, node.depth}});
    return {{F::Name, procedure.name},
            {F::NbActions, procedure.nbActions},
            {F::NbControles, procedure.nbControles},
            {F::NbAppels, procedure.nbAppels},
            {F::Nodes, nodes}};
}

} // namespace

QByteArray ProgramWriter::write(const WorkspaceData& workspace)
{
    QJsonArray procedures;
    for (const ProcedureData& procedure : workspace.procedures)
        procedures.append(procedureObject(procedure));
    const Initialisations& inits = workspace.initialisations;
    QJsonObject root{{F::Format, ProgramFormat::Name},
                     {F::Version, ProgramFormat::Version},
                     {F::Initialisations, QJsonObject{{F::RobotPosition, inits.robotPosition},
                                                      {F::Orientation, inits.orientation},
                                                      {F::TresorPosition, inits.tresorPosition}}},
                     {F::Procedures, procedures}};
    if (workspace.board)
        root.insert(F::Plateau, BoardFormat::write(*workspace.board));
    root.insert(F::ChoixPlateau, workspace.board && workspace.boardChosen ? ProgramFormat::Fixe
                                                                          : ProgramFormat::Hasard);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

QString ProgramWriter::save(const QString& path, const WorkspaceData& workspace)
{
    return save(path, write(workspace));
}

QString ProgramWriter::save(const QString& path, const QByteArray& bytes)
{
    // The old file is replaced only once the new one is whole on the disk.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return {};
    return QStringLiteral("Le programme n'a pas été enregistré dans « %1 » : %2. "
                          "Aucun fichier n'a été modifié.")
        .arg(QDir::toNativeSeparators(path), whySaveFailed(path));
}
