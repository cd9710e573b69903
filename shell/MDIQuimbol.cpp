#include "MDIQuimbol.h"

#include "FittedWindow.h"
#include "WindowPlacement.h"

#include "AccessibleEvents.h"
#include "Captioned.h"
#include "LiteralText.h"
#include "Pictures.h"
#include "ProgramWords.h"
#include "RunSession.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QUndoGroup>
#include <QUndoStack>
#include <QWindow>

#include <algorithm>

namespace {
const QString& frameCaption = Words::FrameCaption;
}

MDIQuimbol::MDIQuimbol(QWidget* parent)
    : QMainWindow(parent), m_area(std::make_unique<QMdiArea>(this))
{
    setObjectName(QStringLiteral("MDIQuimbol"));
    setFilePath(QString());
    setWindowIcon(frameIcon());
    m_area->setObjectName(QStringLiteral("mdiArea"));
    // On a small screen the workspace scrolls, so every window keeps its designed place
    // and every control stays within reach.
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_area.get());
    m_area->installEventFilter(this);
    createMenus();
    // Back from a menu or a dialog, a screen reader says the frame and then stands on it: it
    // is told again where the keyboard is, to follow the control (a text's caret included).
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* window) {
        if (window && window == windowHandle())
            AccessibleEvents::tellFocusLater(this);
    });
}

// The area goes with the members, before the base class deletes its children. A deleted QObject
// leaves its parent's list, so it is not deleted a second time.
MDIQuimbol::~MDIQuimbol() = default;

QString MDIQuimbol::Caption() const
{
    return frameCaption;
}

void MDIQuimbol::setFilePath(const QString& path, const QString& pupil)
{
    setWindowFilePath(path);
    const QString name = path.isEmpty() ? tr("Sans titre") : QFileInfo(path).fileName();
    const QString whose =
        pupil.isEmpty() ? QString() : QStringLiteral(" — ") + literalWindowTitle(pupil);
    // Ending with the program's name, the title gets no second one from the platform.
    setWindowTitle(literalWindowTitle(name) + QStringLiteral("[*]") + whose +
                   QStringLiteral(" — ") + frameCaption);
}

QAction* MDIQuimbol::addItem(QMenu* menu, const QString& name, const QString& text)
{
    QAction* action = menu->addAction(text);
    action->setObjectName(name);
    return action;
}

namespace {

// Qt tells a screen reader only of the item that has the focus in a menu just opened, and a
// popup menu is not said as the item's context: the menu is told once it is up, then its
// item again, a moment later, for Orca not to take the two for one.
void tellMenuOpened(QMenu* menu)
{
    if (!AccessibleEvents::listening())
        return;
    const QPointer<QMenu> opened(menu);
    QTimer::singleShot(0, menu, [opened] {
        if (!opened || !opened->isVisible())
            return;
        QAccessibleEvent told(opened.data(), QAccessible::Focus);
        AccessibleEvents::send(told);
        QTimer::singleShot(150, opened.data(), [opened] {
            const qsizetype at = opened ? opened->actions().indexOf(opened->activeAction()) : -1;
            QAccessibleInterface* list =
                opened ? QAccessible::queryAccessibleInterface(opened) : nullptr;
            if (at < 0 || !list || !opened->isVisible())
                return;
            if (QAccessibleInterface* item = list->child(int(at))) {
                QAccessibleEvent again(item, QAccessible::Focus);
                AccessibleEvents::send(again);
            }
        });
    });
}

} // namespace

// The menu bar, one menu at a time, then each item's state as things stand.
void MDIQuimbol::createMenus()
{
    createFileMenu();
    createEditMenu();
    createBoardMenu();
    m_exercices = menuBar()->addMenu(tr("E&xercices"));
    m_exercices->setObjectName(QStringLiteral("mnuExercices"));
    createWindowMenu();
    createHelpMenu();
    // A menu opened is a window of its own: named by its title, a screen reader says which
    // menu opened before its first item.
    for (QAction* top : menuBar()->actions()) {
        QMenu* menu = top->menu();
        menu->setAccessibleName(withoutMnemonic(top->text()));
        connect(menu, &QMenu::aboutToShow, menu, [menu] { tellMenuOpened(menu); });
    }
    updateMenus();
}

