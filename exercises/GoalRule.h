#pragma once

#include <QString>

// One rule of an exercise's goal, checked at the end of a run that reached FIN.
struct GoalRule {
    enum class Kind {
        // A sensor reads `value` at the end.
        Sensor,
        // The robot ends on the board's own arrival cell.
        Cell,
        // The robot ends heading `direction`.
        Orientation,
        // The marks at the end are exactly the board's own set.
        Marks,
        // No mark lies on the board at the end.
        NoMark,
        // The program holds at most `limit` instructions, every procedure's together.
        MaxInstructions,
        // The run took at most `limit` steps.
        MaxSteps,
    };

    Kind kind = Kind::Sensor;
    // A sensor's name, as conditions write it.
    QString sensor;
    bool value = true;
    int direction = 0;
    int limit = 0;

    friend bool operator==(const GoalRule&, const GoalRule&) = default;
};
