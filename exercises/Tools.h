#pragma once

#include "AllowedTools.h"

#include <QList>
#include <QString>

// One thing an exercise may allow or forbid the pupil: an action, a block, procedures, a
// sensor, a condition word. The file's "outils", the window's tab "Outils permis" and
// whatever tells what a program uses read this one list, so a tool is one row: the
// actions and the sensors come from their own tables.
struct Tool {
    enum class Group { Action, Sensor, Flag };

    Group group = Group::Flag;
    // The action's or the sensor's row, for those two groups.
    int index = 0;
    // For a flag: its member.
    bool AllowedTools::*flag = nullptr;
    // Its check box in the window, and the column it stands in.
    QString objectName;
    QString caption;
    int column = 0;
    // Where the file names it: in a list of names (the action's or the sensor's word in
    // "actions" or "capteurs"), or as a field of its own holding true or false ("si").
    QLatin1String fileList;
    QLatin1String fileFlag;

    bool allowedIn(const AllowedTools& tools) const;
    void setIn(AllowedTools& tools, bool allowed) const;
    // The word it is named by in its file list.
    QLatin1String word() const;
};

namespace Tools {

// Every tool: the actions, the sensors, "SI", "TQ", procedures, "NON", "ET", "OU".
const QList<Tool>& all();
// The lists of names the file holds, in the order written: "actions", "capteurs".
QList<QLatin1String> fileLists();

} // namespace Tools
