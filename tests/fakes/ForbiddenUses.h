#pragma once

// Programs that each use one tool an exercise may forbid, in the main program or in a
// procedure it calls, with the line the check must say: one table for every kind of check.

#include "AllowedTools.h"
#include "Sensors.h"
#include "WorkspaceData.h"

#include <QList>
#include <QString>

struct ForbiddenUse {
    QString name;
    QList<ProcedureData> program;
    AllowedTools allowed;
    QString line;
};

inline QList<ForbiddenUse> forbiddenUses()
{
    struct Tool {
        const char* name;
        QList<NodeData> body; // at depth 1
        AllowedTools allowed;
        const char* word;
    };
    AllowedTools noMark, noSi, noTq, noNon, noEt, noOu, noTresor, noProcedure;
    noMark.actions[2] = false;
    noSi.si = false;
    noTq.tq = false;
    noNon.non = false;
    noEt.et = false;
    noOu.ou = false;
    noTresor.sensors[size_t(Sensors::DevantTresor)] = false;
    noProcedure.procedures = false;
    const QList<Tool> tools{
        {"action", {{"A1", "Deposer Marque", 1}}, noMark, "Deposer Marque"},
        {"SI",
         {{"D1", "SI Devant Mur", 1}, {"D2", "ALORS", 2}, {"D3", "SINON", 2}, {"E4", "FIN SI", 2}},
         noSi,
         "SI"},
        {"TQ", {{"D1", "TQ Sur Marque", 1}, {"E2", "FIN TQ", 2}}, noTq, "TQ"},
        {"NON",
         {{"D1", "TQ NON Devant Mur", 1}, {"A1", "Avancer", 2}, {"E2", "FIN TQ", 2}},
         noNon,
         "NON"},
        {"ET",
         {{"D1", "SI Devant Mur ET Sur Marque", 1},
          {"D2", "ALORS", 2},
          {"D3", "SINON", 2},
          {"E4", "FIN SI", 2}},
         noEt,
         "ET"},
        {"OU", {{"D1", "TQ Devant Mur OU Sur Marque", 1}, {"E2", "FIN TQ", 2}}, noOu, "OU"},
        {"sensor",
         {{"D1", "TQ NON Devant Tresor", 1}, {"A1", "Avancer", 2}, {"E2", "FIN TQ", 2}},
         noTresor,
         "Devant Tresor"},
        {"call", {{"P2|1", "Autre", 1}}, noProcedure, "Autre"},
    };
    const auto procedure = [](const QString& name, const QList<NodeData>& body) {
        ProcedureData data{name, {{"D", "DEBUT", 0}}, 10, 10, 10};
        data.nodes << body << NodeData{"E", "FIN", 0};
        return data;
    };
    const ProcedureData autre = procedure("Autre", {{"A1", "A Droite", 1}});
    const QString sentence = QStringLiteral(
        "Le programme utilise « %1 » (dans « %2 »), qui n'est pas permis dans cet exercice.");
    QList<ForbiddenUse> uses;
    for (const Tool& tool : tools) {
        uses << ForbiddenUse{QStringLiteral("%1 in the main program").arg(tool.name),
                             {procedure("Programme Principal", tool.body),
                              procedure("Outil", {{"A1", "Avancer", 1}}), autre},
                             tool.allowed,
                             sentence.arg(QLatin1String(tool.word), "Programme Principal")};
        // In a procedure the main program calls; only the main program may call one, so
        // the call has its row there alone.
        if (!tool.allowed.procedures)
            continue;
        uses << ForbiddenUse{QStringLiteral("%1 in a procedure").arg(tool.name),
                             {procedure("Programme Principal", {{"P1|1", "Outil", 1}}),
                              procedure("Outil", tool.body), autre},
                             tool.allowed,
                             sentence.arg(QLatin1String(tool.word), "Outil")};
    }
    // A procedure nothing calls, holding work, where procedures are not allowed.
    uses << ForbiddenUse{
        QStringLiteral("a procedure nothing calls"),
        {procedure("Programme Principal", {{"A1", "Avancer", 1}}), autre},
        noProcedure,
        QStringLiteral(
            "Le programme utilise la procédure « Autre », qui n'est pas permise dans cet "
            "exercice.")};
    return uses;
}
