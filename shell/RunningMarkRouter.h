#pragma once

#include <QPointer>
#include <QtGlobal>

#include <functional>

class FrmSaisie;
class Procedures;
class ProgramNode;

// The running mark: the node a run visits, marked in its procedure's editor, in one hop from
// the run's owner (its visit observer) to that editor.
class RunningMarkRouter {
public:
    explicit RunningMarkRouter(const Procedures& procedures);

    // A run visits `node` in procedure `numero`; nullptr: the run ended, every mark goes.
    void mark(qint16 numero, ProgramNode* node);

    // Which editor marks what: a visit in the main program clears the procedures' marks; a
    // visit in a procedure leaves the main program's call marked. setMark(editor, node or
    // nullptr).
    static void route(int editorCount, qint16 numero, ProgramNode* node,
                      const std::function<void(int editor, ProgramNode* mark)>& setMark);

private:
    FrmSaisie* editor(int numero) const;

    const Procedures& m_procedures;
    // The editor the last visit was routed to, the others' marks cleared; none after the
    // run's end.
    int m_numero = -1;
    QPointer<FrmSaisie> m_editor;
};
