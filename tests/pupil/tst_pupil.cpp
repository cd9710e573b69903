/*
 * Checks what a pupil sees and reaches in the program's windows: texts that show whole, controls
 * inside their window, the focus frame, and work done from the keyboard. The audits walk a
 * window's child widgets and return a list of complaints, empty when nothing is wrong, so that a
 * failing test prints them together. The keyboard tests send keys to whichever widget holds the
 * application's focus, then read that widget's name to learn where the key led. That focus is
 * global, so the frame has to be active before keys are sent. Every test starts its own program.
 */
#include "Fakes.h"
#include "FocusFrameStyle.h"
#include "FrmAide.h"
#include "FrmApropos.h"
#include "FrmExec.h"
#include "FrmSaisie.h"
#include "MDIQuimbol.h"
#include "ProgramText.h"
#include "ProgramTree.h"
#include "Quimbol.h"
#include "RunSession.h"
#include "ScriptedProgram.h"
#include "Workspace.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>
#include <QStyleOption>
#include <QTabBar>
#include <QtTest>

namespace {

// Long enough that the button must both shrink its font and end the text with an ellipsis;
// longProcedureNameFitsItsButton checks for both.
const QString longName = QStringLiteral("Une procédure au nom bien trop long pour son bouton");

using Program = ScriptedProgram;

// Does `text` fit in `room` with that font and those flags?
QString cut(const QString& what, const QFont& font, const QRect& room, int flags,
            const QString& text)
{
    // With Qt::TextWordWrap among the flags the text is wrapped at the room's width, so a long one
    // shows as too much height; without it, as too much width. TextShowMnemonic keeps a shortcut's
    // ampersand from being measured as a letter.
    const QRect needed = QFontMetrics(font).boundingRect(room, flags | Qt::TextShowMnemonic, text);
    // The empty string is the answer for a text that fits. A text needing 82x15 in a room of 80x20
    // is reported, as 82 is over 80 although the height is enough.
    if (needed.width() <= room.width() && needed.height() <= room.height())
        return QString();
    return QStringLiteral("%1 \"%2\": needs %3x%4, has %5x%6")
        .arg(what, text)
        .arg(needed.width())
        .arg(needed.height())
        .arg(room.width())
        .arg(room.height());
}

QString name(const QWidget* w)
{
    // window() climbs to the top-level window, so a widget inside a QMdiSubWindow is listed under
    // the title of the window that holds the MDI area. A widget without an object name goes by its
    // class, as in "title/QLabel".
    return w->window()->windowTitle() + u'/' +
           (w->objectName().isEmpty() ? QLatin1String(w->metaObject()->className())
                                      : w->objectName());
}

// Every label, button, check box, option button, list, frame title and tab of a window
// whose text does not show whole.
QStringList textsCut(QWidget* window)
{
    QStringList cuts;
    // Drops the empty string that cut() returns for a text that fits, so its result can be passed
    // on unchecked.
    const auto add = [&cuts](const QString& c) {
        if (!c.isEmpty())
            cuts << c;
    };
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // Asks whether the widget would show if the window did, so a window need not be on screen
        // to be examined. Widgets on a tab page that is not the current one are skipped, which is
        // why everyTextShowsWhole goes through the tabs.
        if (!w->isVisibleTo(window))
            continue;
        QStyle* style = w->style();
        // The order of these casts is free, as none of the classes tried derives from another.
        if (auto* label = qobject_cast<QLabel*>(w)) {
            if (label->text().isEmpty())
                continue;
            // A label keeps its word wrap apart from its alignment; without adding the flag, a
            // wrapped label would be measured as one long line and reported.
            const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
            add(cut(name(w), label->font(), label->contentsRect(), flags, label->text()));
        } else if (auto* box = qobject_cast<QCheckBox*>(w)) {
            QStyleOptionButton option;
            option.initFrom(box);
            // initFrom() copies the state, rectangle and font metrics common to all widgets but
            // not the text, which has to be set by hand before the style is asked for a rectangle.
            option.text = box->text();
            // The room is what the style leaves for the text once the box itself has its place,
            // not the widget's whole width.
            const QRect room = style->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
            add(cut(name(w), box->font(), room, Qt::AlignLeft | Qt::AlignVCenter, box->text()));
        } else if (auto* radio = qobject_cast<QRadioButton*>(w)) {
            QStyleOptionButton option;
            option.initFrom(radio);
            option.text = radio->text();
            const QRect room =
                style->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
            add(cut(name(w), radio->font(), room, Qt::AlignLeft | Qt::AlignVCenter, radio->text()));
        } else if (auto* button = qobject_cast<QPushButton*>(w)) {
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            const QRect room =
                style->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            // Measured with wrapping: a button's text may take several lines as long as their
            // total height fits.
            add(cut(name(w), button->font(), room, Qt::AlignCenter | Qt::TextWordWrap,
                    button->text()));
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            // lineEdit() is null for a list that is not editable, and such a list is not measured.
            if (QLineEdit* edit = combo->lineEdit()) {
                // A line edit keeps a small margin on each side of its text.
                const QRect room = edit->contentsRect().adjusted(2, 0, -2, 0);
                add(cut(name(w), edit->font(), room, Qt::AlignLeft | Qt::AlignVCenter,
                        edit->text()));
                // A line edit scrolls to keep its cursor in view, so a cursor left at the end can
                // hide the start of the text. The field with the focus is let off, since the
                // cursor is there for typing.
                if (edit->cursorPosition() != 0 && !edit->hasFocus())
                    add(name(w) + QStringLiteral(": field scrolled, cursor at %1")
                                      .arg(edit->cursorPosition()));
            }
        } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
            QStyleOptionGroupBox option;
            option.initFrom(group);
            option.text = group->title();
            option.subControls = QStyle::SC_GroupBoxLabel;
            const QRect room = style->subControlRect(QStyle::CC_GroupBox, &option,
                                                     QStyle::SC_GroupBoxLabel, group);
            // A style may give the title a rectangle reaching beyond the group box; the
            // intersection keeps the part that can be seen.
            add(cut(name(w), group->font(), room.intersected(group->rect()),
                    Qt::AlignLeft | Qt::AlignVCenter, group->title()));
        } else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
            // Four pixels are kept clear on each side of a tab's text: a tab 60 pixels wide leaves
            // it 52.
            for (int i = 0; i < tabs->count(); ++i)
                add(cut(name(w), tabs->font(), tabs->tabRect(i).adjusted(4, 0, -4, 0),
                        Qt::AlignCenter, tabs->tabText(i)));
        }
    }
    return cuts;
}

