#include "ProgramWriter.h"

#include "BoardFormat.h"
#include "ProgramFormat.h"
#include "ProgramReader.h"
#include "SaveFailure.h"
#include "WorkspaceData.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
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
    return bytes(object(workspace));
}

QByteArray ProgramWriter::bytes(const QJsonObject& root)
{
    const QJsonDocument document(root);
    // Indented for a teacher to read, unless that alone would pass the size a file may
    // have: a program the reader took from a compact file is saved as compact again.
    QByteArray indented = document.toJson(QJsonDocument::Indented);
    if (indented.size() <= ProgramFormat::MaxFileSize)
        return indented;
    return document.toJson(QJsonDocument::Compact);
}

QJsonObject ProgramWriter::object(const WorkspaceData& workspace)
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
    if (!workspace.eleve.isEmpty())
        root.insert(F::Eleve, workspace.eleve);
    return root;
}

namespace {
QString notSaved(const QString& path, const QString& why)
{
    return QCoreApplication::translate("ProgramWriter",
                                       "Le programme n'a pas été enregistré dans « %1 » : %2. "
                                       "Aucun fichier n'a été modifié.")
        .arg(QDir::toNativeSeparators(path), why);
}
} // namespace

QString ProgramWriter::save(const QString& path, const WorkspaceData& workspace)
{
    const QByteArray bytes = write(workspace);
    // A file saved is a file that opens: what the reader would refuse is not written, and
    // the old file stays.
    if (bytes.size() > ProgramFormat::MaxFileSize)
        return notSaved(path, QCoreApplication::translate(
                                  "ProgramWriter", "il est trop gros pour un fichier du Quimbol "
                                                   "(plus de 10 Mio), enlevez-en une partie"));
    if (const ProgramReader::Result read = ProgramReader::read(bytes); !read.workspace)
        return notSaved(path, QCoreApplication::translate(
                                  "ProgramWriter", "le Quimbol ne pourrait pas le rouvrir (%1)")
                                  .arg(read.error.chopped(read.error.endsWith(u'.') ? 1 : 0)));
    return save(path, bytes);
}

QString ProgramWriter::save(const QString& path, const QByteArray& bytes)
{
    if (bytes.size() > ProgramFormat::MaxFileSize)
        return notSaved(path, QCoreApplication::translate(
                                  "ProgramWriter", "il est trop gros pour un fichier du Quimbol "
                                                   "(plus de 10 Mio), enlevez-en une partie"));
    // A pipe or a device in the file's place is not replaced by a program.
    const QFileInfo target(path);
    if (target.exists() && !target.isDir() && !target.isFile())
        return notSaved(path, QCoreApplication::translate("ProgramWriter",
                                                          "ce n'est pas un fichier ordinaire"));
    // The old file is replaced only once the new one is whole on the disk. Unbuffered, a
    // write cut short by a full disk or a file-size limit is seen here: buffered, the
    // flush at commit took the part written for the whole and replaced the old file.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
        file.write(bytes) == bytes.size() && file.commit())
        return {};
    file.cancelWriting();
    return notSaved(path, whySaveFailed(path));
}
