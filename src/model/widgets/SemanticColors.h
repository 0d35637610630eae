#pragma once

#include <QColor>

class QPalette;

// The roles the program's views colour themselves by, taken from the widget's palette so that
// light and dark palettes both read right.
namespace SemanticColors {

// The fill behind controls (a field, a round button): the palette's base.
QColor controlBackground(const QPalette& palette);
// Thin outlines and dividers: the text colour at 10 %.
QColor separator(const QPalette& palette);
QColor primaryLabel(const QPalette& palette);
// Captions and second lines: the text colour at 50 %.
QColor secondaryLabel(const QPalette& palette);
// Placeholders and faint symbols: the text colour at 26 %.
QColor tertiaryLabel(const QPalette& palette);
QColor accent(const QPalette& palette);
// `color` with its alpha multiplied by `opacity`.
QColor withOpacity(QColor color, qreal opacity);

} // namespace SemanticColors