// Controls that the window's edge cuts: a sliver of a control is no control.
QStringList controlsCutByTheEdge(QWidget* window)
{
    QStringList cuts;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // The About window's robot walks in from beyond the left edge, as designed.
        if (!w->isVisibleTo(window) || w->parentWidget() != window || w->objectName() == u"Picrob")
            continue;
        // geometry() is in the parent's coordinates and matches window->rect() for direct children
        // alone, hence the test on parentWidget() above.
        const QRect place = w->geometry();
        // A control that just touches the edge passes. A visible one of size 0x0 is reported,
        // because QRect::contains() is false for a null rectangle.
        if (!window->rect().contains(place))
            cuts << name(w) + QStringLiteral(" lies partly outside the window");
    }
    return cuts;
}

QWidget* focused()
{
    return QApplication::focusWidget();
}

QString focusName()
{
    QWidget* w = focused();
    if (!w)
        return QStringLiteral("(none)");
    // The keyboard focus of a QTabWidget sits on the tab bar inside it, so the bar is given the
    // name of the whole control, the one the tests use.
    if (qobject_cast<QTabBar*>(w))
        return QStringLiteral("Onglet");
    return w->objectName();
}

void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* w = focused();
    // On failure this returns from press() alone: the failure is recorded, no key is sent, and the
    // calling test goes on to its next line.
    QVERIFY2(w, "nothing has the keyboard focus");
    QTest::keyClick(w, Qt::Key(key), modifiers);
}

