#pragma once

// The program as text a pupil recognises on paper or in a message: each procedure's name,
// then its nodes one a line, in the words its editor shows, indented by their depth in the
// tree. DEBUT and FIN sit one step in from the name, the instructions of DEBUT two.

#include <QString>
#include <QStringList>

struct ProcedureData;
struct WorkspaceData;

namespace ProgramListing {

// Spaces per level of the plain text.
inline constexpr int IndentWidth = 4;

// One procedure: its name, then its nodes.
QStringList lines(const ProcedureData& procedure);
// Every procedure in number order, the main program first, a blank line between two;
// each line ends with a line break.
QString text(const WorkspaceData& workspace);

} // namespace ProgramListing
