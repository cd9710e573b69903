#pragma once

#include <QLatin1String>

#include <array>

// The captions of the editor's editing buttons: each change a button makes is named after
// it in the history ("Annuler A droite"). A call is named after its procedure instead.
namespace Buttons {

// Action button i adds the action NomsActions()[i]; button 1 is captioned in lower case.
inline constexpr std::array<QLatin1String, 4> actions{
    QLatin1String("Avancer"), QLatin1String("A droite"), QLatin1String("Deposer Marque"),
    QLatin1String("Enlever Marque")};
// "Si" (0) and "TQ" (1).
inline constexpr std::array<QLatin1String, 2> controles{QLatin1String("Si"), QLatin1String("TQ")};
inline constexpr QLatin1String Supprimer{"Supprimer"};

} // namespace Buttons
