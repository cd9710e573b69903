#include "BoardEditor.h"
#include "ExerciseAuthoring.h"
#include "ExerciseDesk.h"
#include "ExerciseWindow.h"
#include "FrmConsigne.h"
#include "FrmExec.h"
#include "FrmSaisie.h"
#include "FrmVerification.h"
#include "MDIQuimbol.h"
#include "OwnSettings.h"
#include "ProgramWriter.h"
#include "RecoveryFile.h"
#include "ScriptedProgram.h"
#include "TrialsWindow.h"
#include "Workspace.h"
#include "WorkspaceData.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QButtonGroup>
#include <QLabel>
#include <QLockFile>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

// The letter that Alt (or, in an open menu, the key alone) chooses, lower case; none for a
// text without one ("&&" is an ampersand shown).
QChar letterOf(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != u'&')
            continue;
        if (text.at(i + 1) != u'&')
            return text.at(i + 1).toLower();
        ++i;
    }
    return {};
}

// Every item of the menu with a letter, by letter; its submenus' items are checked in turn.
void checkLetters(QMenu* menu, const QString& path)
{
    emit menu->aboutToShow(); // the lists read when a menu opens (exercises, windows)
    QMap<QChar, QStringList> byLetter;
    for (QAction* item : menu->actions()) {
        if (item->isSeparator() || !item->isVisible())
            continue;
        if (const QChar letter = letterOf(item->text()); !letter.isNull())
            byLetter[letter] << item->text();
        if (item->menu())
            checkLetters(item->menu(), path + QStringLiteral(" › ") + item->text());
    }
    for (const QStringList& items : byLetter)
        QVERIFY2(items.size() == 1, qPrintable(path + QStringLiteral(": ") + items.join(u", ")));
}

// The control a stop of the tab chain is: an exclusive group of option buttons is one stop.
const QObject* stopOf(const QWidget* widget)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        if (button->group() && button->group()->exclusive())
            return button->group();
        if (button->autoExclusive() && button->isCheckable())
            return button->parentWidget();
    }
    return widget;
}

// Every control of the window that Tab should reach.
QSet<const QObject*> tabStops(const QWidget* window)
{
    QSet<const QObject*> stops;
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(window) || !widget->isEnabled() || widget->focusProxy())
            continue;
        // A member of an exclusive group not focused lately has no Tab focus of its own.
        const QObject* stop = stopOf(widget);
        if (widget->focusPolicy() & Qt::TabFocus || stop != widget)
            stops.insert(stop);
    }
    return stops;
}

