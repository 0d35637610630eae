#pragma once

#include <QFont>

// The type sizes the program's views are drawn with, in logical pixels, on the family of the
// application's font. Sizes follow the compact desktop scale the layouts were designed for.
namespace SystemFonts {

QFont system(int pixelSize, QFont::Weight weight = QFont::Normal);
// Titles of popovers and sheets: 13 px semibold.
QFont headline();
// Headers of a group of controls and their short notes: 11 px.
QFont subheadline();
// Section headers and small notes: 10 px.
QFont caption(QFont::Weight weight = QFont::Normal);
// The box a symbol image drawn beside text of `pixelSize` takes, so its glyph matches the
// text's height.
int symbolBox(int pixelSize);

} // namespace SystemFonts
