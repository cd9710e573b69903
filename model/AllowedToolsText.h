#pragma once

#include "AllowedTools.h"

#include <QString>

// What an exercise lets the pupil use, in one sentence read out and shown: "Tu peux
// utiliser : Avancer, A Droite, TQ, NON et les capteurs."
namespace AllowedToolsText {

QString sentence(const AllowedTools& tools);

} // namespace AllowedToolsText
