#pragma once

#include <QScrollArea>

#include <optional>

// The bar's rows as seen through the bar: the wheel scrolls them, and so does a drag that starts
// between pills (one that starts on a pill is the pill's own). The scroll bar is thin, lies over
// the rows' right edge, and shows only while they move or the pointer is on it.
class PillScrollArea : public QScrollArea {
    Q_OBJECT
public:
    explicit PillScrollArea(QWidget* parent = nullptr);

    // Scrolls the least that shows the whole frame, given in the scrolled widget's coordinates,
    // with `margin` to spare above and below it.
    void reveal(const QRect& frame, int margin);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // A drag of the background: where the pointer was on screen and how far the rows were
    // scrolled when it began.
    struct Grab {
        qreal pointerY;
        int offset;
    };
    std::optional<Grab> m_grab;
};
