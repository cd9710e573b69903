#include "SliderScrollBar.h"

#include <QStyleOptionSlider>

SliderScrollBar::SliderScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent)
{
}

QRect SliderScrollBar::sliderRect(QStyle::SubControl control) const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_ScrollBar, &option, control, this);
}

void SliderScrollBar::sliderChange(SliderChange change)
{
    if (change != SliderValueChange || m_painted.isEmpty()) {
        QScrollBar::sliderChange(change);
        return;
    }
    QStyleOptionSlider option;
    initStyleOption(&option);
    // A part pressed or under the mouse may be drawn over the pages, whose extent moves with
    // the slider.
    const QStyle::SubControls plain = QStyle::SC_None | QStyle::SC_ScrollBarSlider;
    if ((option.state & QStyle::State_Sunken) || (option.activeSubControls & ~plain)) {
        QScrollBar::sliderChange(change);
        return;
    }
    // Styles draw the slider's outline a pixel or two outside its place: the bar's whole
    // width and a margin along it.
    const auto around = [this](QRect slider) {
        const int margin = 4;
        return orientation() == Qt::Vertical
                   ? QRect(0, slider.top() - margin, width(), slider.height() + 2 * margin)
                   : QRect(slider.left() - margin, 0, slider.width() + 2 * margin, height());
    };
    QRegion dirty = QRegion(around(m_painted)) | around(sliderRect());
    // Some styles draw an arrow unavailable at its end.
    const auto atEnd = [this](int value) { return value <= minimum() || value >= maximum(); };
    if (atEnd(m_paintedValue) || atEnd(value())) {
        dirty |= sliderRect(QStyle::SC_ScrollBarAddLine);
        dirty |= sliderRect(QStyle::SC_ScrollBarSubLine);
    }
    update(dirty);
}

void SliderScrollBar::paintEvent(QPaintEvent* event)
{
    QScrollBar::paintEvent(event);
    m_painted = sliderRect();
    m_paintedValue = value();
}
