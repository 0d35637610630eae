#pragma once

#include <QColor>
#include <QEasingCurve>
#include <QLayoutItem>
#include <QString>

#include <memory>
#include <optional>

class QPainter;
class QVariantAnimation;
class QWidget;

// The drawing of one navigation pill: a rounded box of one width and height with the title in
// the middle, tinted in the panel's accent colour while its panel is the selected one. A bar
// holds one per panel, so a pill is no widget of its own but an item its host widget lays out
// and draws.
class PanelPill : public QLayoutItem {
public:
    static constexpr qreal cornerRadius = 8;
    // Of the title's size, the smallest it may shrink to before it is cut with an ellipsis.
    static constexpr qreal smallestTitleScale = 0.9;

    struct Look {
        // Of a long title, the pill keeps the visible prefix (VisibleText).
        QString title;
        bool isActive = false;
        QColor accentColor;
        std::optional<double> fixedWidth;
        double pillHeight = 36;
        double fontSize = 15;
        double horizontalPadding = 14;

        friend bool operator==(const Look&, const Look&) = default;
    };

    explicit PanelPill(QWidget* host);
    ~PanelPill() override;
    PanelPill(const PanelPill&) = delete;
    PanelPill& operator=(const PanelPill&) = delete;

    const Look& look() const { return m_look; }
    void setLook(Look look);
    static constexpr int changeMilliseconds = 200;
    static constexpr int activationMilliseconds = 150;

    // While the pill is dragged it is drawn faded, while a pill is held over it a little larger;
    // the drawing moves there smoothly.
    void setOpacity(qreal opacity);
    void setScale(qreal scale);
    qreal opacity() const;
    qreal scale() const;

    // The font the title is drawn in and the text shown, once shrunk or cut to fit.
    QFont titleFont() const;
    QString shownTitle() const;
    bool isTitleCut() const { return shownTitle() != m_look.title; }
    QSize size() const { return m_geometry.size(); }
    // Whether the point, in the host's coordinates, lies on the rounded box.
    bool contains(const QPointF& point) const;
    void paint(QPainter& painter) const;

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    QSize maximumSize() const override;
    Qt::Orientations expandingDirections() const override;
    bool isEmpty() const override;
    void setGeometry(const QRect& rect) override;
    QRect geometry() const override;

private:
    struct Motion;

    Motion& motion();
    QVariantAnimation* animation(QVariantAnimation*& slot, qreal& shown, int milliseconds, QEasingCurve::Type curve);
    static void moveTo(QVariantAnimation* animation, qreal from, qreal to);
    // Fading and growing: `target` becomes `to` at once, `shown` follows smoothly.
    void glide(qreal& target, qreal& shown, QVariantAnimation*& slot, qreal to);
    void repaint() const;
    QFont fontOfSize(double size) const;
    double titleRoom() const;

    QWidget* m_host;
    Look m_look;
    QRect m_geometry;
    // None until the pill first changes: a bar holds a pill per panel, and most never change.
    std::unique_ptr<Motion> m_motion;
};
