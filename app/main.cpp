/*
 * Reads the command line before any application object exists, then takes one of two paths. A
 * command that needs no window runs under a QCoreApplication, and its status ends the program.
 * Otherwise a QApplication is built and Main() gets the file to open.
 */
#include "CommandLine.h"
#include "CommandRun.h"
#include "DisplayCheck.h"
#include "FirstFrameReport.h"
#include "French.h"
#include "ProcessSignals.h"
#include "ProgramWords.h"
#include "Quimbol.h"

#include <QApplication>
#include <QTextStream>

#include <cstdio>
#include <optional>

int main(int argc, char* argv[])
{
    preferFrenchSystemLocale();
    ProcessSignals::ignoreFileSizeLimit();
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine command = CommandLine::parse(arguments);
    if (!command.needsDisplay()) {
        QCoreApplication core(argc, argv);
        installFrench(core);
        QTextStream out(stdout);
        QTextStream err(stderr);
        return CommandRun::run(command, out, err);
    }
    // optional lets the application be built inside the block, while check exists, and outlive it.
    std::optional<QApplication> app;
    {
        const DisplayCheck check;
        app.emplace(argc, argv);
    }
    QGuiApplication::setApplicationDisplayName(Words::FrameCaption);
    // Where the user's settings go: the exercises passed.
    QCoreApplication::setOrganizationName(QStringLiteral("quimbol"));
    QCoreApplication::setApplicationName(QStringLiteral("quimbol"));
    installFrench(*app);
    reportFirstFrameIfAsked();
    return Main(command.file);
}
