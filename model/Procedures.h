#pragma once

#include <QString>

#include <vector>

class ProgramTree;

// The registry of procedures: number n -> the tree of procedure n; 0 is the main
// program. Entries are never removed or reordered. It also knows whether a run is in
// progress, since every editor must keep its tree still until the run ends.
class Procedures {
public:
    // Registers the tree as the next procedure and returns its number.
    int add(ProgramTree* tree);
    ProgramTree* tree(int numero) const;
    int count() const { return static_cast<int>(m_trees.size()); }
    int NbProcedures() const { return count() - 1; }

    bool runInProgress() const { return m_running; }
    void setRunInProgress(bool running) { m_running = running; }

private:
    std::vector<ProgramTree*> m_trees;
    bool m_running = false;
};

// The procedure number written in a call key "P" + number + "|" + n; -1 when none.
int calledProcedure(const QString& callKey);
