#pragma once
// Fails the fence: a widget by its file name.
#include "qlabel.h"
