#pragma once

// Every editing operation once, by name, for the tables that check them all: a row names
// an entry of this table, never a string to match, so rows and operations cannot drift.

#include "TreeEditor.h"

#include <array>
#include <cstddef>

enum class Op { Action, Call, Si, Tq, Supprimer, ReplaceAction, ReplaceSi, Insert };

struct Operation {
    Op op;
    const char* name;
    const char* caption; // the button's, which names its step in the history
    void (*perform)(TreeEditor&);
};

inline constexpr Operation operations[] = {
    {Op::Action, "action", "Avancer", [](TreeEditor& e) { e.action(0); }},
    {Op::Call, "call", "Carre", [](TreeEditor& e) { e.procedureCall("1", "Carre"); }},
    {Op::Si, "si", "Si", [](TreeEditor& e) { e.controle(0, "Sur Marque"); }},
    {Op::Tq, "tq", "TQ", [](TreeEditor& e) { e.controle(1, "Sur Marque"); }},
    {Op::Supprimer, "supprimer", "Supprimer", [](TreeEditor& e) { e.Supprimer(); }},
    {Op::ReplaceAction, "replace action", "A droite",
     [](TreeEditor& e) {
         e.setMode(PlacementMode::Remplacer);
         e.action(1);
     }},
    {Op::ReplaceSi, "replace si", "Si",
     [](TreeEditor& e) {
         e.setMode(PlacementMode::Remplacer);
         e.controle(0, "Devant Mur");
     }},
    {Op::Insert, "insert", "Avancer",
     [](TreeEditor& e) {
         e.setMode(PlacementMode::Inserer);
         e.action(0);
     }},
};

// Each entry stands at its own enumerator's index.
constexpr bool inOrder()
{
    for (size_t i = 0; i < std::size(operations); ++i)
        if (operations[i].op != static_cast<Op>(i))
            return false;
    return true;
}
static_assert(inOrder());

inline const Operation& operation(Op op)
{
    return operations[static_cast<size_t>(op)];
}
