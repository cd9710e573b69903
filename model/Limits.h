#pragma once

// How deep blocks may nest: a node lies at the depth of the SI and TQ blocks holding it.
// Far deeper nesting overflows the stack inside Qt's tree view layout; this is far beyond
// any pupil's program and far below that.
constexpr int MaxBlockDepth = 1000;