void MDIQuimbol::createFileMenu()
{
    QMenu* fichier = menuBar()->addMenu(tr("&Fichier"));
    fichier->setObjectName(QStringLiteral("mnuFichier"));
    m_new = addItem(fichier, QStringLiteral("mnuNouveau"), tr("&Nouveau"));
    m_new->setShortcut(QKeySequence::New);
    connect(m_new, &QAction::triggered, this, &MDIQuimbol::newRequested);
    m_open = addItem(fichier, QStringLiteral("mnuOuvrir"), tr("&Ouvrir…"));
    m_open->setShortcut(QKeySequence::Open);
    connect(m_open, &QAction::triggered, this, &MDIQuimbol::openRequested);
    QAction* enregistrer = addItem(fichier, QStringLiteral("mnuEnregistrer"), tr("&Enregistrer"));
    enregistrer->setShortcut(QKeySequence::Save);
    connect(enregistrer, &QAction::triggered, this, &MDIQuimbol::saveRequested);
    QAction* enregistrerSous =
        addItem(fichier, QStringLiteral("mnuEnregistrerSous"), tr("Enregistrer &sous…"));
    enregistrerSous->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    connect(enregistrerSous, &QAction::triggered, this, &MDIQuimbol::saveAsRequested);
    connect(addItem(fichier, QStringLiteral("mnuMonNom"), tr("&Mon nom…")), &QAction::triggered,
            this, &MDIQuimbol::pupilNameRequested);
    fichier->addSeparator()->setObjectName(QStringLiteral("mnuImprimerTiret"));
    QAction* imprimer = addItem(fichier, QStringLiteral("mnuImprimer"), tr("&Imprimer…"));
    imprimer->setShortcut(QKeySequence::Print);
    connect(imprimer, &QAction::triggered, this, &MDIQuimbol::printRequested);
    connect(addItem(fichier, QStringLiteral("mnuExporterPdf"), tr("E&xporter en PDF…")),
            &QAction::triggered, this, &MDIQuimbol::exportPdfRequested);
    fichier->addSeparator()->setObjectName(QStringLiteral("mnuFichierTiret"));
    connect(addItem(fichier, QStringLiteral("mnuQuitter"), tr("&Quitter")), &QAction::triggered,
            this, &MDIQuimbol::Quitter);
}

void MDIQuimbol::createEditMenu()
{
    QMenu* edition = menuBar()->addMenu(tr("É&dition"));
    edition->setObjectName(QStringLiteral("mnuEdition"));
    m_undo = addItem(edition, QStringLiteral("mnuAnnuler"), tr("&Annuler"));
    m_undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    connect(m_undo, &QAction::triggered, this, &MDIQuimbol::undoRequested);
    m_redo = addItem(edition, QStringLiteral("mnuRetablir"), tr("&Rétablir"));
    m_redo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    connect(m_redo, &QAction::triggered, this, &MDIQuimbol::redoRequested);
    edition->addSeparator()->setObjectName(QStringLiteral("mnuEditionTiret"));
    connect(addItem(edition, QStringLiteral("mnuCopierProgramme"), tr("&Copier le programme")),
            &QAction::triggered, this, &MDIQuimbol::copyProgramRequested);
}

void MDIQuimbol::createBoardMenu()
{
    QMenu* plateau = menuBar()->addMenu(tr("&Plateau"));
    plateau->setObjectName(QStringLiteral("mnuPlateau"));
    connect(addItem(plateau, QStringLiteral("mnuModifierPlateau"), tr("&Modifier le plateau…")),
            &QAction::triggered, this, &MDIQuimbol::boardEditorRequested);
    plateau->addSeparator()->setObjectName(QStringLiteral("mnuPlateauTiret"));
    auto* choice = new QActionGroup(this);
    m_plateauHasard =
        addItem(plateau, QStringLiteral("mnuPlateauHasard"), tr("Plateau au &hasard"));
    m_plateauFixe = addItem(plateau, QStringLiteral("mnuPlateauFixe"), tr("Plateau &fixe"));
    for (QAction* item : {m_plateauHasard, m_plateauFixe}) {
        item->setCheckable(true);
        choice->addAction(item);
    }
    m_plateauHasard->setChecked(true);
    connect(m_plateauHasard, &QAction::triggered, this,
            [this] { emit boardChoiceRequested(false); });
    connect(m_plateauFixe, &QAction::triggered, this, [this] { emit boardChoiceRequested(true); });
}

