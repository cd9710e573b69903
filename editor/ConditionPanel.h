#pragma once

#include <QString>

#include <array>

// The state of the condition panel beside the "Si" and "TQ" buttons, and the
// condition text it stands for. Index 0 is the first test, 1 the second.
struct ConditionPanel {
    enum OpBool { Et = 0, Ou = 1 };

    std::array<bool, 2> non{};    // "Non" before each test
    std::array<QString, 2> tests; // each list's text field, as typed
    std::array<bool, 2> opBool{}; // "ET", "OU"
    bool secondShown = false;     // the second test is shown exactly when an operator is ticked

    // Operator box i was just clicked and now reads `ticked`: the two boxes exclude
    // each other and bring the second test in or out of view.
    void opBoolClicked(int i, bool ticked);

    // "NON " before a negated test; " OU " then " ET " with the second test.
    QString condition() const;
};
