#pragma once

#include <QWidget>

#include <functional>

class QPainterPath;

// A popover window attached to an anchor widget: it opens below the anchor with its arrow
// pointing at the anchor's centre (above it when the screen has no room below), closes on a
// click outside or Escape, and says when it has gone.
class QuickActionPopover : public QWidget {
    Q_OBJECT
public:
    static constexpr int arrowHeight = 9;
    static constexpr int cornerRadius = 10;

    QuickActionPopover(QWidget* content, QWidget* anchor);

    // Places the popover at the anchor and shows it.
    void present();
    // Runs a modal step (a file dialog) with the popover out of the way, since a popup cannot
    // stay open under a modal window, and brings it back in place afterwards unless it was
    // deleted meanwhile. Hiding it for the step does not count as a dismissal.
    void runHidden(const std::function<void()>& step);

signals:
    void dismissed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void setContentMargins(bool arrowOnTop);
    QPainterPath outline() const;

    QWidget* m_anchor;
    bool m_arrowOnTop = true;
    bool m_suspended = false;
    int m_arrowX = 0;
};
