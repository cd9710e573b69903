#pragma once

#include <QRect>

// Window geometry is designed in twips; the screen works in logical pixels.
constexpr int twipsPerPixel = 15;

constexpr int twips(int t)
{
    return (t >= 0 ? t + twipsPerPixel / 2 : t - twipsPerPixel / 2) / twipsPerPixel;
}

constexpr int toTwips(int pixels)
{
    return pixels * twipsPerPixel;
}

inline QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twips(left), twips(top), twips(width), twips(height));
}
