#pragma once
// Fails the fence: a widget named plainly.
#include <QWidget>