QString describe(const QWidget* widget)
{
    if (!widget)
        return QStringLiteral("(nothing)");
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

QString describe(const QList<QWidget*>& widgets)
{
    QStringList names;
    for (const QWidget* widget : widgets)
        names << describe(widget);
    return names.join(u", ");
}

// Tab (or Shift+Tab) from the control that has the focus until the focus comes back to it:
// the controls in the order they took it.
QList<QWidget*> walk(bool forward)
{
    QWidget* start = QApplication::focusWidget();
    QList<QWidget*> seen{start};
    for (int i = 0; i < 300; ++i) {
        if (forward)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QWidget* now = QApplication::focusWidget();
        if (now == start)
            return seen;
        seen << now;
    }
    return seen;
}

struct Program : ScriptedProgram {
    ExerciseDesk& desk() { return quimbol.exercises(); }
    // Opens the window of the case and gives back its contents.
    QWidget* open(const QString& which)
    {
        const std::map<QString, std::function<QWidget*()>> windows{
            {"Programme", [this]() -> QWidget* { return ws().editor(0); }},
            {"procédure",
             [this]() -> QWidget* {
                 creer(QStringLiteral("Carre"));
                 return ws().editor(1);
             }},
            {"exécution",
             [this]() -> QWidget* {
                 openExec();
                 return ws().executionWindow();
             }},
            {"Plateau",
             [this]() -> QWidget* {
                 menuItem("mnuModifierPlateau")->trigger();
                 return ws().boardEditor();
             }},
            {"Consigne",
             [this]() -> QWidget* {
                 menuItem("mnuExercice(4)")->trigger();
                 return desk().consigne();
             }},
            {"Vérification",
             [this]() -> QWidget* {
                 menuItem("mnuExercice(0)")->trigger();
                 menuItem("mnuVerifier")->trigger();
                 if (!QTest::qWaitFor([this] { return !desk().checking(); }, 20000))
                     return nullptr;
                 return desk().verification();
             }},
            {"Essais",
             [this]() -> QWidget* {
                 openExec();
                 ws().executionWindow()->findChild<QAbstractButton*>("CmdEssayer")->click();
                 if (!QTest::qWaitFor(
                         [this] {
                             TrialsWindow* trials = ws().executionWindow()->trialsWindow();
                             return trials && trials->isVisible();
                         },
                         20000))
                     return nullptr;
                 return ws().executionWindow()->trialsWindow();
             }},
            {"Exercice",
             [this]() -> QWidget* {
                 menuItem("mnuNouvelExercice")->trigger();
                 return quimbol.authoring().window();
             }},
        };
        return windows.at(which)();
    }
};

// What the pupil did, then where the keyboard should be: the window (by its class)
// and the control.
struct Gesture {
    const char* name;
    std::function<void(Program&, const QTemporaryDir&)> act;
    const char* window;
    const char* control;
};

void closeActive(Program& p)
{
    p.area()->activeSubWindow()->close();
}

// A window chosen in the "Fenêtre" menu, as from the keyboard.
void chooseWindow(Program& p, const QString& caption)
{
    QMenu* menu = p.frame().mnuFenetre();
    emit menu->aboutToShow();
    for (QAction* item : menu->actions())
        if (item->text() == caption)
            item->trigger();
}

const Gesture gestures[] = {
    {"Ouvrir",
     [](Program& p, const QTemporaryDir& dir) {
         p.creer(QStringLiteral("Carre"));
         p.dialogs.paths.enqueue(dir.filePath("carre"));
         p.menuItem("mnuEnregistrer")->trigger();
         p.dialogs.paths.enqueue(dir.filePath("carre.quimbol"));
         p.menuItem("mnuOuvrir")->trigger();
     },
     "FrmSaisie", "Tprog"},
    {"Nouveau",
     [](Program& p, const QTemporaryDir&) {
         p.creer(QStringLiteral("Carre"));
         p.dialogs.replies.enqueue(Dialogs::Answer::Non);
         p.menuItem("mnuNouveau")->trigger();
     },
     "FrmSaisie", "Tprog"},
    {"exercice ouvert",
     [](Program& p, const QTemporaryDir&) { p.menuItem("mnuExercice(1)")->trigger(); },
     "FrmConsigne", "TxtConsigne"},
    {"récupération",
     [](Program& p, const QTemporaryDir& dir) {
         WorkspaceData work = startUpWorkspace();
         work.procedures.append(work.procedures.front());
         work.procedures.back().name = QStringLiteral("Zigzag");
         ProgramWriter::save(dir.filePath("recuperation-4000000.quimbol"), work);
         p.creer(QStringLiteral("Carre"));
         p.dialogs.replies.enqueue(Dialogs::Answer::Oui);
         RecoveryFile(p.quimbol.files(), p.dialogs, dir.path()).offer();
     },
     "FrmSaisie", "Tprog"},
    {"procédure créée", [](Program& p, const QTemporaryDir&) { p.creer(QStringLiteral("Carre")); },
     "FrmSaisie", "Tprog"},
    {"Consigne fermée",
     [](Program& p, const QTemporaryDir&) {
         p.menuItem("mnuExercice(1)")->trigger();
         closeActive(p);
     },
     "FrmExec", nullptr},
    {"Plateau fermé",
     [](Program& p, const QTemporaryDir&) {
         p.menuItem("mnuModifierPlateau")->trigger();
         closeActive(p);
     },
     "FrmSaisie", "Tprog"},
    {"exécution fermée",
     [](Program& p, const QTemporaryDir&) {
         p.openExec();
         closeActive(p);
     },
     "FrmSaisie", "Tprog"},
    {"Consigne choisie",
     [](Program& p, const QTemporaryDir&) {
         p.menuItem("mnuExercice(1)")->trigger();
         p.ws().focusMainTree();
         chooseWindow(p, p.quimbol.exercises().consigne()->Caption());
     },
     "FrmConsigne", "TxtConsigne"},
    {"Vérification choisie",
     [](Program& p, const QTemporaryDir&) {
         p.menuItem("mnuExercice(0)")->trigger();
         p.menuItem("mnuVerifier")->trigger();
         (void)QTest::qWaitFor([&p] { return !p.quimbol.exercises().checking(); }, 20000);
         p.ws().focusMainTree();
         chooseWindow(p, QStringLiteral("Vérification"));
     },
     "FrmVerification", "LstVerification"},
    // The frame of a window with one control hands the keyboard on to it.
    {"cadre de Consigne",
     [](Program& p, const QTemporaryDir&) {
         p.menuItem("mnuExercice(1)")->trigger();
         p.quimbol.exercises().consigneWindow()->setFocus(Qt::TabFocusReason);
     },
     "FrmConsigne", "TxtConsigne"},
    {"cadre de Vérification",
     [](Program& p, const QTemporaryDir&) {
         p.menuItem("mnuExercice(0)")->trigger();
         p.menuItem("mnuVerifier")->trigger();
         (void)QTest::qWaitFor([&p] { return !p.quimbol.exercises().checking(); }, 20000);
         p.quimbol.exercises().verificationWindow()->setFocus(Qt::MouseFocusReason);
     },
     "FrmVerification", "LstVerification"},
};

} // namespace

