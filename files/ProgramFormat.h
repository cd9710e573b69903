#pragma once

// The layout of a program file, shared by its writer and its reader.
//
// {
//     "format": "quimbol", "version": 2,
//     "initialisations": {"robotPosition": …, "orientation": …, "tresorPosition": …},
//     "procedures": [
//         {"name": "Programme Principal", "nbActions": 2, "nbControles": 0, "nbAppels": 0,
//          "nodes": [{"key": "D", "text": "DEBUT", "depth": 0}, …]},
//         …
//     ],
//     "plateau": {"lignes": 5, "colonnes": 7,                    (optional: the fixed board)
//                 "robot": {"ligne": 1, "colonne": 1, "orientation": "Est"},
//                 "tresor": {"ligne": 5, "colonne": 7},          (optional: no chest)
//                 "marques": [{"ligne": 2, "colonne": 3}, …],
//                 "murs": [{"ligne": 1, "colonne": 2, "cote": "est"}, …]},
//     "choixPlateau": "hasard" or "fixe",                      ("fixe" needs a "plateau")
//     "eleve": "Léa Martin"                     (optional: the pupil's name, 80 characters at most)
// }
//
// Version 1 has neither "plateau" nor "choixPlateau", and opens as a random board. On a
// board, rows and columns count from 1, as the pupil reads them; a wall stands on one side
// of a cell ("nord", "est", "sud", "ouest"), inside the board: the border is a wall already.
//
// Procedures come in number order. A tree is the flat list of its nodes in display order,
// each with its depth, so the file nests no deeper however deep the program nests: Qt's
// JSON parser stops at a fixed depth.

#include <QString>

namespace ProgramFormat {

inline constexpr QLatin1String Name{"quimbol"};
inline constexpr int Version = 2;
// The oldest version still read.
inline constexpr int OldestVersion = 1;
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
inline constexpr QLatin1String Plateau{"plateau"};
inline constexpr QLatin1String ChoixPlateau{"choixPlateau"};
inline constexpr QLatin1String Eleve{"eleve"};
inline constexpr QLatin1String Lignes{"lignes"};
inline constexpr QLatin1String Colonnes{"colonnes"};
inline constexpr QLatin1String Robot{"robot"};
inline constexpr QLatin1String Tresor{"tresor"};
inline constexpr QLatin1String Marques{"marques"};
inline constexpr QLatin1String Murs{"murs"};
inline constexpr QLatin1String Ligne{"ligne"};
inline constexpr QLatin1String Colonne{"colonne"};
inline constexpr QLatin1String BoardOrientation{"orientation"};
inline constexpr QLatin1String Cote{"cote"};
} // namespace Field

// The values of "choixPlateau".
inline constexpr QLatin1String Hasard{"hasard"};
inline constexpr QLatin1String Fixe{"fixe"};
// The sides of a cell, by heading: 0 north, 1 east, 2 south, 3 west.
inline constexpr QLatin1String Sides[] = {QLatin1String("nord"), QLatin1String("est"),
                                          QLatin1String("sud"), QLatin1String("ouest")};

} // namespace ProgramFormat