// The stops Tab visits from where the focus is, once round.
QStringList tabChain(int stops)
{
    QStringList chain;
    for (int i = 0; i < stops; ++i) {
        // The name is noted before Tab is pressed, so the starting control comes first in the
        // chain and the focus ends one stop past the last one noted.
        chain << focusName();
        press(Qt::Key_Tab);
    }
    return chain;
}

void activate(Program& p, QMdiSubWindow* window)
{
    // Widgets get the keyboard focus in an active window, so the frame is waited for before the
    // child window is chosen; otherwise focusWidget() could be null and press() fail.
    p.frame().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&p.frame()));
    p.frame().mdiArea()->setActiveSubWindow(window);
}

} // namespace

class TestPupil : public QObject {
    Q_OBJECT
private slots:
    // Each test destroys its Program at its end; the closing of its last window must not ask the
    // application to quit while other tests are still to run.
    void initTestCase() { QGuiApplication::setQuitOnLastWindowClosed(false); }

    void everyTextShowsWhole()
    {
        Program p;
        p.creer(QStringLiteral("Carré"));
        p.creer(longName);
        // The lists as a pupil leaves them: one chosen from the list, one typed.
        FrmSaisie* main = p.ws().editor(0);
        main->findChild<QComboBox*>("CmbPosition(0)")->setCurrentIndex(7);
        main->findChild<QComboBox*>("CmbOrientation")->setCurrentIndex(3);
        p.openExec();
        p.ws().showApropos();
        p.ws().showAide();
        QStringList cuts;
        // Editor 0 is the main program and procedures count from 1, hence the inclusive bound.
        for (int n = 0; n <= p.ws().NbProcedures(); ++n) {
            FrmSaisie* editor = p.ws().editor(n);
            // Both tabs: the Initialisations' lists, then the instructions' buttons.
            auto* tabs = editor->findChild<QTabWidget*>("Onglet");
            // The instructions' tab comes last so that it is still the current one below, where
            // the second test is shown and its lists are measured.
            for (int tab : {1, 0}) {
                if (!tabs->isTabEnabled(tab))
                    continue;
                tabs->setCurrentIndex(tab);
                cuts << textsCut(editor);
            }
            // With the second test shown too.
            editor->findChild<QCheckBox*>("CheckOpBool(0)")->click();
            // Both lists take the same choice at once: four passes, not the sixteen pairs.
            for (int i = 0; i < 4; ++i) {
                editor->findChild<QComboBox*>("ComboTests(0)")->setCurrentIndex(i);
                editor->findChild<QComboBox*>("ComboTests(1)")->setCurrentIndex(i);
                cuts << textsCut(editor);
            }
        }
        cuts << textsCut(p.ws().executionWindow());
        cuts << textsCut(p.ws().apropos());
        cuts << textsCut(p.ws().aide());
        QVERIFY2(cuts.isEmpty(), qPrintable(cuts.join(u'\n')));
    }

    void nothingIsCutByAWindowsEdge()
    {
        Program p;
        // Before any procedure: no sliver of the procedure column.
        QCOMPARE(controlsCutByTheEdge(p.ws().editor(0)), QStringList());
        p.creer(QStringLiteral("Carré"));
        p.openExec();
        p.ws().showApropos();
        p.ws().showAide();
        QStringList cuts;
        // The type is spelled out because the windows are of different classes, from which a plain
        // braced list could not deduce a common one.
        for (QWidget* window : std::initializer_list<QWidget*>{p.ws().editor(0), p.ws().editor(1),
                                                               p.ws().executionWindow(),
                                                               p.ws().apropos(), p.ws().aide()})
            cuts << controlsCutByTheEdge(window);
        QVERIFY2(cuts.isEmpty(), qPrintable(cuts.join(u'\n')));
    }

    void treeShowsAHandwritingFont()
    {
        Program p;
        auto* tprog = p.ws().editor(0)->findChild<QWidget*>("Tprog");
        // QFontInfo tells the font really used, not the one asked for, so a font that failed to
        // load is caught here.
        QCOMPARE(QFontInfo(tprog->font()).family(), QStringLiteral("Comic Neue"));
    }

