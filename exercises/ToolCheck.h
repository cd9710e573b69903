#pragma once

#include <QString>
#include <QStringList>

class Procedures;
struct AllowedTools;

// What a program is built with, against what an exercise allows: told before any board is
// run, since a program that uses a forbidden tool fails whatever its runs do.
namespace ToolCheck {

// The first use, procedure by procedure (the main program first) and node by node, of
// something `allowed` forbids: "Le programme utilise « Deposer Marque » (dans « Programme
// Principal »), qui n'est pas permis dans cet exercice."; empty when there is none.
// names[n] is procedure n's name.
QString firstForbidden(const Procedures& procedures, const QStringList& names,
                       const AllowedTools& allowed);
// One line for each typed test, once, that is none of the sensors: always false.
QStringList unknownTests(const Procedures& procedures);

} // namespace ToolCheck
