#pragma once

#include <QPixmap>
#include <QString>

// The small square picture of an image file the editors show: the image scaled to fill a
// `side` × `side` square and clipped to its rounded corners, or the orange warning symbol when
// the file is missing or is no image, drawn beside text of `warningSize`.
QPixmap imagePreviewPixmap(const QString& path, int side, qreal cornerRadius, qreal devicePixelRatio,
                           int warningSize = 20);
