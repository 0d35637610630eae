#pragma once

#include <QGraphicsEffect>

// Draws the canvas content desaturated and brightened, as the muted-colours setting asks:
// at full strength saturation 0.7 and brightness +0.08, at 0 the content unchanged. The
// strength moves between the two so the change can be animated.
class MutedColorsEffect : public QGraphicsEffect {
    Q_OBJECT
public:
    static constexpr double mutedSaturation = 0.7;
    static constexpr double mutedBrightness = 0.08;

    explicit MutedColorsEffect(QObject* parent = nullptr);

    double strength() const { return m_strength; }
    void setStrength(double strength);

    // One premultiplied pixel with the saturation and brightness of `strength` applied.
    static QRgb muted(QRgb pixel, double strength);

protected:
    void draw(QPainter* painter) override;

private:
    double m_strength = 0;
};
