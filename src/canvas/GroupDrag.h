#pragma once

#include <QSizeF>

// The live part of a group move, shared by the canvas and its tiles: the translation the
// selected tiles follow while one of them is dragged. Nothing is stored until the drag ends.
struct GroupDrag {
    // QSizeF() would be the invalid size (-1, -1), not zero.
    QSizeF translation{0, 0};
    bool isDragging = false;

    void reset()
    {
        translation = QSizeF(0, 0);
        isDragging = false;
    }
};
