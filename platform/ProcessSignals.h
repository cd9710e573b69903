#pragma once

// How the process takes the signals the system sends it.
namespace ProcessSignals {

// A file-size limit ("ulimit -f") reached during a save would kill the program, work and
// all; ignored, the write fails and the save says so.
void ignoreFileSizeLimit();

} // namespace ProcessSignals
