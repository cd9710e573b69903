#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <functional>

// Paces what the screen shows to at most once a frame. A run at full speed changes the
// board, the sensors and the running mark hundreds of thousands of times a second, and
// nobody sees more than one frame per refresh.
class FramePacer {
public:
    static constexpr int frameMs = 16;

    // `deliver` is what runs when a held-back frame comes due.
    explicit FramePacer(std::function<void()> deliver);

    // True, counting a frame, when one is due now: the caller shows it at once. Otherwise
    // false, and `deliver` runs when the frame is due.
    bool request()
    {
        // Asked at every visit of a run, nearly always while a frame is held back.
        return !m_pending && requestDue();
    }
    // Forgets a held-back frame.
    void cancel()
    {
        m_due.stop();
        m_pending = false;
    }
    bool pending() const { return m_pending; }

private:
    bool requestDue();
    std::function<void()> m_deliver;
    QElapsedTimer m_sinceFrame;
    QTimer m_due;
    // Asked at every visit of a run: a flag of our own costs less than asking the timer.
    bool m_pending = false;
};
