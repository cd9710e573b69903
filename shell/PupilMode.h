#pragma once

#include <QObject>

#include <functional>

class QWidget;

// The pupil mode: with "mode=eleve" in the settings, what a pupil does not need is hidden,
// found by object name in the frame and its windows, whenever one of them may have come.
// A pupil cannot switch it from the program: it is read once, at start.
class PupilMode : public QObject {
    Q_OBJECT
public:
    // `exerciseOpen` tells whether the workspace holds an exercise.
    PupilMode(QWidget& frame, bool on, std::function<bool()> exerciseOpen, QObject* parent);

    bool isOn() const { return m_on; }
    // Hides the entries there are now; the teacher's mode leaves them as they are.
    void apply();
    // The object names of what the mode hides, and whether only while an exercise is open.
    struct Hidden {
        const char* objectName;
        bool onlyWithExercise;
    };
    static QList<Hidden> hidden();

private:
    QWidget& m_frame;
    const bool m_on;
    std::function<bool()> m_exerciseOpen;
};
