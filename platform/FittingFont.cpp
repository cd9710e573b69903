/*
 * Shrinks a font stepwise, testing before each step: from 10 points with step 1 and smallest 8.5,
 * it stops at 9 even if that does not fit.
 */
#include "FittingFont.h"

QFont fittingFont(QFont font, qreal smallest, qreal step,
                  const std::function<bool(const QFont&)>& fits)
{
    while (!fits(font) && font.pointSizeF() - step >= smallest)
        font.setPointSizeF(font.pointSizeF() - step);
    return font;
}
