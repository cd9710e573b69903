#pragma once

#include <QString>

// Why a file could not be written at path, in French, for the end of a message: QSaveFile
// says little about why it failed; the place says more.
QString whySaveFailed(const QString& path);
