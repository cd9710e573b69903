#include "Workspace.h"

#include "BoardEditor.h"
#include "Dialogs.h"
#include "FocusHandOver.h"
#include "FrmAide.h"
#include "FrmApropos.h"
#include "FrmExec.h"
#include "FrmSaisie.h"
#include "GuideWindow.h"
#include "Limits.h"
#include "MDIQuimbol.h"
#include "Pictures.h"
#include "Procedures.h"
#include "ProgramTree.h"
#include "ProgramWords.h"
#include "RunHost.h"
#include "RunSession.h"
#include "WindowDesign.h"
#include "WorkspaceData.h"
#include "World.h"

#include <QApplication>
#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTimer>

namespace {

// Child window designs, in twips: the area a window's own controls get.
constexpr WindowDesign editorDesign{1335, 2115, 7200, FrmSaisie::heightTwips};
constexpr WindowDesign execDesign{1530, 2520, FrmExec::widthTwips, FrmExec::heightTwips};
// Beside the execution window, so both show at once on a school screen.
constexpr WindowDesign boardEditorDesign{8760, 120, BoardEditor::widthTwips,
                                         BoardEditor::heightTwips};
const char* const fixedBoardWhy =
    QT_TR_NOOP("Le plateau fixe est choisi (menu Plateau) : ces choix ne servent pas.");

// Fixed border, no maximize button.
constexpr Qt::WindowFlags childFlags = Qt::SubWindow | Qt::CustomizeWindowHint |
                                       Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                       Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;

// Sizes the window so its widget gets exactly this area, whatever the frame's borders.
void fitContent(QMdiSubWindow* window, int widthTwips, int heightTwips)
{
    window->setFixedSize(
        QSize(twips(widthTwips), twips(heightTwips)).grownBy(window->contentsMargins()));
}

QMdiSubWindow* host(QMdiArea* area, QWidget* widget, const WindowDesign& design)
{
    QMdiSubWindow* window = area->addSubWindow(widget, childFlags);
    window->setAttribute(Qt::WA_DeleteOnClose);
    // The window paints its own background, as the frame would have: a button greyed or
    // enabled inside it then repaints that button, not the frame's borders and the area behind.
    widget->setAutoFillBackground(true);
    // Tab comes to the window's frame, which hands the focus on to its control.
    new FocusHandOver(window);
    fitContent(window, design.width, design.height);
    window->move(twips(design.left), twips(design.top));
    return window;
}
} // namespace

Workspace::Workspace(Procedures& procedures, Random& random, Dialogs& dialogs, MDIQuimbol& frame)
    : m_procedures(procedures), m_random(random), m_dialogs(dialogs), m_frame(frame),
      m_operations(*this, procedures, dialogs, frame),
      m_snapshot(*this, procedures, m_operations, m_boards, frame), m_marks(procedures)
{
    connect(&m_operations, &ProcedureOperations::changed, &m_snapshot,
            &WorkspaceSnapshot::markModified);
    // A workspace made anew shows a new board, in a window that shows one.
    connect(&m_snapshot, &WorkspaceSnapshot::replaced, this, [this] {
        if (m_exec)
            session().recommencer();
    });
    connect(&frame, &MDIQuimbol::aProposRequested, this, &Workspace::showApropos);
    connect(&frame, &MDIQuimbol::aideRequested, this, &Workspace::showAide);
    connect(&frame, &MDIQuimbol::guideRequested, this, &Workspace::showGuide);
    connect(&frame, &MDIQuimbol::quitting, this, &Workspace::endRun);
    connect(&frame, &MDIQuimbol::undoRequested, this, &Workspace::undo);
    connect(&frame, &MDIQuimbol::redoRequested, this, &Workspace::redo);
    // The history the menu steps through is the active editor's own.
    connect(frame.mdiArea(), &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
        auto* form = window ? qobject_cast<FrmSaisie*>(window->widget()) : nullptr;
        auto* boardEditor = window ? qobject_cast<BoardEditor*>(window->widget()) : nullptr;
        if (form) {
            m_undoGroup.setActiveStack(&form->undoStack());
            // Back in an editor from the keyboard, the pupil goes on in the program; a
            // click keeps the control it landed on. Once the window has restored its own
            // focus.
            if (QApplication::mouseButtons() == Qt::NoButton)
                QTimer::singleShot(0, form, [this, form] {
                    if (m_frame.mdiArea()->activeSubWindow() &&
                        m_frame.mdiArea()->activeSubWindow()->widget() == form)
                        form->focusTree();
                });
        } else if (boardEditor)
            m_undoGroup.setActiveStack(&boardEditor->undoStack());
        else if (window)
            m_undoGroup.setActiveStack(nullptr);
    });
    frame.setUndoGroup(&m_undoGroup);
    frame.setTileSecond([this] { return executionSubWindow(); });
    frame.setNeedOf([this](const QMdiSubWindow* window) { return needOf(window); });
    connect(&frame, &MDIQuimbol::boardEditorRequested, this, &Workspace::showBoardEditor);
    connect(&frame, &MDIQuimbol::boardChoiceRequested, &m_boards, &BoardChoice::chooseFixed);
    connect(&m_boards, &BoardChoice::changed, this, &Workspace::boardsChanged);
}