// The keys a pupil works with: menus by their letters, Tab through every window.
class TestKeyboard : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;

private slots:
    void initTestCase() { useOwnSettings(m_settings.path()); }

    // Alt and a letter open one menu only, and in a menu a letter chooses one item only:
    // read from the menus as they are, whatever they come to hold.
    void everyMenuAndItemHasALetterOfItsOwn()
    {
        Program p;
        p.creer(QStringLiteral("Carre"));
        p.openExec();
        QMap<QChar, QStringList> byLetter;
        for (QAction* top : p.frame().menuBar()->actions()) {
            const QChar letter = letterOf(top->text());
            QVERIFY2(!letter.isNull(), qPrintable(top->text()));
            byLetter[letter] << top->text();
            checkLetters(top->menu(), top->text());
        }
        for (const QStringList& menus : byLetter)
            QVERIFY2(menus.size() == 1, qPrintable(menus.join(u", ")));
        QCOMPARE(letterOf(p.frame().mnuFenetre()->title()), u'n');
    }

    // Alt+F, however often, opens "Fichier".
    void altFAlwaysOpensFichier()
    {
        Program p;
        p.frame().show();
        QVERIFY(QTest::qWaitForWindowActive(&p.frame()));
        QMenu* fichier = p.frame().findChild<QMenu*>("mnuFichier");
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier);
            QTRY_VERIFY2(QApplication::activePopupWidget(), "no menu opened");
            QCOMPARE(QApplication::activePopupWidget(), fichier);
            QTest::keyClick(fichier, Qt::Key_Escape);
            QTest::keyClick(p.frame().menuBar(), Qt::Key_Escape);
            QTRY_VERIFY(!QApplication::activePopupWidget());
        }
    }

    void focusIsNeverLost_data()
    {
        QTest::addColumn<int>("gesture");
        for (int i = 0; i < int(std::size(gestures)); ++i)
            QTest::newRow(gestures[i].name) << i;
    }

    // After a gesture that replaces the windows, opens one or closes one, the keyboard is in
    // a named control of the active window, for a screen reader to say where it is.
    void focusIsNeverLost()
    {
        QFETCH(int, gesture);
        const Gesture& g = gestures[gesture];
        QTemporaryDir dir;
        Program p;
        p.frame().show();
        QVERIFY(QTest::qWaitForWindowActive(&p.frame()));
        g.act(p, dir);
        QMdiSubWindow* active = p.area()->activeSubWindow();
        QVERIFY(active);
        QCOMPARE(QLatin1String(active->widget()->metaObject()->className()),
                 QLatin1String(g.window));
        const auto focus = [] { return QApplication::focusWidget(); };
        QTRY_VERIFY2(active->widget()->isAncestorOf(focus()), qPrintable(describe(focus())));
        if (g.control)
            QCOMPARE(focus()->objectName(), QLatin1String(g.control));
        QAccessibleInterface* told = QAccessible::queryAccessibleInterface(focus());
        QVERIFY(told && !told->text(QAccessible::Name).isEmpty());
    }

    // In the board editor each key that changes the board says what it changed, and undo
    // says what it took back; the words are a notification, the keyboard stays on the grid.
    void theBoardEditorSaysEachStep()
    {
        Program p;
        p.frame().show();
        QVERIFY(QTest::qWaitForWindowActive(&p.frame()));
        p.menuItem("mnuModifierPlateau")->trigger();
        BoardEditor* editor = p.ws().boardEditor();
        auto* grid = editor->findChild<QWidget*>("GrdPlateau");
        auto* said = editor->findChild<QLabel*>("lblFait");
        QTRY_COMPARE(QApplication::focusWidget(), grid);
        QVERIFY(said->isHidden());
        QCOMPARE(QAccessible::queryAccessibleInterface(said)->role(), QAccessible::Notification);
        const auto step = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
            QTest::keyClick(QApplication::focusWidget(), key, modifiers);
            return said->text();
        };
        QCOMPARE(step(Qt::Key_Right), QString());
        QCOMPARE(step(Qt::Key_Up, Qt::ShiftModifier), QString("Le bord du plateau reste un mur."));
        QCOMPARE(step(Qt::Key_Right, Qt::ShiftModifier),
                 QString("Mur à l'est de ligne 1, colonne 2 posé"));
        QCOMPARE(step(Qt::Key_Right, Qt::ShiftModifier),
                 QString("Mur à l'est de ligne 1, colonne 2 enlevé"));
        QCOMPARE(step(Qt::Key_Space),
                 QString("Avec l'outil Mur, Maj et une flèche posent ou enlèvent le mur de ce "
                         "côté."));
        editor->findChild<QAbstractButton*>("OptOutil(1)")->setChecked(true);
        QCOMPARE(step(Qt::Key_Space), QString("Marque posée, ligne 1, colonne 2"));
        QCOMPARE(step(Qt::Key_Space), QString("Marque enlevée, ligne 1, colonne 2"));
        editor->findChild<QAbstractButton*>("OptOutil(3)")->setChecked(true);
        step(Qt::Key_Down);
        QCOMPARE(step(Qt::Key_Space), QString("Robot Est, ligne 2, colonne 2"));
        QCOMPARE(step(Qt::Key_Space), QString("Robot Sud, ligne 2, colonne 2"));
        QCOMPARE(QApplication::focusWidget(), grid);
        p.menuItem("mnuAnnuler")->trigger();
        QCOMPARE(said->text(), QString("Annulé : Robot Sud, ligne 2, colonne 2"));
        p.menuItem("mnuRetablir")->trigger();
        QCOMPARE(said->text(), QString("Rétabli : Robot Sud, ligne 2, colonne 2"));
        // A new size is said by its spin box; taken back, by the board's size.
        editor->findChild<QSpinBox*>("SpnLignes")->setValue(3);
        p.menuItem("mnuAnnuler")->trigger();
        QCOMPARE(said->text(), QString("Annulé : le plateau a 7 lignes et 10 colonnes"));
    }

    void everyControlIsNamed_data() { tabGoesRoundEveryWindow_data(); }

    // What a screen reader can reach bears a name: each control that takes the keyboard,
    // shown or not, and each button, shown or not.
    void everyControlIsNamed()
    {
        QFETCH(QString, window);
        Program p;
        p.frame().show();
        QVERIFY(QTest::qWaitForWindowActive(&p.frame()));
        QWidget* contents = p.open(window);
        QVERIFY(contents);
        QStringList unnamed;
        for (QWidget* widget : contents->findChildren<QWidget*>()) {
            const bool reached = widget->focusPolicy() != Qt::NoFocus && !widget->focusProxy();
            if (!reached && !qobject_cast<QAbstractButton*>(widget))
                continue;
            QAccessibleInterface* told = QAccessible::queryAccessibleInterface(widget);
            if (!told || told->text(QAccessible::Name).trimmed().isEmpty())
                unnamed << describe(widget) + u'(' + widget->metaObject()->className() + u')';
        }
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u", ")));
    }

    void tabGoesRoundEveryWindow_data()
    {
        QTest::addColumn<QString>("window");
        for (const char* window : {"Programme", "procédure", "exécution", "Plateau", "Consigne",
                                   "Vérification", "Essais", "Exercice"})
            QTest::newRow(window) << QString::fromUtf8(window);
    }

    // Tab goes once through every control of the window and back to the first, never
    // staying on one (an option group is left by Tab as by Shift+Tab); Shift+Tab goes the
    // same way back.
    void tabGoesRoundEveryWindow()
    {
        QFETCH(QString, window);
        Program p;
        p.frame().show();
        QVERIFY(QTest::qWaitForWindowActive(&p.frame()));
        QWidget* contents = p.open(window);
        QVERIFY(contents);
        QTRY_VERIFY2(contents->isAncestorOf(QApplication::focusWidget()),
                     qPrintable(describe(QApplication::focusWidget())));

        const QList<QWidget*> forth = walk(true);
        for (QWidget* widget : forth)
            QVERIFY2(contents->isAncestorOf(widget), qPrintable(describe(forth)));
        QCOMPARE(QSet<QWidget*>(forth.cbegin(), forth.cend()).size(), forth.size());
        QSet<const QObject*> reached;
        for (const QWidget* widget : forth)
            reached.insert(stopOf(widget));
        QSet<const QObject*> missed = tabStops(contents) - reached;
        QStringList names;
        for (const QObject* stop : missed)
            names << stop->objectName() + u'(' + stop->metaObject()->className() + u')';
        QVERIFY2(missed.isEmpty(), qPrintable(QStringLiteral("not reached: ") + names.join(u", ")));

        QList<QWidget*> back = walk(false);
        std::reverse(back.begin() + 1, back.end());
        QVERIFY2(back == forth, qPrintable(describe(forth) + u'\n' + describe(back)));
    }
};

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
