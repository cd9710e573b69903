#pragma once

#include "GoalRule.h"

#include <QList>
#include <QString>

#include <span>

struct ExerciseBoard;
struct RunEnd;

// What a rule holds beside its kind, in the file and in the window "Exercice".
enum class RuleParameter {
    None,
    Sensor,  // a sensor's word and the value it must read: "capteur" and "vrai"
    Heading, // a heading: "orientation"
    Limit,   // a number from 1 to RuleKinds::LimitMax: "nombre"
};

// One kind of goal rule: how the file names it, how the window shows it, and its check.
// The reader, the writer, the check and the window all read this table, so a kind is one
// row (and its check).
struct RuleKind {
    GoalRule::Kind kind;
    // Its "regle" in the file.
    QLatin1String fileName;
    RuleParameter parameter;
    // The window's check box, with its letter, and the controls of its parameter: object
    // and accessible names (the sensor's value list is the second). Translated in context
    // "ExerciseWindow".
    const char* caption;
    const char* control = nullptr;
    const char* controlName = nullptr;
    const char* secondControl = nullptr;
    const char* secondControlName = nullptr;
    // In a new exercise, a limit's value, or the sensor's row that the list shows.
    int start = 1;
    // Empty when the rule holds at that end; else what went wrong, as the pupil reads it
    // after "Plateau 3 (exemple) : ". board is null for a random board.
    QString (*failure)(const GoalRule& rule, const ExerciseBoard* board, const RunEnd& end,
                       int instructions) = nullptr;
    // Told only on a board of the exercise's own (its arrival cell, its final marks): on any
    // other board the rule says nothing, so such a board cannot show the goal met.
    bool ownBoardOnly = false;
};

namespace RuleKinds {

inline constexpr int LimitMax = 100000;

// Every kind, in the order of GoalRule::Kind, which is the window's.
std::span<const RuleKind> all();
const RuleKind& of(GoalRule::Kind kind);
// The kind a file names; null for a name no row has.
const RuleKind* named(QStringView fileName);
// Whether every rule of the goal can be told on a board the exercise did not draw.
bool allToldOnAnyBoard(const QList<GoalRule>& goal);
// Whether some rule of it can.
bool someToldOnAnyBoard(const QList<GoalRule>& goal);

} // namespace RuleKinds
