/*
 * Runs five test suites in turn under one QApplication and exits with the sum of their results.
 */
#include "EditorTests.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    int failures = 0;
    failures += testEditing(argc, argv);
    failures += testUndo(argc, argv);
    failures += testProgramTreeRows(argc, argv);
    failures += testFrmSaisie(argc, argv);
    failures += testHints(argc, argv);
    return failures;
}