void MDIQuimbol::createWindowMenu()
{
    m_fenetre = menuBar()->addMenu(tr("Fe&nêtre"));
    m_fenetre->setObjectName(QStringLiteral("mnuFenetre"));
    connect(addItem(m_fenetre, QStringLiteral("mnuPProc"), tr("&Créer une procédure")),
            &QAction::triggered, this, &MDIQuimbol::creerProcedureRequested);
    connect(addItem(m_fenetre, QStringLiteral("mnuRenomme"), tr("&Renommer une Pocédure")),
            &QAction::triggered, this, &MDIQuimbol::renommerProcedureRequested);
    m_fenetre->addSeparator()->setObjectName(QStringLiteral("mnutiret"));
    connect(addItem(m_fenetre, QStringLiteral("mnuArranger(0)"), tr("C&ascade")),
            &QAction::triggered, this, [this] { mnuArranger(0); });
    connect(addItem(m_fenetre, QStringLiteral("mnuArranger(1)"), tr("&Mosaïque")),
            &QAction::triggered, this, [this] { mnuArranger(1); });
    m_windowList = new QActionGroup(this);
    connect(m_fenetre, &QMenu::aboutToShow, this, &MDIQuimbol::rebuildWindowList);
}

void MDIQuimbol::createHelpMenu()
{
    QMenu* help = menuBar()->addMenu(tr("&?"));
    help->setObjectName(QStringLiteral("mnuInterrogation"));
    QAction* guide = addItem(help, QStringLiteral("mnuGuide"), tr("&Guide du Quimbol"));
    guide->setShortcut(QKeySequence::HelpContents);
    connect(guide, &QAction::triggered, this, &MDIQuimbol::guideRequested);
    connect(addItem(help, QStringLiteral("mnuApropos"), tr("A &propos")), &QAction::triggered, this,
            &MDIQuimbol::aProposRequested);
    connect(addItem(help, QStringLiteral("mnuAide"), tr("&Aide")), &QAction::triggered, this,
            &MDIQuimbol::aideRequested);
}

// The caption a window declares through Captioned comes before its title. A subwindow with no
// widget makes the cast yield null, and its own title is used.
QString MDIQuimbol::captionOf(const QMdiSubWindow* window)
{
    if (const auto* captioned = dynamic_cast<const Captioned*>(window->widget()))
        return captioned->Caption();
    return window->widget() ? window->widget()->windowTitle() : window->windowTitle();
}

// The list of open windows is read afresh each time the menu opens.
void MDIQuimbol::rebuildWindowList()
{
    for (QAction* old : m_windowList->actions())
        delete old;
    QMdiSubWindow* current = m_area->currentSubWindow();
    for (QMdiSubWindow* window : m_area->subWindowList()) {
        QAction* item = m_fenetre->addAction(literalButtonText(captionOf(window)));
        item->setCheckable(true);
        item->setChecked(window == current);
        m_windowList->addAction(item);
        connect(item, &QAction::triggered, window, [this, window] {
            if (window->isMinimized())
                window->showNormal();
            m_area->setActiveSubWindow(window);
            scrollIntoSight(window);
        });
    }
}

void MDIQuimbol::scrollIntoSight(QMdiSubWindow* window)
{
    const QRect seen = m_area->viewport()->rect();
    const QRect frame = window->geometry();
    const auto shift = [](int low, int high, int seenLow, int seenHigh) {
        const int past = std::max(0, high - seenHigh);
        return low - past < seenLow ? low - seenLow : past;
    };
    QScrollBar* across = m_area->horizontalScrollBar();
    QScrollBar* down = m_area->verticalScrollBar();
    across->setValue(across->value() +
                     shift(frame.left(), frame.right(), seen.left(), seen.right()));
    down->setValue(down->value() + shift(frame.top(), frame.bottom(), seen.top(), seen.bottom()));
}

void MDIQuimbol::setUndoGroup(QUndoGroup* group)
{
    m_undoGroup = group;
    connect(group, &QUndoGroup::canUndoChanged, this, &MDIQuimbol::updateEditMenu);
    connect(group, &QUndoGroup::canRedoChanged, this, &MDIQuimbol::updateEditMenu);
    connect(group, &QUndoGroup::undoTextChanged, this, &MDIQuimbol::updateEditMenu);
    connect(group, &QUndoGroup::redoTextChanged, this, &MDIQuimbol::updateEditMenu);
    connect(group, &QUndoGroup::activeStackChanged, this, &MDIQuimbol::updateEditMenu);
    // The signals tell only of later changes; what the group already holds is read now.
    updateEditMenu();
}

void MDIQuimbol::followRun(const RunSession* session)
{
    if (m_run)
        disconnect(m_run, nullptr, this, nullptr);
    m_run = session;
    if (session)
        connect(session, &RunSession::stateChanged, this, &MDIQuimbol::updateMenus);
    updateMenus();
}

