#pragma once

#include <QWidget>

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

signals:
    void dismissed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QPainterPath outline() const;

    QWidget* m_content;
    QWidget* m_anchor;
    bool m_arrowOnTop = true;
    int m_arrowX = 0;
};
