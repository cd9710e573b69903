#pragma once

#include <QString>
#include <QStringList>

// What the command line asks for, read with QCommandLineParser before any window exists, so
// that the help, the version and the class check need no display. Qt's own display options
// ("-platform", "-style"…) are accepted and left for the application to take.
struct CommandLine {
    enum class Action {
        // The program's window, with `file` opened when one is named.
        Open,
        Help,
        Version,
        // The class check of `folder` against the exercise in `exercises`, or with `bilan`
        // the term's table against all of them, with no display.
        CheckClass,
        // The world `world` of another teaching tool written as the exercise `output`.
        Import,
        // Not understood: `error` says why in French; the program ends with status 2.
        Refused,
    };

    Action action = Action::Open;
    QString file;
    QString folder;
    // The teacher's exercise; for the term's table, each of the term's in turn.
    QStringList exercises;
    QString csv;
    // The check's threads; 0 is one a core.
    int threads = 0;
    bool bilan = false;
    QString world;
    QString output;
    QString error;

    static CommandLine parse(const QStringList& arguments);
    static QString helpText();
    static QString versionText();

    bool needsDisplay() const { return action == Action::Open; }
};
