/*
 * A slider over recorded visits, with an accessible interface that reads its value as a sentence
 * rather than a bare number. The first Timeline built installs the factory through which Qt
 * obtains that interface. showRecording() sets range and value together, and valueText() words
 * whatever they are at that moment.
 */
#include "Timeline.h"

#include "RunStatus.h"

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QSignalBlocker>

#include <algorithm>

namespace {

class TimelineAccessible final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit TimelineAccessible(Timeline* timeline)
        : QAccessibleWidget(timeline, QAccessible::Slider)
    {
    }
    Timeline* timeline() const { return static_cast<Timeline*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return timeline()->isEnabled() ? timeline()->valueText() : QString();
        return QAccessibleWidget::text(t);
    }
    QVariant currentValue() const override { return timeline()->value(); }
    void setCurrentValue(const QVariant& value) override { timeline()->setValue(value.toInt()); }
    QVariant maximumValue() const override { return timeline()->maximum(); }
    QVariant minimumValue() const override { return timeline()->minimum(); }
    QVariant minimumStepSize() const override { return 1; }
};

QAccessibleInterface* timelineAccessible(const QString& className, QObject* object)
{
    // Null for any other class name or object lets Qt go on looking for another interface.
    if (className == QLatin1String("Timeline") && object && object->isWidgetType())
        if (auto* timeline = qobject_cast<Timeline*>(object))
            return new TimelineAccessible(timeline);
    return nullptr;
}

} // namespace

Timeline::Timeline(QWidget* parent) : QSlider(Qt::Horizontal, parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(timelineAccessible);
        return true;
    }();
    Q_UNUSED(installed);
    setSingleStep(1);
    setPageStep(10);
    setRange(0, 0);
}

QString Timeline::valueText() const
{
    return RunStatus::stepOf(value(), maximum());
}

void Timeline::showRecording(int first, int last, int shown)
{
    // Without this, changing the range or value would emit valueChanged as if the user had moved
    // the slider.
    const QSignalBlocker quiet(this);
    // The range comes before the value, which QSlider clamps: under the initial 0 to 0, visit 12
    // would become 0.
    setRange(first, std::max(first, last));
    // A long run is crossed in twenty pages.
    setPageStep(std::max(10, (last - first) / 20));
    setValue(shown);
    setToolTip(valueText());
}
