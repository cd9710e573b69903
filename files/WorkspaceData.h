#pragma once

// A whole workspace as plain data, apart from any window: what a program file holds.

#include "FixedBoard.h"
#include "Initialisations.h"

#include <QList>
#include <QString>

#include <optional>

class ProgramTree;

// One node as the tree view shows it: DEBUT and FIN lie at depth 0, the instructions of
// DEBUT at depth 1, and so on.
struct NodeData {
    QString key;
    QString text;
    int depth = 0;

    friend bool operator==(const NodeData&, const NodeData&) = default;
};

// One procedure: its name (its window's caption), every node of its tree in display order
// (each before its children, DEBUT and FIN included) and its three key counters.
struct ProcedureData {
    QString name;
    QList<NodeData> nodes;
    qint64 nbActions = 0;
    qint64 nbControles = 0;
    qint64 nbAppels = 0;

    friend bool operator==(const ProcedureData&, const ProcedureData&) = default;
};

// Procedure n is procedure number n; procedure 0 is the main program, the only one with
// Initialisations. The fixed board, when there is one, is drawn in place of the random
// one while it is chosen.
struct WorkspaceData {
    QList<ProcedureData> procedures;
    Initialisations initialisations;
    std::optional<FixedBoard> board;
    bool boardChosen = false; // "Plateau fixe"; never without a board
    // The pupil's name, as the pupil typed it; empty when none was given.
    QString eleve;

    friend bool operator==(const WorkspaceData&, const WorkspaceData&) = default;
};

// The workspace the program starts with: the main program's DEBUT and FIN alone, its
// Initialisations all "Hasard".
WorkspaceData startUpWorkspace();

// The tree and its counters as data.
ProcedureData capture(const ProgramTree& tree, const QString& name);

// Grows a tree as constructed (DEBUT, FIN, counters at 0) into the procedure's tree and
// sets its counters. The procedure must have passed the checks of ProgramReader.
void restore(ProgramTree& tree, const ProcedureData& procedure);
