#pragma once

#include <QPointer>
#include <QString>

#include <vector>

class ProgramTree;

// The registry of procedures: number n -> the tree of procedure n and the window that
// edits it; 0 is the main program. Numbers are dense: procedures are only ever added at
// the end or removed from the end, so a call's number never points at another procedure.
// It also says whether the trees are frozen: a run, or boards being tried, walks them live,
// so every editor refuses an edit meanwhile. The run's owner sets it; editors only read it.
class Procedures {
public:
    // Registers the next procedure and returns its number.
    int add(ProgramTree* tree, QObject* window = nullptr);
    ProgramTree* tree(int numero) const;
    // The editor window of procedure numero; nullptr when none.
    QObject* window(int numero) const;
    int count() const { return static_cast<int>(m_entries.size()); }
    qint16 NbProcedures() const { return static_cast<qint16>(count() - 1); }
    // Forgets the procedures numbered `count` and above.
    void truncate(int count);

    bool frozen() const { return m_frozen; }
    void setFrozen(bool frozen) { m_frozen = frozen; }

private:
    struct Entry {
        ProgramTree* tree;
        QPointer<QObject> window;
    };
    std::vector<Entry> m_entries;
    bool m_frozen = false;
};

// The procedure number written in a call key "P" + number + "|" + n; -1 when none.
int calledProcedure(const QString& callKey);
