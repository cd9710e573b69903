#pragma once

#include <QString>

#include <chrono>

// Whether another program still guards a recovery copy, from the lock beside it. On this
// machine a lock is held while a program keeps it open, whatever pid it names (a program
// started in a sandbox often gets the pid of the one before); on another machine of a
// shared home nothing can be asked, and its lock is taken as left behind after a day.
namespace RecoveryLock {

inline constexpr std::chrono::hours otherHostStale{24};

// This machine's name as a file name may hold it.
QString hostName();
// The lock at that path is held by a program still running.
bool held(const QString& lockPath);

} // namespace RecoveryLock
