#pragma once

#include "FixedBoard.h"

#include <QImage>
#include <QWidget>

// A board drawn small, as it stands before a run: for a pupil to see an exercise's
// examples at a glance. Shows only; the execution window is where boards are run.
class BoardThumbnail : public QWidget {
    Q_OBJECT
public:
    // The side of a cell, in logical pixels: large enough to tell the robot's heading.
    static constexpr int cellSize = 16;

    BoardThumbnail(const FixedBoard& board, const QString& name, QWidget* parent = nullptr);

    const FixedBoard& board() const { return m_board; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    FixedBoard m_board;
    QImage m_sketch; // the board as last drawn, at the screen's resolution
};
