/*
 * Runs the test classes in turn under one QCoreApplication and returns the sum of their failures
 * as exit code.
 */
#include "ExecutionTests.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    int failures = 0;
    failures += testExecution(argc, argv);
    failures += testRunControl(argc, argv);
    failures += testTrials(argc, argv);
    failures += testRecording(argc, argv);
    failures += testShrink(argc, argv);
    return failures;
}
