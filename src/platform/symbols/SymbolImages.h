#pragma once

#include <QColor>
#include <QPixmap>
#include <QSize>
#include <QString>

// The program's small symbol images, drawn by name from the SVG files it ships, tinted in one
// colour and rendered sharp for the screen's pixel ratio.
namespace SymbolImages {

bool contains(const QString& name);
// A pixmap of `size` logical pixels; a null pixmap for an unknown name. Main thread only
// (rendered pixmaps are kept in the application's pixmap cache).
QPixmap pixmap(const QString& name, const QSize& size, const QColor& tint, qreal devicePixelRatio = 1.0);

} // namespace SymbolImages
