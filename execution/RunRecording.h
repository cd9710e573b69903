#pragma once

#include "FixedBoard.h"
#include "World.h"

#include <QtGlobal>

#include <deque>
#include <memory>

class ProgramNode;

// Every visit of a run, for stepping back through it: the node visited (with its
// procedure and a loop's turn) and, every few thousand visits, the world as it stood, from
// which any visit's world is worked out again by carrying out the actions in between.
// Past its bound the oldest visits are forgotten, a block at a time; the run's start is
// always kept. The nodes are the trees' own: whoever edits a tree must clear it first.
class RunRecording {
public:
    struct Visit {
        ProgramNode* node = nullptr;
        qint16 numero = 0;
        qint32 turn = 0;
    };
    // Visits between two worlds kept: any visit is at most this many actions away.
    static constexpr int blockVisits = 4096;

    // maxVisits: how many visits are kept at most, rounded up to whole blocks.
    explicit RunRecording(int maxVisits = 2'000'000);
    ~RunRecording();

    // A new run on that world, as it stands now; forgets the last one.
    void start(const World& world);
    void clear();

    // The visit about to be held and carried out, with the world as it stands: at every
    // visit of a run, so kept short.
    void record(qint16 numero, ProgramNode* node, int turn)
    {
        if (m_count == blockVisits) [[unlikely]]
            newBlock();
        m_tail[m_count++] = {node, numero, turn};
    }

    bool isEmpty() const { return last() < first(); }
    // The visits kept, numbered from 1 at the run's start: first() is 1 until some are
    // forgotten; last() is the number of the latest.
    int first() const { return m_firstVisit; }
    int last() const;
    const Visit& visit(int number) const;
    // The world when that visit was held, before it was carried out; the run's board is
    // `setUp`, as the world was set up for it.
    World::State stateAt(int number) const;
    // The world when the run began.
    const World::State& startState() const { return m_start; }
    // What it holds, in bytes.
    qint64 bytes() const;

private:
    struct Block;
    void newBlock();

    int m_maxBlocks;
    const World* m_world = nullptr;
    FixedBoard m_board;
    World::State m_start;
    std::deque<std::unique_ptr<Block>> m_blocks;
    int m_firstVisit = 1;
    // The block being filled and how many of its visits are taken.
    Visit* m_tail = nullptr;
    int m_count = blockVisits;
};
