#include "TestEditing.h"
#include "TestFrmSaisie.h"
#include "TestProgramTreeRows.h"
#include "TestUndo.h"

#include <QApplication>
#include <QtTest>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    int failures = 0;
    TestEditing editing;
    failures += QTest::qExec(&editing, argc, argv);
    TestUndo undo;
    failures += QTest::qExec(&undo, argc, argv);
    TestProgramTreeRows rows;
    failures += QTest::qExec(&rows, argc, argv);
    TestFrmSaisie window;
    failures += QTest::qExec(&window, argc, argv);
    return failures;
}
