#pragma once

// The "exercice" object a program file may carry, beside its procedures (which are the
// exercise's starting program). Such a file bears version 3.
//
// "exercice": {
//     "id": "trois-pas", "titre": "Trois pas en avant", "consigne": "…",
//     "plateaux": [
//         {"role": "exemple" | "caché",
//          "plateau": {"lignes": 3, "colonnes": 6,
//                      "robot": {"ligne": 2, "colonne": 1, "orientation": "Est"},
//                      "tresor": {"ligne": 2, "colonne": 6},            (or absent)
//                      "marques": [{"ligne": 1, "colonne": 1}, …],
//                      "murs": [{"ligne": 1, "colonne": 1, "cote": "est"}, …]},
//                      (as the file's own fixed board: a wall on a side "nord", "est",
//                      "sud" or "ouest" of a cell, inside the board)
//          "arrivee": {"ligne": 2, "colonne": 4},                        (for "case")
//          "marquesFinales": [{"ligne": 1, "colonne": 1}, …]},           (for "marques")
//         …],
//     "hasard": {"nombre": 100, "graine": 7, "robot": "Hasard", "orientation": "Hasard",
//                "tresor": "Hasard", "lignes": [7, 11], "colonnes": [10, 15]},   (optional)
//     "but": [{"regle": "capteur", "capteur": "Devant Mur", "vrai": true},
//             {"regle": "case"}, {"regle": "orientation", "orientation": "Est"},
//             {"regle": "marques"}, {"regle": "aucuneMarque"},
//             {"regle": "instructionsMax", "nombre": 3}, {"regle": "etapesMax", "nombre": 50}],
//     "outils": {"actions": ["Avancer", …], "si": true, "tq": true, "procedures": true,
//                "capteurs": ["Devant Mur", …], "non": true, "et": true, "ou": true},
//                                                         (optional: everything allowed)
//     "bravo": "…", "indices": ["…", …],
//     "solution": [procedures, as the file's own]         (optional, never shown)
// }
//
// Rows and columns are counted from 1 in the file, as the pupil and the teacher count
// them.

#include <QString>

namespace ExerciseFormat {

inline constexpr int Version = 3;
inline constexpr int MaxRandomBoards = 1000;
// The texts the pupil reads, kept to what a window lays out at once: a statement of a few
// pages, words no longer than a line; past them a file is refused.
inline constexpr qsizetype MaxIdLength = 200;
inline constexpr qsizetype MaxTitleLength = 200;
inline constexpr qsizetype MaxStatementLength = 20'000;
inline constexpr qsizetype MaxMessageLength = 2'000; // the success message, each hint
inline constexpr qsizetype MaxHints = 100;
inline constexpr qsizetype MaxWordLength = 200;

namespace Field {
inline constexpr QLatin1String Exercice{"exercice"};
inline constexpr QLatin1String Id{"id"};
inline constexpr QLatin1String Titre{"titre"};
inline constexpr QLatin1String Consigne{"consigne"};
inline constexpr QLatin1String Plateaux{"plateaux"};
inline constexpr QLatin1String Role{"role"};
inline constexpr QLatin1String Plateau{"plateau"};
inline constexpr QLatin1String Lignes{"lignes"};
inline constexpr QLatin1String Colonnes{"colonnes"};
inline constexpr QLatin1String Robot{"robot"};
inline constexpr QLatin1String Ligne{"ligne"};
inline constexpr QLatin1String Colonne{"colonne"};
inline constexpr QLatin1String Orientation{"orientation"};
inline constexpr QLatin1String Tresor{"tresor"};
inline constexpr QLatin1String Arrivee{"arrivee"};
inline constexpr QLatin1String MarquesFinales{"marquesFinales"};
inline constexpr QLatin1String Hasard{"hasard"};
inline constexpr QLatin1String Nombre{"nombre"};
inline constexpr QLatin1String Graine{"graine"};
inline constexpr QLatin1String But{"but"};
inline constexpr QLatin1String Regle{"regle"};
inline constexpr QLatin1String Capteur{"capteur"};
inline constexpr QLatin1String Vrai{"vrai"};
inline constexpr QLatin1String Outils{"outils"};
inline constexpr QLatin1String Actions{"actions"};
inline constexpr QLatin1String Si{"si"};
inline constexpr QLatin1String Tq{"tq"};
inline constexpr QLatin1String Procedures{"procedures"};
inline constexpr QLatin1String Capteurs{"capteurs"};
inline constexpr QLatin1String Non{"non"};
inline constexpr QLatin1String Et{"et"};
inline constexpr QLatin1String Ou{"ou"};
inline constexpr QLatin1String Bravo{"bravo"};
inline constexpr QLatin1String Indices{"indices"};
inline constexpr QLatin1String Solution{"solution"};
} // namespace Field

namespace Value {
inline constexpr QLatin1String Exemple{"exemple"};
inline const QString Cache = QStringLiteral("caché");
inline constexpr QLatin1String Capteur{"capteur"};
inline constexpr QLatin1String Case{"case"};
inline constexpr QLatin1String Orientation{"orientation"};
inline constexpr QLatin1String Marques{"marques"};
inline constexpr QLatin1String AucuneMarque{"aucuneMarque"};
inline constexpr QLatin1String InstructionsMax{"instructionsMax"};
inline constexpr QLatin1String EtapesMax{"etapesMax"};
} // namespace Value

} // namespace ExerciseFormat
