#pragma once
// Fails the fence: a widget through its module.
#include <QtWidgets/QPushButton>
