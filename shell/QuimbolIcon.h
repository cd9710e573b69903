#pragma once

#include <QIcon>

// The frame's face: yellow, smiling, with a red mouth. Shared with the execution window.
QIcon quimbolIcon();
