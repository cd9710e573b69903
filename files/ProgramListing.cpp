/*
 * Writes a program as plain indented text, one line a node, with an empty line between procedures.
 */
#include "ProgramListing.h"

#include "WorkspaceData.h"

QStringList ProgramListing::lines(const ProcedureData& procedure)
{
    QStringList lines;
    lines.reserve(procedure.nodes.size() + 1);
    lines.append(procedure.name);
    // Depth 0 is already indented by one step, which leaves the procedure's name alone at the
    // margin.
    for (const NodeData& node : procedure.nodes)
        lines.append(QString(IndentWidth * (node.depth + 1), u' ') + node.text);
    return lines;
}

QString ProgramListing::text(const WorkspaceData& workspace)
{
    QString text;
    for (const ProcedureData& procedure : workspace.procedures) {
        if (!text.isEmpty())
            text += u'\n';
        for (const QString& line : lines(procedure))
            text += line + u'\n';
    }
    return text;
}