// The frame's windows go after the workspace, the editors with their trees among them:
// boards still being run must stop reading the trees first. The execution window goes
// before the session it shows.
Workspace::~Workspace()
{
    if (m_run) {
        m_run->session().abandonBoards();
        m_marks.follow(nullptr);
    }
    delete m_execWindow.data();
}

RunSession& Workspace::session()
{
    if (!m_run) {
        // Made on first use, as the window that first showed it was: its first board is
        // drawn then, from the main program's Initialisations.
        m_run = std::make_unique<RunHost>(m_procedures, m_random, m_dialogs, [this] {
            const FrmSaisie* main = editor(0);
            return main ? main->initialisations() : Initialisations();
        });
        RunSession& session = m_run->session();
        m_marks.follow(&session);
        connect(&session, &RunSession::stateChanged, this, &Workspace::followRun);
        connect(&session, &RunSession::heldChanged, this, [this] { m_marks.update(); });
        // Every editor shows what ran, when its "Couverture" is ticked.
        connect(&session, &RunSession::coverageChanged, this, [this, &session] {
            for (int numero = 0; numero < m_procedures.count(); ++numero)
                if (FrmSaisie* form = editor(numero))
                    form->setCoverage(&session.coverage());
        });
        m_frame.followRun(&session);
        session.setBoardChoice(&m_boards);
    }
    return m_run->session();
}

const RunSession* Workspace::existingSession() const
{
    return m_run ? &m_run->session() : nullptr;
}

FrmSaisie* Workspace::addEditor(const QString& caption)
{
    auto* form = new FrmSaisie(m_procedures);
    const int numero = m_procedures.add(&form->tree(), form);
    form->setCaption(caption);
    form->setTag(QString::number(numero));
    form->setEditingEnabled(!m_procedures.frozen());
    form->setAllowedTools(m_allowed);
    // What ran so far, for its "Couverture".
    if (const RunSession* session = existingSession())
        form->setCoverage(&session->coverage());
    form->setProcedureNames([this](int n) {
        const FrmSaisie* called = editor(n);
        return called ? called->Caption() : QString();
    });
    m_undoGroup.addStack(&form->undoStack());
    connect(form, &FrmSaisie::executionWindowRequested, this, &Workspace::showExecutionWindow);
    m_snapshot.watch(*form);

    QMdiSubWindow* window = host(m_frame.mdiArea(), form, editorDesign);
    // Before the frame first shows, its workspace has no size yet: its first resize does it.
    if (m_frame.isVisible())
        m_frame.keepInView(window);
    window->setWindowIcon(editorIcon());
    window->show();
    if (!m_frame.isVisible()) {
        // Restored, or where no window manager maximizes it, it still fills the screen.
        m_frame.setGeometry(m_frame.screen()->availableGeometry());
        m_frame.showMaximized();
    }
    return form;
}

void Workspace::setAllowedTools(const AllowedTools& tools)
{
    m_allowed = tools;
    for (int n = 0; n < m_procedures.count(); ++n)
        if (FrmSaisie* form = editor(n))
            form->setAllowedTools(tools);
}

FrmSaisie* Workspace::editor(int numero) const
{
    return qobject_cast<FrmSaisie*>(m_procedures.window(numero));
}

QMdiSubWindow* Workspace::editorWindow(int numero) const
{
    FrmSaisie* form = editor(numero);
    return form ? qobject_cast<QMdiSubWindow*>(form->parentWidget()) : nullptr;
}

