#include "French.h"
#include "QtEventPump.h"
#include "QuitSignals.h"

#include <QSignalSpy>
#include <QTimer>

#include <csignal>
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

    // A signal to end reaches the event loop as a Qt signal, the process still alive.
    void quitSignalsReachTheEventLoop()
    {
        QuitSignals quit;
        QSignalSpy received(&quit, &QuitSignals::received);
        for (int signal : {SIGTERM, SIGHUP, SIGINT})
            QVERIFY(std::raise(signal) == 0);
        QTRY_COMPARE(received.size(), 3);
        QCOMPARE(received.at(0).at(0).toInt(), SIGTERM);
        QCOMPARE(received.at(2).at(0).toInt(), SIGINT);
    }

    // Dates, sizes and numbers French on a system that is not; a French system, Belgian
    // or Canadian, keeps its own; the character set is never changed.
    void frenchSystemLocale_data()
    {
        QTest::addColumn<QByteArrayList>("before"); // NAME=value
        QTest::addColumn<QByteArrayList>("after");
        QTest::newRow("English LANG")
            << QByteArrayList{"LANG=en_US.UTF-8"}
            << QByteArrayList{"LANG=en_US.UTF-8", "LC_TIME=fr_FR.UTF-8",
                              "LC_NUMERIC=fr_FR.UTF-8", "LC_MESSAGES=fr_FR.UTF-8", "LC_CTYPE="};
        QTest::newRow("LC_ALL=C")
            << QByteArrayList{"LC_ALL=C.UTF-8", "LANG=fr_FR.UTF-8"}
            << QByteArrayList{"LC_ALL=", "LC_CTYPE=C.UTF-8", "LC_TIME=fr_FR.UTF-8"};
        QTest::newRow("Belgian") << QByteArrayList{"LANG=fr_BE.UTF-8"}
                                 << QByteArrayList{"LC_TIME=", "LC_NUMERIC="};
        QTest::newRow("Canadian LC_ALL")
            << QByteArrayList{"LC_ALL=fr_CA.UTF-8", "LANG=en_CA.UTF-8"}
            << QByteArrayList{"LC_ALL=fr_CA.UTF-8", "LC_TIME="};
        QTest::newRow("English time only")
            << QByteArrayList{"LANG=fr_CH.UTF-8", "LC_TIME=en_GB.UTF-8"}
            << QByteArrayList{"LC_TIME=fr_FR.UTF-8", "LC_NUMERIC="};
    }
    void frenchSystemLocale()
    {
        QFETCH(QByteArrayList, before);
        QFETCH(QByteArrayList, after);
        const char* names[] = {"LC_ALL",      "LANG",        "LC_CTYPE",       "LC_NUMERIC",
                               "LC_TIME",     "LC_MONETARY", "LC_MESSAGES",    "LC_MEASUREMENT",
                               "LC_PAPER"};
        QHash<QByteArray, QByteArray> saved;
        for (const char* name : names) {
            saved.insert(name, qgetenv(name));
            qunsetenv(name);
        }
        for (const QByteArray& pair : before)
            qputenv(pair.split('=').at(0), pair.split('=').at(1));
        preferFrenchSystemLocale();
        for (const QByteArray& pair : after)
            QCOMPARE(qgetenv(pair.split('=').at(0)), pair.split('=').at(1));
        for (const char* name : names)
            saved.value(name).isEmpty() ? qunsetenv(name) : qputenv(name, saved.value(name));
    }
};

QTEST_GUILESS_MAIN(TestPlatform)
#include "tst_platform.moc"
