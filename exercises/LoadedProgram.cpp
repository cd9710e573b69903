/*
 * Rebuilds each procedure as a tree owned here, adding its tree and its name in the order given.
 */
#include "LoadedProgram.h"

#include "ProgramTree.h"
#include "WorkspaceData.h"

LoadedProgram::LoadedProgram(const QList<ProcedureData>& procedures)
{
    for (const ProcedureData& procedure : procedures) {
        m_trees.push_back(std::make_unique<ProgramTree>());
        restore(*m_trees.back(), procedure);
        m_procedures.add(m_trees.back().get());
        m_names << procedure.name;
    }
}

// Defined where ProgramTree is complete, as unique_ptr needs to delete it.
LoadedProgram::~LoadedProgram() = default;
