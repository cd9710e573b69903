#pragma once

#include <QPointer>
#include <QTimer>
#include <QtGlobal>

#include <functional>

class FrmSaisie;
class Procedures;
class ProgramNode;
class RunSession;

// The running mark: the node a run visits, marked in its procedure's editor. Read from the
// run rather than told at every visit: once a frame while it goes (nobody sees more, and a
// run at full speed visits millions of nodes a second), at once whenever its state changes
// (held, a step, a bump), and cleared when it ends.
class RunningMarkRouter {
public:
    explicit RunningMarkRouter(const Procedures& procedures);

    // Follows that session's runs; nullptr: none any more (the program is ending).
    void follow(RunSession* session);
    // The session's state changed: the mark catches up, and the frames start or stop.
    void update();

    // A run visits `node` in procedure `numero`; nullptr: the run ended, every mark goes.
    void mark(qint16 numero, ProgramNode* node);

    // Which editor marks what: a visit in the main program clears the procedures' marks; a
    // visit in a procedure leaves the main program's call marked. setMark(editor, node or
    // nullptr).
    static void route(int editorCount, qint16 numero, ProgramNode* node,
                      const std::function<void(int editor, ProgramNode* mark)>& setMark);

private:
    FrmSaisie* editor(int numero) const;
    void catchUp();

    const Procedures& m_procedures;
    QPointer<RunSession> m_session;
    QTimer m_frames;
    // The editor the last visit was routed to, the others' marks cleared; none when no
    // mark is shown.
    int m_numero = -1;
    QPointer<FrmSaisie> m_editor;
};
