#pragma once

#include "Procedures.h"

#include <QList>
#include <QStringList>

#include <memory>
#include <vector>

class ProgramTree;
struct ProcedureData;

// A program read from a file, as trees that nothing edits: for checking a program that
// is not the one in the editors (an exercise's solution, a pupil's file).
class LoadedProgram {
public:
    // The procedures must have passed the program file's checks.
    explicit LoadedProgram(const QList<ProcedureData>& procedures);
    ~LoadedProgram();

    const Procedures& procedures() const { return m_procedures; }
    // Procedure n's name.
    const QStringList& names() const { return m_names; }

private:
    std::vector<std::unique_ptr<ProgramTree>> m_trees;
    Procedures m_procedures;
    QStringList m_names;
};
