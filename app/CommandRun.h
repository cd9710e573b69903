#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QTextStream;
struct CommandLine;
struct PupilResult;

// Does what a command line asks that needs no display: the help, the version, the class
// check. Writes its texts to out and its refusals to err; returns the exit status.
namespace CommandRun {

int run(const CommandLine& command, QTextStream& out, QTextStream& err);

// The class check's table as plain text: one line a pupil's file, the columns aligned.
QString classTable(const QList<PupilResult>& results);
// Any table as plain text: the heading's line, then one a row, each column as wide as its
// widest text.
QString plainTable(const QStringList& header, const QList<QStringList>& rows);

} // namespace CommandRun
