#pragma once

#include <QProxyStyle>

// Draws a check box as a switch alone: a capsule, blue when on, with a white knob that springs
// to the right when on and to the left when off. The box's text is never shown, so the whole
// switch is the hit area.
class BlueToggleStyle : public QProxyStyle {
    Q_OBJECT
public:
    static constexpr QSize trackSize{40, 24};
    static constexpr int knobDiameter = 20;
    // How far the knob's centre sits from the track's centre.
    static constexpr int knobTravel = 8;

    BlueToggleStyle();

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void polish(QWidget* widget) override;
    void unpolish(QWidget* widget) override;
    using QProxyStyle::polish;
    using QProxyStyle::unpolish;

    // The knob's place between off (0) and on (1) as drawn now; past either end while springing.
    static qreal knobPosition(const QWidget* widget, bool on);
};
