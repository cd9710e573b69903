#pragma once

#include "Exercise.h"
#include "WorkspaceData.h"

#include <QByteArray>
#include <QString>

#include <optional>

// What a recovery copy holds: a program file as a save writes it (the workspace and the
// exercise in the pupil's form), and beside them, in a "recuperation" object that a
// program file's reader passes over, the file the work belongs to and whether it was
// saved there.
//
// "recuperation": {"fichier": "/home/…/eleve2.quimbol", "enregistre": false}
struct RecoveryCopy {
    WorkspaceData workspace;
    std::optional<Exercise> exercise;
    // Empty when the work was never saved.
    QString file;
    bool saved = false;

    QByteArray write() const;
    // Nothing when the bytes are no copy a program could open.
    static std::optional<RecoveryCopy> read(const QByteArray& bytes);
};