// What frozen trees refuse during a run, and the items that follow other states.
void MDIQuimbol::updateMenus()
{
    const bool frozen = m_run && m_run->frozen();
    m_new->setEnabled(!frozen);
    m_open->setEnabled(!frozen);
    updateEditMenu();
    updateBoardMenu();
}

// A fixed choice counts only with a board: with hasBoard false and fixed true, the tick goes to
// "Plateau au hasard".
void MDIQuimbol::setBoardChoice(bool hasBoard, bool fixed)
{
    m_hasBoard = hasBoard;
    (fixed && hasBoard ? m_plateauFixe : m_plateauHasard)->setChecked(true);
    updateBoardMenu();
}

void MDIQuimbol::updateBoardMenu()
{
    const bool frozen = m_run && m_run->frozen();
    m_plateauHasard->setEnabled(!frozen);
    m_plateauFixe->setEnabled(!frozen && m_hasBoard);
}

void MDIQuimbol::addTeacherItems()
{
    const auto add = [this](const char* name, const QString& text, void (MDIQuimbol::*signal)()) {
        connect(addItem(m_exercices, QLatin1String(name), text), &QAction::triggered, this, signal);
    };
    m_exercices->addSeparator()->setObjectName(QStringLiteral("mnuEnseignantTiret"));
    add("mnuNouvelExercice", tr("&Nouvel exercice…"), &MDIQuimbol::newExerciseRequested);
    add("mnuModifierExercice", tr("&Modifier l'exercice…"), &MDIQuimbol::editExerciseRequested);
    add("mnuExporterEleves", tr("&Exporter pour les élèves…"),
        &MDIQuimbol::exportForPupilsRequested);
    add("mnuImporterMonde", tr("Importer un mon&de…"), &MDIQuimbol::importWorldRequested);
    add("mnuVerifierClasse", tr("Vérifier une c&lasse…"), &MDIQuimbol::checkClassRequested);
    add("mnuBilanClasse", tr("&Bilan de la classe…"), &MDIQuimbol::bilanRequested);
}

// "Annuler Supprimer", "Rétablir Avancer": the caption of the button that made the step.
void MDIQuimbol::updateEditMenu()
{
    // The step's name joins the word only when the step can be taken: "&Annuler" and "Supprimer"
    // give "&Annuler Supprimer". Otherwise the bare word returns, so no old step's name lingers on
    // a greyed item.
    const auto show = [](QAction* item, const QString& word, bool can, const QString& step) {
        item->setEnabled(can);
        item->setText(can && !step.isEmpty() ? word + u' ' + literalButtonText(step) : word);
    };
    // False without an undo group or while the run is frozen. The group is read only when this is
    // true, so a null one is never followed.
    const bool group = m_undoGroup && !(m_run && m_run->frozen());
    show(m_undo, tr("&Annuler"), group && m_undoGroup->canUndo(),
         group ? m_undoGroup->undoText() : QString());
    show(m_redo, tr("&Rétablir"), group && m_undoGroup->canRedo(),
         group ? m_undoGroup->redoText() : QString());
}

void MDIQuimbol::mnuArranger(int index)
{
    if (index == 0)
        m_area->cascadeSubWindows();
    if (index == 1)
        tile();
}

