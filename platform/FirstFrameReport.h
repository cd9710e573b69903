#pragma once

// For the start-up benchmark: when the environment variable QUIMBOL_FIRST_FRAME holds the
// moment the process was launched (CLOCK_MONOTONIC, in nanoseconds), the first window shown
// prints "<milliseconds since launch> <peak memory in KiB>" on the standard output once it
// has been painted, and the application ends. Without the variable, nothing happens.
// Call it once the application object exists.
void reportFirstFrameIfAsked();
