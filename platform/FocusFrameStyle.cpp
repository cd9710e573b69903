#include "FocusFrameStyle.h"

#include <QPainter>
#include <QStyleOption>
#include <QWidget>

namespace {

void drawFocusFrame(const QRect& rect, const QPalette& palette, QPainter* painter)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    QPen pen(palette.color(QPalette::Active, QPalette::Highlight), FocusFrameStyle::frameWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    const int inset = FocusFrameStyle::frameWidth / 2;
    painter->drawRect(rect.adjusted(inset, inset, -inset, -inset));
    painter->restore();
}

// Controls that draw no focus rectangle of their own show the frame around the whole
// control; the others show it where the style puts its own.
bool framedWhole(const QWidget* widget)
{
    return widget && widget->hasFocus() &&
           (widget->inherits("QAbstractSlider") || widget->inherits("QComboBox") ||
            widget->inherits("QAbstractScrollArea") || widget->inherits("QTabBar"));
}

} // namespace

void FocusFrameStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                    QPainter* painter, const QWidget* widget) const
{
    if (element == PE_FrameFocusRect) {
        // A tree's rows draw their own focus rectangle: the current item is already shown
        // selected, and the whole view is framed below.
        if (widget && widget->inherits("QAbstractItemView"))
            return;
        drawFocusFrame(option->rect, option->palette, painter);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void FocusFrameStyle::drawControl(ControlElement element, const QStyleOption* option,
                                  QPainter* painter, const QWidget* widget) const
{
    QProxyStyle::drawControl(element, option, painter, widget);
    if (element == CE_ShapedFrame && framedWhole(widget))
        drawFocusFrame(widget->rect(), option->palette, painter);
}

void FocusFrameStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                         QPainter* painter, const QWidget* widget) const
{
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    if ((control == CC_Slider || control == CC_ComboBox) && framedWhole(widget))
        drawFocusFrame(option->rect, option->palette, painter);
}
