/*
 * Keeps no state: the marks to change are told only through the callback, clearing before setting.
 */
#include "RunningMarks.h"

void routeRunningNode(int editorCount, qint16 numero, ProgramNode* node,
                      const std::function<void(int editor, ProgramNode* mark)>& setMark)
{
    if (node == nullptr) {
        for (int editor = 0; editor < editorCount; ++editor)
            setMark(editor, nullptr);
        return;
    }
    // With 3 editors, -1 or 3 changes no mark.
    if (numero < 0 || numero >= editorCount)
        return;
    if (numero == 0) {
        for (int editor = 1; editor < editorCount; ++editor)
            setMark(editor, nullptr);
    }
    setMark(numero, node);
}
