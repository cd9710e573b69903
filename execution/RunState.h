#pragma once

// Where the execution window's run stands. A run is in progress while it is running or
// paused: the walk follows the trees live, so no editor may change them until it ends.
enum class RunState { Ready, Running, Paused, Finished };

constexpr bool runInProgress(RunState state)
{
    return state == RunState::Running || state == RunState::Paused;
}
