/*
 * Shrinks a failing board greedily: smaller() lists the boards one step down, shrink() runs them
 * in turn, and the first that fails the same way becomes the new starting point. The runs go
 * through BoardsRunner::runBoard on the calling thread. The search ends at a board none of whose
 * single steps keeps the failure, which need not be the smallest of all.
 */
#include "BoardShrink.h"

#include "BoardsRunner.h"
#include "World.h"

#include <cstdlib>
#include <vector>

namespace {

// The right and bottom limits are excluded: from column 1, 3 columns cover 1 to 3.
bool inside(int left, int top, int cols, int rows, QPoint cell)
{
    return cell.x() >= left && cell.y() >= top && cell.x() < left + cols && cell.y() < top + rows;
}

int towards(int from, int to)
{
    return from < to ? from + 1 : from > to ? from - 1 : from;
}

// Every board one step smaller, in the order they are tried.
std::vector<FixedBoard> smaller(const FixedBoard& b)
{
    std::vector<FixedBoard> boards;
    // A cut may not lose the robot or the chest, as cut() requires.
    const auto keeps = [&b](int left, int top, int cols, int rows) {
        return inside(left, top, cols, rows, b.robot) &&
               (!b.tresor || inside(left, top, cols, rows, *b.tresor));
    };
    // A row or a column fewer, at each edge.
    const struct {
        // Bottom row, top row, right column, left column. Dropping the top or left one moves the
        // origin to 1.
        int left, top, cols, rows;
    } cuts[] = {{0, 0, b.cols, b.rows - 1},
                {0, 1, b.cols, b.rows - 1},
                {0, 0, b.cols - 1, b.rows},
                {1, 0, b.cols - 1, b.rows}};
    for (const auto& c : cuts)
        if (c.rows >= FixedBoard::MinRows && c.cols >= FixedBoard::MinCols &&
            keeps(c.left, c.top, c.cols, c.rows))
            boards.push_back(BoardShrink::cut(b, c.left, c.top, c.cols, c.rows));
    // The robot and the chest a cell nearer each other, along a row or a column.
    if (b.tresor) {
        const QPoint robot = b.robot, chest = *b.tresor;
        // With the robot at (2, 3) and the chest at (5, 3), the row step gives (3, 3); the column
        // step gives the robot's own cell and is dropped. Neither may land on the other.
        for (const QPoint step : {QPoint(towards(robot.x(), chest.x()), robot.y()),
                                  QPoint(robot.x(), towards(robot.y(), chest.y()))})
            if (step != robot && step != chest) {
                FixedBoard moved = b;
                moved.robot = step;
                boards.push_back(moved);
            }
        for (const QPoint step : {QPoint(towards(chest.x(), robot.x()), chest.y()),
                                  QPoint(chest.x(), towards(chest.y(), robot.y()))})
            if (step != robot && step != chest) {
                FixedBoard moved = b;
                moved.tresor = step;
                boards.push_back(moved);
            }
    }
    // A mark fewer.
    for (int y = 0; y < b.rows; ++y)
        for (int x = 0; x < b.cols; ++x)
            if (b.marque(x, y)) {
                FixedBoard fewer = b;
                fewer.setMarque(x, y, false);
                boards.push_back(fewer);
            }
    return boards;
}

} // namespace

FixedBoard BoardShrink::cut(const FixedBoard& board, int left, int top, int cols, int rows)
{
    FixedBoard part = FixedBoard::empty(rows, cols);
    // Positions are counted from the new corner: (4, 2) cut from column 1 becomes (3, 2).
    part.robot = board.robot - QPoint(left, top);
    part.direction = board.direction;
    if (board.tresor)
        part.tresor = *board.tresor - QPoint(left, top);
    for (int y = 0; y < part.rows; ++y)
        for (int x = 0; x < part.cols; ++x) {
            part.setMarque(x, y, board.marque(x + left, y + top));
            // The east and south sides of each cell: every inner edge once.
            for (int side : {1, 2})
                if (!part.walls.isBorder(x, y, side) && board.walls.has(x + left, y + top, side))
                    part.walls.set(x, y, side, true);
        }
    return part;
}

BoardRun BoardShrink::run(const Procedures& procedures, const FixedBoard& board, int cap)
{
    // The job has no seed function, so each run draws from seed 0 and repeated runs agree.
    BoardsJob job;
    job.boards = 1;
    job.cap = cap;
    job.countVisits = false;
    job.setUp = [&board](World& world, int) { world.setUp(board); };
    return BoardsRunner::runBoard(procedures, job, 0);
}

BoardShrink::Result BoardShrink::shrink(const Procedures& procedures, const FixedBoard& start,
                                        const SameFailure& same, int cap,
                                        const std::atomic<bool>* cancel, const Valid& valid)
{
    // The start is taken as failing; it is not run here.
    Result result{start, false};
    for (bool smallerFound = true; smallerFound;) {
        smallerFound = false;
        for (const FixedBoard& candidate : smaller(result.board)) {
            // Looked at between runs only; a run under way goes to its end or its cap.
            if (cancel && cancel->load(std::memory_order_relaxed)) {
                result.cancelled = true;
                return result;
            }
            if ((!valid || valid(candidate)) && same(run(procedures, candidate, cap))) {
                result.board = candidate;
                smallerFound = true;
                // The remaining candidates derive from the previous board, so a new list is made.
                // This ends, as each step lowers the sum of rows, columns, marks and
                // robot-to-chest distance.
                break;
            }
        }
    }
    return result;
}
