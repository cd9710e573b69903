#pragma once

#include "FramePacer.h"

#include <QObject>
#include <QPointer>

class QWidget;

// Lets a window repaint at most once per screen frame. A run at full speed changes the
// board hundreds of thousands of times a second and processes events after each change;
// repainting every time would cost far more than the walk itself, and nobody sees more
// than one frame per refresh anyway. Held-back repaints are delivered at the next frame.
class FrameLimiter : public QObject {
    Q_OBJECT
public:
    explicit FrameLimiter(QObject* parent = nullptr);

    // Starts or stops limiting the given top-level window.
    void limit(QWidget* window);
    void release();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void deliver();

    QPointer<QWidget> m_window;
    FramePacer m_pacer;
};
