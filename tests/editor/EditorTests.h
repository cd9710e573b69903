#pragma once

// The test classes of the editor, each run by main().
int testEditing(int argc, char* argv[]);
int testUndo(int argc, char* argv[]);
int testProgramTreeRows(int argc, char* argv[]);
int testFrmSaisie(int argc, char* argv[]);
int testHints(int argc, char* argv[]);
