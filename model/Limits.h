#pragma once

// How deeply SI and TQ blocks may nest, for the editor and for program files alike.
//
// A node lies as many levels deep as there are SI and TQ blocks around it (its SI and TQ
// ancestors): DEBUT, FIN and the instructions of DEBUT lie 0 levels deep; the ALORS, SINON
// and FIN SI of a SI among them, and everything inside those, lie 1 level deep. A block whose
// nodes would lie more than MaxBlockDepth levels deep is refused, so at most MaxBlockDepth
// blocks nest one inside another.
//
// Some 26,000 nested loops overflow the stack inside Qt's tree view layout; 1,000 is far
// beyond any pupil's program and far below that.
constexpr int MaxBlockDepth = 1000;

// How many procedures a workspace may hold besides the main program, for "Créer une
// procédure" and for program files alike. Each is a window with its own editor: far more
// than a pupil ever writes, and few enough that a file of that many opens at once.
constexpr int MaxProcedures = 100;

// The largest a key counter may grow, for the editor and for program files alike: a file
// tells whole numbers exactly up to here. A press that would need a larger key is refused.
constexpr long long MaxKeyCounter = 1LL << 53;
