#pragma once

// The layout of a program file, shared by its writer and its reader.
//
// {
//     "format": "quimbol", "version": 1,
//     "initialisations": {"robotPosition": …, "orientation": …, "tresorPosition": …},
//     "procedures": [
//         {"name": "Programme Principal", "nbActions": 2, "nbControles": 0, "nbAppels": 0,
//          "nodes": [{"key": "D", "text": "DEBUT", "depth": 0}, …]},
//         …
//     ]
// }
//
// Procedures come in number order. A tree is the flat list of its nodes in display order,
// each with its depth, so the file nests no deeper however deep the program nests: Qt's
// JSON parser stops at a fixed depth.

#include <QString>

namespace ProgramFormat {

inline constexpr QLatin1String Name{"quimbol"};
inline constexpr int Version = 1;
inline constexpr QLatin1String Extension{".quimbol"};
// Far beyond any pupil's program; a larger file is refused before it is read.
inline constexpr qint64 MaxFileSize = 10 * 1024 * 1024;

namespace Field {
inline constexpr QLatin1String Format{"format"};
inline constexpr QLatin1String Version{"version"};
inline constexpr QLatin1String Initialisations{"initialisations"};
inline constexpr QLatin1String RobotPosition{"robotPosition"};
inline constexpr QLatin1String Orientation{"orientation"};
inline constexpr QLatin1String TresorPosition{"tresorPosition"};
inline constexpr QLatin1String Procedures{"procedures"};
inline constexpr QLatin1String Name{"name"};
inline constexpr QLatin1String NbActions{"nbActions"};
inline constexpr QLatin1String NbControles{"nbControles"};
inline constexpr QLatin1String NbAppels{"nbAppels"};
inline constexpr QLatin1String Nodes{"nodes"};
inline constexpr QLatin1String Key{"key"};
inline constexpr QLatin1String Text{"text"};
inline constexpr QLatin1String Depth{"depth"};
} // namespace Field

} // namespace ProgramFormat
