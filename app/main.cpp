/*
 * Prepares the process, builds the QApplication, then does the set-up that follows it and hands
 * over to Main(), whose result becomes the exit status.
 */
#include "DisplayCheck.h"
#include "FirstFrameReport.h"
#include "French.h"
#include "ProcessSignals.h"
#include "ProgramWords.h"
#include "Quimbol.h"

#include <QApplication>

#include <optional>

int main(int argc, char* argv[])
{
    preferFrenchSystemLocale();
    ProcessSignals::ignoreFileSizeLimit();
    // Declared empty out here so that the application can be built while check exists, yet outlive
    // it until main returns.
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
    return Main();
}
