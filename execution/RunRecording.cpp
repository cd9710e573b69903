/*
 * Stores a run's visits in fixed-size blocks, each opened with a copy of the world's state.
 * start() keeps the board and opening state, then record() fills the tail block and calls
 * newBlock() when it is full. stateAt() replays actions in a separate World, so the live one is
 * left untouched.
 */
#include "RunRecording.h"

#include "HeadlessServices.h"
#include "NodeKind.h"
#include "ProgramNode.h"
#include "Random.h"

#include <algorithm>

namespace {
// A replay draws nothing at random: its board is set up whole.
class NoDraws final : public Random {
public:
    double next() override { return 0; }
};
} // namespace

struct RunRecording::Block {
    World::State start;
    std::unique_ptr<Visit[]> visits{new Visit[blockVisits]};
    int count = 0;
};

// Rounds up, with one block at least: 2,000,000 visits need 489 blocks of 4096.
RunRecording::RunRecording(int maxVisits)
    : m_maxBlocks(std::max(1, (maxVisits + blockVisits - 1) / blockVisits))
{
}

RunRecording::~RunRecording() = default;

void RunRecording::start(const World& world)
{
    clear();
    m_world = &world;
    m_board = world.setUpBoard();
    m_start = world.state();
}

void RunRecording::clear()
{
    // A full count with no tail makes the next record() open a block before it writes.
    m_blocks.clear();
    m_firstVisit = 1;
    m_tail = nullptr;
    m_count = blockVisits;
}

void RunRecording::newBlock()
{
    if (!m_blocks.empty())
        m_blocks.back()->count = m_count;
    // Dropping the oldest block moves the first number on by 4096, so remaining visits keep their
    // numbers.
    if (int(m_blocks.size()) >= m_maxBlocks) {
        m_blocks.pop_front();
        m_firstVisit += blockVisits;
    }
    auto block = std::make_unique<Block>();
    if (m_world)
        block->start = m_world->state();
    m_tail = block->visits.get();
    m_count = 0;
    m_blocks.push_back(std::move(block));
}

int RunRecording::last() const
{
    if (m_blocks.empty())
        return 0;
    // With first visit 1, two blocks and 10 visits in the second: 1 + 4096 + 10 - 1 = 4106.
    return m_firstVisit + int(m_blocks.size() - 1) * blockVisits + m_count - 1;
}

const RunRecording::Visit& RunRecording::visit(int number) const
{
    // Out-of-range numbers are clamped, but the recording must not be empty: there would be no
    // block to index.
    const int offset = std::clamp(number, first(), std::max(first(), last())) - m_firstVisit;
    const Block& block = *m_blocks[size_t(offset / blockVisits)];
    return block.visits[size_t(offset % blockVisits)];
}

World::State RunRecording::stateAt(int number) const
{
    if (isEmpty() || number <= first() - 1)
        return m_start;
    const int offset = std::min(number, last()) - m_firstVisit;
    const Block& block = *m_blocks[size_t(offset / blockVisits)];
    // The actions between the block's world and that visit, carried out unseen.
    HeadlessServices services;
    NoDraws draws;
    World world(draws, services, services, services);
    world.setUp(m_board);
    world.restore(block.start);
    // Stops before the visit itself: offset 4100 replays visits 0 to 3 of the second block.
    for (int i = 0; i < offset % blockVisits; ++i)
        if (const ProgramNode* node = block.visits[size_t(i)].node;
            node && node->kind() == NodeKind::Action)
            world.Actions(node->action(), world.Arret());
    return world.state();
}

qint64 RunRecording::bytes() const
{
    qint64 total = qint64(sizeof(*this));
    for (const auto& block : m_blocks)
        total += qint64(sizeof(Block) + sizeof(Visit) * blockVisits +
                        block->start.marques.capacity() * sizeof(qint16));
    return total;
}