    // The program's tree, which has the keyboard when an editor opens, shows it as plainly
    // as every other control: the whole width of the focus frame, all round.
    void treeFramedWithTheKeyboard()
    {
        Program p;
        auto* tprog = p.ws().editor(0)->findChild<QWidget*>("Tprog");
        tprog->setFocus();
        QTRY_VERIFY(tprog->hasFocus());
        const QImage shot = tprog->grab().toImage();
        const QColor highlight = tprog->palette().color(QPalette::Active, QPalette::Highlight);
        // The grabbed image counts device pixels and the style's width logical ones: a width of 2
        // on a screen of ratio 1.5 would be 3 pixels here.
        const int width = int(FocusFrameStyle::frameWidth * shot.devicePixelRatio());
        const int middle = shot.height() / 2;
        // x is a depth into the frame, taken from the left edge, from the right edge, and in the
        // third comparison from the top.
        for (int x = 0; x < width; ++x) {
            QCOMPARE(shot.pixelColor(x, middle), highlight);
            QCOMPARE(shot.pixelColor(shot.width() - 1 - x, middle), highlight);
            QCOMPARE(shot.pixelColor(shot.width() / 2, x), highlight);
        }
        // With the focus elsewhere the same place must lose the highlight colour, which shows that
        // the focus painted it.
        p.ws().editor(0)->findChild<QWidget*>("CmdExecuter")->setFocus();
        QTRY_VERIFY(tprog->grab().toImage().pixelColor(width - 1, middle) != highlight);
    }

    void longProcedureNameFitsItsButton()
    {
        Program p;
        p.creer(longName);
        auto* button = p.ws().editor(0)->findChild<QPushButton*>("cmdProc(1)");
        QVERIFY(button);
        QCOMPARE(button->toolTip(), longName);
        QCOMPARE(button->accessibleName(), longName);
        // U+2026 is the ellipsis. The button's text being shortened, the full name is left to the
        // tool tip and the accessible name checked above.
        QVERIFY(button->text().endsWith(QChar(0x2026)));
        QVERIFY(button->font().pointSizeF() < p.ws().editor(0)->font().pointSizeF());
        // The window list and the title still show it as typed.
        QCOMPARE(p.ws().editor(1)->Caption(), longName);
        QCOMPARE(p.ws().editor(1)->windowTitle(), longName);

        // A short name keeps the design's font.
        p.creer(QStringLiteral("Carré"));
        auto* shortOne = p.ws().editor(0)->findChild<QPushButton*>("cmdProc(2)");
        QCOMPARE(shortOne->text(), QStringLiteral("Carré"));
        // The two procedures here have buttons 1 and 2, so button 0 serves as the measure of the
        // untouched font.
        QCOMPARE(shortOne->font().pointSizeF(),
                 p.ws().editor(0)->findChild<QPushButton*>("cmdProc(0)")->font().pointSizeF());
    }

    // Each chain starts and ends on Tprog, which proves the round closes: 11 names for 10 stops in
    // the main program, 17 for 16 in the procedure.
    void tabVisitsTheDesignedOrder_data()
    {
        QTest::addColumn<int>("numero");
        QTest::addColumn<QStringList>("chain");
        // The main program opens on its Initialisations; the second test is hidden.
        QTest::newRow("main program")
            << 0
            << QStringList{"Tprog",          "CmdExecuter",    "Onglet",       "CmbOrientation",
                           "CmbPosition(0)", "CmbPosition(1)", "CmdSupprimer", "OptAjouter",
                           "ChkCouverture",  "cmdProc(1)",     "Tprog"};
        // A procedure opens on its instructions.
        QTest::newRow("procedure")
            << 1
            << QStringList{"Tprog",          "CmdExecuter",   "Onglet",         "CheckOpBool(1)",
                           "CheckOpBool(0)", "ComboTests(0)", "CmdControle(1)", "CmdControle(0)",
                           "CheckNot(0)",    "CmdSupprimer",  "OptAjouter",     "cmdAction(0)",
                           "cmdAction(1)",   "cmdAction(2)",  "cmdAction(3)",   "ChkCouverture",
                           "Tprog"};
    }
    void tabVisitsTheDesignedOrder()
    {
        QFETCH(int, numero);
        QFETCH(QStringList, chain);
        Program p;
        // Needed by both rows: it makes editor 1 for the second, and cmdProc(1), a stop of the
        // main program's chain, for the first.
        p.creer(QStringLiteral("Carré"));
        activate(p, p.ws().editorWindow(numero));
        p.ws().editor(numero)->findChild<QWidget*>("Tprog")->setFocus();
        QCOMPARE(tabChain(int(chain.size())), chain);
    }

