#pragma once

#include <QRect>
#include <QScrollBar>
#include <QStyle>

// A scroll bar that, when only its value moves, repaints where its slider was and where it
// is rather than the whole bar. A run at full speed moves the program tree's bar at every
// frame, and the style's groove, as tall as the view, costs more to paint than the rows.
// Anything else (a range, a size, a press or a hover on the bar) repaints the whole bar.
class SliderScrollBar : public QScrollBar {
    Q_OBJECT
public:
    explicit SliderScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    void sliderChange(SliderChange change) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRect sliderRect(QStyle::SubControl control = QStyle::SC_ScrollBarSlider) const;
    // Where the last paint drew the slider, and for which value.
    QRect m_painted;
    int m_paintedValue = 0;
};
