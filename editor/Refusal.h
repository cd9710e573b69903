#pragma once

// Why an editing press left the tree as it was.
enum class Refusal {
    None,
    NoSelection,
    Running,
    // No place for a new instruction relative to the selected node.
    NothingBefore, // "Insérer avant" on DEBUT or ALORS
    NothingAfter,  // "Ajouter en fin" on FIN, FIN SI or FIN TQ
    NoPlace,       // a link of the tree is missing
    // "Remplacer" with an action or a call button.
    ReplaceNeedsInstruction, // on a fixed node
    ReplaceBlockWithAction,  // on an SI or TQ block
    SameInstruction,         // the node already reads so
    // "Remplacer" with "Si" or "TQ".
    ReplaceNeedsBlock,
    SameCondition,
    TooDeep,
    NoKeyLeft, // the key counter is at the most a file can hold
    // "Supprimer".
    RemoveFixed, // ALORS, SINON, FIN SI, FIN TQ
    RemoveFrame, // DEBUT, FIN
    RemoveCall,
};
