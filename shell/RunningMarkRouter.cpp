#include "RunningMarkRouter.h"

#include "FramePacer.h"
#include "FrmSaisie.h"
#include "Procedures.h"
#include "RunSession.h"

RunningMarkRouter::RunningMarkRouter(const Procedures& procedures) : m_procedures(procedures)
{
    m_frames.setInterval(FramePacer::frameMs);
    QObject::connect(&m_frames, &QTimer::timeout, [this] { catchUp(); });
}

void RunningMarkRouter::follow(RunSession* session)
{
    m_session = session;
    update();
}

void RunningMarkRouter::update()
{
    // A past visit of an ended run is marked where it was, as a held one is.
    if (!m_session || (!m_session->runInProgress() && !m_session->showsPast())) {
        m_frames.stop();
        if (m_numero != -1)
            mark(0, nullptr);
        return;
    }
    catchUp();
    // Held on a condition, its row shows the value the walk is about to act on.
    if (m_editor)
        m_editor->setRunningValue(m_session->heldValue());
    // Held, the walk moves only when the state says so.
    if (m_session->state() != RunState::Running)
        m_frames.stop();
    else if (!m_frames.isActive())
        m_frames.start();
}

void RunningMarkRouter::catchUp()
{
    if (!m_session)
        return;
    // Without a current node the last mark stays; only update() clears it.
    if (const Interpreter::Visit at = m_session->visiting(); at.node)
        mark(at.numero, at.node);
}

FrmSaisie* RunningMarkRouter::editor(int numero) const
{
    return qobject_cast<FrmSaisie*>(m_procedures.window(numero));
}

void RunningMarkRouter::mark(qint16 numero, ProgramNode* node)
{
    // Nearly always for the editor told last: the route has already cleared the others, so
    // that editor alone moves its mark.
    if (node && numero == m_numero && m_editor) {
        m_editor->setRunningNode(node);
        return;
    }
    route(m_procedures.count(), numero, node, [this](int e, ProgramNode* mark) {
        if (FrmSaisie* form = editor(e))
            form->setRunningNode(mark);
    });
    const bool routed = node && numero >= 0 && numero < m_procedures.count();
    m_numero = routed ? numero : -1;
    m_editor = routed ? editor(numero) : nullptr;
}

void RunningMarkRouter::route(int editorCount, qint16 numero, ProgramNode* node,
                              const std::function<void(int editor, ProgramNode* mark)>& setMark)
{
    if (node == nullptr) {
        for (int editor = 0; editor < editorCount; ++editor)
            setMark(editor, nullptr);
        return;
    }
    if (numero < 0 || numero >= editorCount)
        return;
    // With 4 editors, a visit in 0 clears 1, 2 and 3; a visit in 2 touches only 2.
    if (numero == 0) {
        for (int editor = 1; editor < editorCount; ++editor)
            setMark(editor, nullptr);
    }
    setMark(numero, node);
}
