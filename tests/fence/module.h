#pragma once
// Fails the fence: the whole module.
#include <QtWidgets>