// Side by side, left to right then top to bottom, each at its designed size: a row ends
// where the next window would pass the workspace's right edge.
void MDIQuimbol::tile()
{
    // Room kept for the scroll bar that windows in a second row bring.
    const QScrollBar* bar = m_area->verticalScrollBar();
    const int room = m_area->viewport()->width() -
                     (bar->isVisible() ? 0 : style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    QPoint at(0, 0);
    int rowHeight = 0;
    // The execution window beside the main program's editor, whose running mark it shows.
    QList<QMdiSubWindow*> windows = m_area->subWindowList();
    // The chosen window takes second place only among three or more. If it is not in the area,
    // removeOne fails and the order stays as it was.
    if (QMdiSubWindow* second = m_tileSecond ? m_tileSecond() : nullptr;
        second && windows.size() > 2 && windows.removeOne(second))
        windows.insert(1, second);
    // Minimized windows are restored first, since their width and height decide the places of
    // those after them.
    for (QMdiSubWindow* window : windows) {
        if (window->isMinimized())
            window->showNormal();
        // With a room of 984, a first window 600 wide and a second of 500, 600 + 500 passes the
        // edge: the second goes to x = 484, over the last 116 pixels of the first. The next window
        // then starts a new row.
        if (window == windows.value(1) && at.x() + window->width() > room && at.y() == 0) {
            // No room beside the first: over its right-hand side, the procedure column,
            // rather than below it, so that the tree and the run's buttons both show.
            at.setX(std::max(0, room - window->width()));
        } else if (at.x() > 0 && at.x() + window->width() > room) {
            // The new row starts below the tallest window of the last one. A window at x = 0 never
            // wraps, so one wider than the room still gets its place.
            at = QPoint(0, at.y() + rowHeight);
            rowHeight = 0;
        }
        window->move(at);
        at.rx() += window->width();
        rowHeight = std::max(rowHeight, window->height());
    }
}

// Moves the window just enough to show it whole: in a room 800 wide, one of 300 at x = 600 goes to
// 500. The outer max wins for a window larger than the room, which goes to 0 so that its top left
// corner stays in sight.
void MDIQuimbol::keepInView(QMdiSubWindow* window) const
{
    // An area with no size yet would send every window to the corner, hence the early return.
    const QSize room = m_area->contentsRect().size();
    if (!window || room.isEmpty())
        return;
    const QRect now = window->geometry();
    const int x = std::max(0, std::min(now.x(), room.width() - now.width()));
    const int y = std::max(0, std::min(now.y(), room.height() - now.height()));
    if (QPoint(x, y) != now.topLeft())
        window->move(x, y);
}

int MDIQuimbol::needOf(const QMdiSubWindow* window) const
{
    return m_needOf ? m_needOf(window) : 1;
}

void MDIQuimbol::placeInFreeSpace(QList<QMdiSubWindow*> windows) const
{
    windows.removeAll(nullptr);
    std::stable_sort(
        windows.begin(), windows.end(),
        [this](const QMdiSubWindow* a, const QMdiSubWindow* b) { return needOf(a) > needOf(b); });
    for (qsizetype i = 0; i < windows.size(); ++i)
        if (windows[i]->isVisible())
            placeAmong(windows[i], windows.mid(i + 1), true);
}

void MDIQuimbol::placeInFreeSpace(QMdiSubWindow* window) const
{
    placeAmong(window, {}, false);
}

void MDIQuimbol::placeAmong(QMdiSubWindow* window, const QList<QMdiSubWindow*>& placedLater,
                            bool underNeeded) const
{
    if (!window)
        return;
    const QSize room = m_area->viewport()->size();
    FittedWindow::fit(window, room);
    QList<WindowPlacement::Shown> shown;
    QList<QMdiSubWindow*> others;
    for (QMdiSubWindow* other : m_area->subWindowList(QMdiArea::StackingOrder))
        if (other != window && other->isVisible() && !other->isMinimized() &&
            !placedLater.contains(other)) {
            shown.append({other->geometry(), needOf(other)});
            others.append(other);
        }
    window->move(WindowPlacement::place(window->size(), QRect(QPoint(0, 0), room), shown));
    // With no free space, a window needed more keeps its side (its close box, its last
    // column), the window narrower and scrolling, when only a strip of it (a quarter at
    // most) was in the way; and, unless asked for, what it must still hide of such windows
    // it goes under.
    const int need = needOf(window);
    QMdiSubWindow* under = nullptr;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (shown[i].need <= need)
            continue;
        if (const auto rest = WindowPlacement::withoutStrip(window->geometry(), shown[i].rect)) {
            FittedWindow::fit(window, rest->size());
            window->move(rest->topLeft());
        }
        if (!under && window->geometry().intersects(shown[i].rect))
            under = others[i];
    }
    if (under && underNeeded)
        window->stackUnder(under);
    keepInView(window);
}

void MDIQuimbol::fitInView(QMdiSubWindow* window) const
{
    if (!window)
        return;
    FittedWindow::fit(window, m_area->viewport()->size());
    keepInView(window);
}