    void optionButtonsAreOneStopMovedWithArrows()
    {
        Program p;
        activate(p, p.ws().editorWindow(0));
        FrmSaisie* main = p.ws().editor(0);
        main->findChild<QWidget*>("CmdSupprimer")->setFocus();
        // Tab enters a group of option buttons at the checked one; the arrows then move the focus
        // and the check together.
        press(Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("OptAjouter"));
        press(Qt::Key_Up);
        QCOMPARE(focusName(), QStringLiteral("OptInserer"));
        QVERIFY(main->findChild<QRadioButton*>("OptInserer")->isChecked());
        // Leaving and coming back lands on the one now checked.
        press(Qt::Key_Tab);
        press(Qt::Key_Backtab);
        QCOMPARE(focusName(), QStringLiteral("OptInserer"));
    }

    // One continuous session: each stage works on the program, the focus and the checked boxes
    // left by the stage before. Adding or moving a step changes the Tab counts and the item keys
    // expected further down.
    void keyboardAloneBuildsRunsStopsAndRestarts()
    {
        Program p;
        FrmSaisie* main = p.ws().editor(0);
        ProgramTree& tree = main->tree();
        activate(p, p.ws().editorWindow(0));
        main->findChild<QWidget*>("Tprog")->setFocus();
        QCOMPARE(tree.SelectedItem(), tree.Item(1)); // DEBUT, from the start

        // To the instructions' tab.
        press(Qt::Key_Tab);
        press(Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("Onglet"));
        press(Qt::Key_Left);
        // "Devant Mur", negated, then "TQ".
        for (const char* stop : {"CheckOpBool(1)", "CheckOpBool(0)", "ComboTests(0)"}) {
            press(Qt::Key_Tab);
            QCOMPARE(focusName(), QLatin1String(stop));
        }
        press(Qt::Key_Down);
        press(Qt::Key_Down);
        QCOMPARE(main->findChild<QComboBox*>("ComboTests(0)")->currentText(),
                 QStringLiteral("Devant Mur"));
        // Past CmdControle(1) and CmdControle(0) to CheckNot(0), in the order
        // tabVisitsTheDesignedOrder sets out.
        for (int i = 0; i < 3; ++i)
            press(Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("CheckNot(0)"));
        press(Qt::Key_Space);
        press(Qt::Key_Backtab);
        press(Qt::Key_Backtab);
        QCOMPARE(focusName(), QStringLiteral("CmdControle(1)"));
        press(Qt::Key_Space);
        // "Avancer" into the loop.
        for (int i = 0; i < 5; ++i)
            press(Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("cmdAction(0)"));
        press(Qt::Key_Space);
        QStringList texts;
        // Items count from 1 and come in the order they were created, not that of the program:
        // "Avancer" is last here although it stands inside the loop.
        for (int i = 1; i <= tree.Count(); ++i)
            texts << tree.Item(i)->Text();
        QCOMPARE(texts, (QStringList{"DEBUT", "FIN", "TQ NON Devant Mur", "FIN TQ", "Avancer"}));

        // Ctrl+Z and Ctrl+Y walk back and forth through the edits.
        press(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(!tree.find("A1"));
        // The first undo took "Avancer" away and left 4 items; this one removes the loop's two
        // lines together, leaving DEBUT and FIN.
        press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(tree.Count(), 2);
        // Ctrl+Y brings the loop back, 2 items to 4, and Ctrl+Shift+Z, a second key for redo,
        // brings "Avancer" back, 4 to 5.
        press(Qt::Key_Y, Qt::ControlModifier);
        press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(tree.Count(), 5);
        QVERIFY(tree.find("A1"));

        // Delete in the program presses "Supprimer".
        main->findChild<QWidget*>("Tprog")->setFocus();
        tree.select(tree.find("A1"));
        press(Qt::Key_Delete);
        QVERIFY(!tree.find("A1"));
        QCOMPARE(tree.SelectedItem(), tree.find("E2")); // FIN TQ took its place
        // With the loop's first line selected, the new "Avancer" goes inside it. Its key is A2,
        // not the deleted A1, and the replacement further down looks it up by that key.
        tree.select(tree.find("D1"));
        main->findChild<QWidget*>("cmdAction(0)")->setFocus();
        press(Qt::Key_Space);

        // To the execution window.
        main->findChild<QWidget*>("Tprog")->setFocus();
        press(Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("CmdExecuter"));
        press(Qt::Key_Space);
        FrmExec* exec = p.ws().executionWindow();
        QVERIFY(exec);
        QCOMPARE(p.frame().mdiArea()->currentSubWindow(), p.ws().executionSubWindow());
        QCOMPARE(focusName(), QStringLiteral("SliVitesse"));
        press(Qt::Key_Home);
        QCOMPARE(exec->findChild<QSlider*>("SliVitesse")->value(), 0);

        // Run to the wall; the end hands the focus to the status line, which says how the
        // run ended, and Tab from there to "Recommencer".
        press(Qt::Key_Backtab); // Fenêtre de Saisie
        press(Qt::Key_Backtab); // Recommencer
        press(Qt::Key_Backtab); // the status line
        press(Qt::Key_Backtab); // Executer (Stop is greyed)
        QCOMPARE(focusName(), QStringLiteral("CmdExec"));
        press(Qt::Key_Space);
        // The whole run takes place inside the key press, so its state can be read as soon as
        // press() returns, without waiting.
        QCOMPARE(exec->session().state(), RunState::Finished);
        QCOMPARE(focusName(), QStringLiteral("lblEtat"));
        press(Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("CmdRecommencer"));
        press(Qt::Key_Space);
        QCOMPARE(exec->session().state(), RunState::Ready);

        // A run stopped by Space: "Executer" hands the focus to "Stop".
        tree.select(tree.find("D1"));
        // From here an instruction replaces the selected one. The loop keeps its key D1 while its
        // text changes, but the replaced action A2 gives way to a new item, A3. The "NON" comes
        // from CheckNot(0), still checked since the start.
        main->findChild<QRadioButton*>("OptRemplacer")->setChecked(true);
        main->findChild<QComboBox*>("ComboTests(0)")->setCurrentIndex(2); // NON Devant Tresor
        main->findChild<QPushButton*>("CmdControle(1)")->click();
        tree.select(tree.find("A2"));
        main->findChild<QPushButton*>("cmdAction(1)")->click(); // turns for ever
        QCOMPARE(tree.find("D1")->Text(), QStringLiteral("TQ NON Devant Tresor"));
        QCOMPARE(tree.find("A3")->Text(), QStringLiteral("A Droite"));
        activate(p, p.ws().executionSubWindow());
        exec->findChild<QWidget*>("CmdExec")->setFocus();
        QString focusDuringRun;
        // Set before the run starts, because the press below returns once the run is over. The run
        // lets events through, so the timer fires in the middle of it and its Space goes to the
        // control then focused; if that were not "Stop", the endless program would go on.
        QTimer::singleShot(50, exec, [&] {
            focusDuringRun = focusName();
            press(Qt::Key_Space);
        });
        press(Qt::Key_Space);
        QCOMPARE(focusDuringRun, QStringLiteral("CmdStop"));
        // A run that was stopped ends in the same state as one that came to its end.
        QCOMPARE(exec->session().state(), RunState::Finished);
        QCOMPARE(focusName(), QStringLiteral("lblEtat"));
    }
};

// Makes the QApplication that widgets need. The moc file is included below because the Q_OBJECT
// class is declared in a source file, not in a header.
QTEST_MAIN(TestPupil)
#include "tst_pupil.moc"