qint16 Workspace::NbProcedures() const
{
    return m_procedures.NbProcedures();
}

FrmSaisie* Workspace::activeEditor() const
{
    QMdiSubWindow* current = m_frame.mdiArea()->currentSubWindow();
    return current ? qobject_cast<FrmSaisie*>(current->widget()) : nullptr;
}

// The group follows the active window's history, an editor's or the board editor's; the
// trees and the board stay still while a run or a trial walks them.
void Workspace::undo()
{
    if (!m_procedures.frozen())
        m_undoGroup.undo();
}

void Workspace::redo()
{
    if (!m_procedures.frozen())
        m_undoGroup.redo();
}

WorkspaceData Workspace::capture() const
{
    return m_snapshot.capture();
}

bool Workspace::frozen() const
{
    return m_procedures.frozen();
}

void Workspace::removeProcedures()
{
    for (int numero = m_procedures.NbProcedures(); numero >= 1; --numero)
        delete editorWindow(numero);
    m_procedures.truncate(1);
    editor(0)->removeProcedureButtons(1);
    setEditorWidth(0, mainProgramWidth);
}

QList<const Captioned*> Workspace::windowsBesideTheFrame() const
{
    QList<const Captioned*> windows;
    if (m_apropos)
        windows << m_apropos.data();
    if (m_guide)
        windows << m_guide.data();
    if (m_aide)
        windows << m_aide.data();
    return windows;
}

void Workspace::setEditorWidth(int numero, int widthTwips)
{
    editor(numero)->setWidthTwips(widthTwips);
    fitContent(editorWindow(numero), widthTwips, editorDesign.height);
}

FrmSaisie* Workspace::addProcedure(const QString& name)
{
    FrmSaisie* form = addEditor(name);
    form->disableInitialisations();
    setEditorWidth(0, widthWithProcedures);
    // Its new column, where the procedures' buttons come, under no other window.
    m_frame.makeRoomFor(editorWindow(0));
    // Beside the main program as it is now, with its procedure column: never over it.
    m_frame.placeInFreeSpace(editorWindow(m_procedures.NbProcedures()));
    editor(0)->addProcedureButton(m_procedures.NbProcedures(), name);
    return form;
}

void Workspace::showExecutionWindow()
{
    if (!m_exec) {
        const bool shownBefore = m_run != nullptr;
        RunSession& session = this->session();
        // A window opened again draws a new board, as a window made anew does.
        if (shownBefore)
            session.recommencer();
        auto* exec = new FrmExec(*m_run);
        QMdiSubWindow* window = host(m_frame.mdiArea(), exec, execDesign);
        // Beside the main program and the statement, when there is room: the tree and its
        // running mark stay in sight.
        m_frame.placeInFreeSpace(window);
        connect(exec, &FrmExec::trialsWindowOpened, &m_frame, &MDIQuimbol::placeOnScreen);
        connect(exec, &FrmExec::editorRequested, this, &Workspace::focusMainEditor);
        connect(exec, &FrmExec::closed, this, &Workspace::forgetExecutionWindow);
        connect(exec, &FrmExec::keepBoardRequested, &m_boards, &BoardChoice::useBoard);
        m_exec = exec;
        m_execWindow = window;
    }
    // A close asked for during the run is taken back.
    session().takeBackEnd();
    m_execWindow->showNormal();
    m_frame.mdiArea()->setActiveSubWindow(m_execWindow);
}

// A closed window is deleted later; the next request makes a new one at once.
void Workspace::forgetExecutionWindow()
{
    m_exec = nullptr;
    m_execWindow = nullptr;
}

void Workspace::endRun()
{
    if (m_run)
        m_run->session().stop();
}

void Workspace::followRun()
{
    m_marks.update();
    const bool frozen = m_run && m_run->session().frozen();
    // Nothing of the board changes during a run.
    if (m_boardEditor)
        m_boardEditor->setEnabled(!frozen);
    for (int numero = 0; numero < m_procedures.count(); ++numero)
        if (FrmSaisie* form = editor(numero))
            form->setEditingEnabled(!frozen);
    emit runStateChanged();
}

FrmExec* Workspace::executionWindow() const
{
    return m_exec;
}

