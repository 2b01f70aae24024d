#pragma once

#include <QRect>

// Layouts are given in twips, 15 to the pixel at 96 dpi; Qt scales pixels
// on high-DPI screens by itself.
constexpr int twips(int value)
{
    return (value + 7) / 15;
}

constexpr QRect twips(int left, int top, int width, int height)
{
    return QRect(twips(left), twips(top), twips(width), twips(height));
}
