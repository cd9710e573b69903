#include "PaintCounter.h"
#include "QuietFocus.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A child window of the frame with two buttons, its content painting its own background as
// the program's windows do.
struct Child {
    QWidget* content = new QWidget;
    QPushButton* first = new QPushButton(QStringLiteral("Un"), content);
    QPushButton* second = new QPushButton(QStringLiteral("Deux"), content);
    QMdiSubWindow* window = nullptr;

    explicit Child(QMdiArea& area)
    {
        content->setAutoFillBackground(true);
        auto* layout = new QVBoxLayout(content);
        layout->addWidget(first);
        layout->addWidget(second);
        window = area.addSubWindow(content);
        window->show();
    }
};

} // namespace

// The focus moved from control to control without the child window repainting its frame,
// and child windows activated by the focus as before.
class TestQuietFocus : public QObject {
    Q_OBJECT

private slots:
    void movesWithinWithoutRepaintingTheFrame()
    {
        QMdiArea area;
        area.resize(800, 600);
        Child one(area), two(area);
        two.window->move(400, 0);
        area.show();
        QVERIFY(QTest::qWaitForWindowActive(&area));
        area.setActiveSubWindow(one.window);
        one.first->setFocus();
        QTRY_VERIFY(one.first->hasFocus());
        QCoreApplication::processEvents();

        PaintCounter frame;
        one.window->installEventFilter(&frame);
        QuietFocus::moveWithin(one.second);
        QCoreApplication::processEvents();
        QVERIFY(one.second->hasFocus());
        QCOMPARE(area.activeSubWindow(), one.window);
        QCOMPARE(frame.paints, 0);

        // Into the other window, which the focus activates as usual.
        QuietFocus::moveWithin(two.first);
        QVERIFY(two.first->hasFocus());
        QCOMPARE(area.activeSubWindow(), two.window);
        // And back by a plain focus change: the first window still hears of it.
        one.first->setFocus();
        QVERIFY(one.first->hasFocus());
        QCOMPARE(area.activeSubWindow(), one.window);
    }

    void outsideAChildWindowItIsSetFocus()
    {
        QWidget window;
        auto* button = new QPushButton(QStringLiteral("Un"), &window);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QuietFocus::moveWithin(button);
        QVERIFY(button->hasFocus());
    }
};

QTEST_MAIN(TestQuietFocus)
#include "tst_quietfocus.moc"
