#include "QtEventPump.h"

#include <QTimer>
#include <QtTest>

namespace {

// Counts the calls posted to it once they are handled; those still pending go with it.
class Posted : public QObject {
public:
    int handled = 0;
    void post()
    {
        QMetaObject::invokeMethod(
            this, [this] { ++handled; }, Qt::QueuedConnection);
    }
};

} // namespace

class TestPlatform : public QObject {
    Q_OBJECT
private slots:
    void passOnceTheSliceIsOver()
    {
        QtEventPump pump;
        Posted posted;
        pump.processEvents();
        posted.post();
        QTest::qSleep(2);
        pump.processEvents();
        QCOMPARE(posted.handled, 1);
    }

    // A pass that had events to handle is followed by another at the next call: a learner
    // dragging the slider is served at every visit, not once a slice.
    void passWhileEventsKeepComing()
    {
        QtEventPump pump;
        Posted posted;
        posted.post();
        QTest::qSleep(2);
        pump.processEvents();
        QCOMPARE(posted.handled, 1);
        for (int i = 2; i <= 50; ++i) {
            posted.post();
            pump.processEvents();
            QCOMPARE(posted.handled, i);
        }
    }

    // A timer that fires at every pass keeps firing at every call, as it did before passes
    // came in slices: what a seeded replay of a run depends on.
    void timerOfEveryPassFiresAtEveryCall()
    {
        QtEventPump pump;
        QTimer everyPass;
        everyPass.setInterval(0);
        int fired = 0;
        connect(&everyPass, &QTimer::timeout, [&fired] { ++fired; });
        everyPass.start();
        QTest::qSleep(2);
        pump.processEvents();
        QCOMPARE(fired, 1);
        for (int i = 2; i <= 50; ++i) {
            pump.processEvents();
            QCOMPARE(fired, i);
        }
    }

    void sleepHandlesEvents()
    {
        QtEventPump pump;
        Posted posted;
        pump.processEvents();
        posted.post();
        pump.sleep(5);
        QCOMPARE(posted.handled, 1);
    }
};

QTEST_GUILESS_MAIN(TestPlatform)
#include "tst_platform.moc"