int Workspace::needOf(const QMdiSubWindow* window) const
{
    // The statement and the main program first, then the run's controls and board.
    static const QHash<QString, int> byName{{QStringLiteral("FrmConsigne"), 5},
                                            {QStringLiteral("FrmVerification"), 2}};
    if (window == editorWindow(0))
        return 5;
    if (window == m_execWindow)
        return 4;
    if (qobject_cast<const FrmSaisie*>(window->widget()))
        return 3;
    return window->widget() ? byName.value(window->widget()->objectName(), 1) : 1;
}

QMdiSubWindow* Workspace::executionSubWindow() const
{
    return m_execWindow;
}

void Workspace::showBoardEditor()
{
    // A window the pupil closed is gone from the frame, whether deleted yet or not: during
    // a run its deletion waits for the run's end.
    if (m_boardEditorWindow && m_boardEditorWindow->isHidden()) {
        m_boardEditor.clear();
        m_boardEditorWindow.clear();
    }
    if (!m_boardEditor) {
        auto* boardEditor = new BoardEditor;
        if (m_boards.board())
            boardEditor->setBoard(*m_boards.board());
        m_boardEditorWindow = host(m_frame.mdiArea(), boardEditor, boardEditorDesign);
        m_frame.placeInFreeSpace(m_boardEditorWindow);
        m_boardEditor = boardEditor;
        connect(boardEditor, &BoardEditor::useRequested, &m_boards, &BoardChoice::useBoard);
        connect(boardEditor, &BoardEditor::edited, this, [this](const FixedBoard& board) {
            m_boards.restore(board, m_boards.fixedChosen());
        });
        connect(boardEditor, &BoardEditor::dropRequested, &m_boards, &BoardChoice::drop);
        boardEditor->setCurrentBoardSource([this]() -> std::optional<FixedBoard> {
            if (!m_exec) {
                // The board of a window not yet open is the one it draws on opening.
                showExecutionWindow();
                m_frame.mdiArea()->setActiveSubWindow(m_boardEditorWindow);
            }
            return m_exec ? std::optional<FixedBoard>(m_exec->currentBoard()) : std::nullopt;
        });
        boardEditor->setEnabled(!m_procedures.frozen());
    }
    if (m_boardEditorWindow->isMinimized())
        m_boardEditorWindow->showNormal();
    m_boardEditorWindow->show();
    m_frame.mdiArea()->setActiveSubWindow(m_boardEditorWindow);
}

BoardEditor* Workspace::boardEditor() const
{
    return m_boardEditor;
}

QMdiSubWindow* Workspace::boardEditorWindow() const
{
    return m_boardEditorWindow;
}

void Workspace::boardsChanged()
{
    const bool fixed = m_boards.fixedChosen();
    if (FrmSaisie* main = editor(0))
        main->setInitialisationsGreyed(fixed ? tr(fixedBoardWhy) : QString());
    m_frame.setBoardChoice(m_boards.board().has_value(), fixed);
    // A board opened or kept elsewhere shows in the editor; its history was of another.
    if (m_boardEditor && m_boards.board() && *m_boards.board() != m_boardEditor->board())
        m_boardEditor->setBoard(*m_boards.board());
    if (m_snapshot.replacing())
        return;
    // The board chosen shows at once, as "Recommencer" would draw it.
    if (m_exec && !m_procedures.frozen())
        session().recommencer();
    m_snapshot.markModified();
}

FrmApropos* Workspace::apropos() const
{
    return m_apropos;
}

FrmAide* Workspace::aide() const
{
    return m_aide;
}

void Workspace::focusMainEditor()
{
    QMdiSubWindow* window = editorWindow(0);
    if (window->isMinimized())
        window->showNormal();
    m_frame.mdiArea()->setActiveSubWindow(window);
}

void Workspace::focusMainTree()
{
    focusMainEditor();
    editor(0)->focusTree();
}

void Workspace::showApropos()
{
    if (!m_apropos)
        m_apropos = new FrmApropos(&m_frame);
    m_apropos->show();
    m_apropos->raise();
    m_apropos->activateWindow();
}

void Workspace::showGuide()
{
    if (!m_guide)
        m_guide = new GuideWindow(&m_frame);
    m_guide->show();
    m_guide->raise();
    m_guide->activateWindow();
}

GuideWindow* Workspace::guide() const
{
    return m_guide;
}

void Workspace::showAide()
{
    if (!m_aide)
        m_aide = new FrmAide(&m_frame);
    m_aide->show();
    m_aide->raise();
    m_aide->activateWindow();
}
