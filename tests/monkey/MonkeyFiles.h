#pragma once

#include "WorkspaceData.h"

#include <QHash>
#include <QString>
#include <QTemporaryDir>

#include <functional>

// The program files of the monkey, in a folder of its own that goes with it: the names it
// saves under, the damaged copies it makes, and what opening each file must give.
class MonkeyFiles {
public:
    // Draws a number from 0 to n - 1.
    using Pick = std::function<int(int)>;

    // What opening a file must give.
    struct Expectation {
        enum class Kind {
            // The workspace the file holds, exactly.
            Same,
            // One message, and the workspace as it was.
            Refused,
            // Either of those, or a workspace that differs from `data` in one field at
            // most: a flipped byte may still leave a sound program.
            RefusedOrOneChange,
        };
        Kind kind = Kind::Refused;
        WorkspaceData data;
    };

    MonkeyFiles();

    // Empty when the folder could be made.
    QString error() const;
    // The folder, new each run.
    QString folder() const { return m_dir.path(); }
    // A name as a pupil types it into the save dialog: awkward, without the extension,
    // with it in capitals, an existing folder's; or none, as when the dialog is cancelled.
    QString saveName(const Pick& pick) const;
    // A file for the open dialog: mostly one saved before, else a damaged copy, a folder or
    // no file at all; or none.
    QString openName(const Pick& pick) const;
    // Whether a save to that path can succeed.
    static bool writable(const QString& path);

    // A save to that path succeeded with that workspace.
    void saved(const QString& path, const WorkspaceData& data);
    Expectation expectation(const QString& path) const;
    // Whether the last write to that path was a good save.
    bool isSaved(const QString& path) const;

    // Writes a damaged copy of the workspace (truncated, a byte flipped, or a node taken
    // out) and returns its path; `how` says what was done to it.
    QString damagedCopy(const WorkspaceData& data, const Pick& pick, QString* how);

    // How many fields (names, counters, node keys, texts and depths, Initialisations) of
    // two workspaces differ; a different number of procedures or nodes counts as many.
    static int differences(const WorkspaceData& a, const WorkspaceData& b);
    // The same procedures, names, trees and Initialisations; the counters may differ.
    static bool sameProgram(const WorkspaceData& a, const WorkspaceData& b);
    // The first difference, for a report.
    static QString firstDifference(const WorkspaceData& a, const WorkspaceData& b);
    // A path as the monkey's trail shows it: the name alone, the folder being new each run.
    static QString shown(const QString& path);

private:
    QString place(const QString& name) const;

    QTemporaryDir m_dir;
    QHash<QString, Expectation> m_expected;
    QStringList m_saved; // the paths of good saves, in order
    int m_damaged = 0;
};
