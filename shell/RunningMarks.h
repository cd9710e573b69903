#pragma once

#include <QtGlobal>

#include <functional>

class ProgramNode;

// Which editor marks what when a run visits `node` in procedure `numero` (nullptr: the
// run ended). A visit in the main program clears the procedures' marks; a visit in a
// procedure leaves the main program's call marked. setMark(editor, node or nullptr).
void routeRunningNode(int editorCount, qint16 numero, ProgramNode* node,
                      const std::function<void(int editor, ProgramNode* mark)>& setMark);
