#include "model/widgets/SystemFonts.h"

#include <QGuiApplication>

#include <cmath>

namespace SystemFonts {

QFont system(int pixelSize, QFont::Weight weight)
{
    QFont font = QGuiApplication::font();
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

QFont headline()
{
    return system(13, QFont::DemiBold);
}

QFont subheadline()
{
    return system(11);
}

QFont caption(QFont::Weight weight)
{
    return system(10, weight);
}

// Symbol files leave a fifth of their box as margin around the glyph.
int symbolBox(int pixelSize)
{
    return int(std::lround(pixelSize * 1.25));
}

} // namespace SystemFonts
