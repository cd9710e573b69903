#pragma once

#include "BoardsJob.h"
#include "FixedBoard.h"

#include <atomic>
#include <functional>

class Procedures;

// The smallest board on which a program still fails the same way: from a failing board,
// one step at a time, each a smaller board on which the run still fails as it did — a row
// or a column fewer at an edge first, then the robot and the chest a cell nearer each
// other, then a mark fewer — until no single step gives one. Runs unseen, on the calling
// thread; the trees must stay still meanwhile.
namespace BoardShrink {

// Whether a run fails the same way as the one being shrunk.
using SameFailure = std::function<bool(const BoardRun& run)>;
// Whether a board may be tried at all (the boards an exercise may give); any when empty.
using Valid = std::function<bool(const FixedBoard& board)>;

struct Result {
    FixedBoard board;
    bool cancelled = false;
};

// cap: how many visits a run may make, as in the job the failure came from. cancel, when
// set, stops the search at its next run; the board reached so far is given. A smaller board
// that is not valid is never run.
Result shrink(const Procedures& procedures, const FixedBoard& start, const SameFailure& same,
              int cap = BoardsJob().cap, const std::atomic<bool>* cancel = nullptr,
              const Valid& valid = {});

// The run of the program on that board, unseen.
BoardRun run(const Procedures& procedures, const FixedBoard& board, int cap = BoardsJob().cap);

// The part of a board from column `left` and row `top`, `cols` × `rows`: what lies outside
// goes; the robot and the chest must lie inside.
FixedBoard cut(const FixedBoard& board, int left, int top, int cols, int rows);

} // namespace BoardShrink
