#pragma once

// The test classes of the execution core, each run by main().
int testExecution(int argc, char* argv[]);
int testRunControl(int argc, char* argv[]);
int testTrials(int argc, char* argv[]);
int testRecording(int argc, char* argv[]);
int testShrink(int argc, char* argv[]);
