#include "FirstFrameReport.h"
#include "Quimbol.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    reportFirstFrameIfAsked();
    return Main();
}
