#pragma once

// Where a new instruction lands relative to the selected node; chosen with the
// editor's three option buttons.
enum class PlacementMode {
    Inserer,   // "Insérer avant"
    Remplacer, // "Remplacer"
    Ajouter,   // "Ajouter en fin", on when a window opens
};