void MDIQuimbol::makeRoomFor(QMdiSubWindow* grown) const
{
    if (!grown || !grown->isVisible())
        return;
    const auto inTheWay = [this, grown] {
        QList<QMdiSubWindow*> windows;
        for (QMdiSubWindow* other : m_area->subWindowList(QMdiArea::StackingOrder))
            if (other != grown && other->isVisible() && !other->isMinimized() &&
                other->geometry().intersects(grown->geometry()))
                windows << other;
        return windows;
    };
    // What stands on its right, where it grew, as little of it as it can.
    int slide = 0;
    for (const QMdiSubWindow* other : inTheWay())
        if (other->x() > grown->x())
            slide = std::max(slide, grown->geometry().right() + 1 - other->x());
    slide = std::min(slide, grown->x());
    if (slide > 0)
        grown->move(grown->x() - slide, grown->y());
    // A window beside it that it still runs into by a strip only gets narrower, its text
    // wrapping or its controls scrolling; the others find a place of their own.
    QList<QMdiSubWindow*> moved;
    for (QMdiSubWindow* other : inTheWay()) {
        if (const auto rest = WindowPlacement::withoutStrip(other->geometry(), grown->geometry())) {
            FittedWindow::fit(other, rest->size());
            other->move(rest->topLeft());
        } else {
            moved << other;
        }
    }
    placeInFreeSpace(moved);
    grown->raise();
}

void MDIQuimbol::makeRoomBeside(QMdiSubWindow* neighbour, QSize size) const
{
    if (!neighbour)
        return;
    const int room = m_area->viewport()->width();
    const int right = neighbour->geometry().right() + 1;
    if (right + size.width() > room && neighbour->x() > 0)
        neighbour->move(std::max(0, room - size.width() - neighbour->width()), neighbour->y());
}

void MDIQuimbol::placeOnScreen(QWidget* window) const
{
    const QScreen* on = screen();
    if (!window || !on)
        return;
    QList<WindowPlacement::Shown> shown;
    for (QMdiSubWindow* other : m_area->subWindowList(QMdiArea::StackingOrder))
        if (other->isVisible() && !other->isMinimized())
            shown.append({QRect(other->mapToGlobal(QPoint(0, 0)), other->size()), needOf(other)});
    // Its title bar, once a window manager adds one, stays on the screen too: before the
    // window first shows, its frame is not known yet, and room is kept for one.
    QSize framed = window->frameGeometry().size();
    if (framed == window->size()) {
        const int border = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, window);
        framed += QSize(2 * border,
                        style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window) + border);
    }
    window->move(WindowPlacement::place(framed, on->availableGeometry(), shown));
}

// Gives the place just right of the neighbour, level with it but raised if its foot would pass the
// bottom. There is none without a neighbour or when the right edge would be passed; an exact fit
// is accepted.
std::optional<QPoint> MDIQuimbol::besideIfRoom(const QMdiSubWindow* neighbour, QSize size) const
{
    if (!neighbour)
        return std::nullopt;
    const QSize room = m_area->viewport()->size();
    // QRect::right() is the last pixel inside: a neighbour at 0 and 400 wide gives 399, so the
    // next window starts at 400.
    const QPoint at(neighbour->geometry().right() + 1, neighbour->y());
    if (at.x() + size.width() > room.width())
        return std::nullopt;
    return QPoint(at.x(), std::max(0, std::min(at.y(), room.height() - size.height())));
}

// A workspace made smaller (a small screen, a larger scale, the frame restored) brings back
// into view the windows it would hide.
bool MDIQuimbol::eventFilter(QObject* watched, QEvent* event)
{
    // The area itself, not its viewport: scroll bars coming and going after "Mosaïque" move
    // nothing.
    if (watched == m_area.get() && event->type() == QEvent::Resize)
        for (QMdiSubWindow* window : m_area->subWindowList())
            if (!window->isMinimized() && !window->isMaximized()) {
                // Seen before the area lays out its viewport: the room is its new inside.
                FittedWindow::fit(window, m_area->contentsRect().size());
                keepInView(window);
            }
    return QMainWindow::eventFilter(watched, event);
}

// Both "Quitter" and closing the frame come here. The signal goes out before the check, so it is
// also sent when the check then refuses: what listens to it must not take the end for certain.
// Without a check set, nothing holds the program back.
bool MDIQuimbol::Quitter()
{
    emit quitting();
    if (m_quitCheck && !m_quitCheck())
        return false;
    // This only asks the event loop to end; the code after it still runs, and closeEvent gets its
    // answer.
    QCoreApplication::exit(0);
    return true;
}

// Sends the same signal as Quitter but skips the check, so nothing can refuse.
void MDIQuimbol::quitNow()
{
    emit quitting();
    QCoreApplication::exit(0);
}

void MDIQuimbol::closeEvent(QCloseEvent* event)
{
    // A refused quit must ignore the event, or Qt would close the frame while the program went on.
    if (Quitter())
        event->accept();
    else
        event->ignore();
}
