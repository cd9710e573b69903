#pragma once

#include <QString>

#include <array>

// The four action texts: those of the action nodes and those the robot obeys.
// Index i is the action of the editor's action button i.
const std::array<QString, 4>& NomsActions();
