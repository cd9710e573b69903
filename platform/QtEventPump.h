#pragma once

#include "EventPump.h"

#include <QElapsedTimer>
#include <QObject>

class QEventLoop;

// The interface kept alive by Qt's event loop. A run at full speed asks for event processing
// at every visit, millions of times a second, and a full pass of the event loop costs several
// times the visit itself: a pass is made only once a tenth of a millisecond has gone by since the
// last one, which no learner can tell from a pass at every visit. While events keep coming
// (a drag, a timer that fires at every pass) every call passes, as it would without slices.
//
// Reading the clock costs a good part of a visit too: while no event came in the last pass,
// it is read at the 1st, 2nd, 4th… call after a pass, then once in `readSpacing` calls.
class QtEventPump final : public QObject, public EventPump {
public:
    static constexpr qint64 sliceNs = 100'000;
    static constexpr int readSpacing = 32;

    QtEventPump();
    void processEvents() override;
    void sleep(int ms) override;
    void wake() override;
    // The calls before the next clock read, while the last pass delivered nothing.
    int takeIdleCalls() override;

protected:
    // Counts the events delivered during a pass.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pass();

    QElapsedTimer m_sincePass;
    int m_callsSincePass = 0;
    int m_nextRead = 1; // the call since the pass at which the clock is read next
    bool m_inPass = false;
    int m_delivered = 0;
    QEventLoop* m_sleeping = nullptr; // the loop of the sleep in progress
};
