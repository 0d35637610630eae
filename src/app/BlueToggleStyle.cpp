#include "app/BlueToggleStyle.h"

#include "model/widgets/SemanticColors.h"

#include <QAbstractButton>
#include <QPainter>
#include <QStyleOptionButton>
#include <QVariantAnimation>

namespace {

const char knobProperty[] = "blueToggleKnob";
const QString animationName = QStringLiteral("blueToggleKnobAnimation");

} // namespace

BlueToggleStyle::BlueToggleStyle() = default;

int BlueToggleStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    case PM_IndicatorWidth:
        return trackSize.width();
    case PM_IndicatorHeight:
        return trackSize.height();
    case PM_CheckBoxLabelSpacing:
        return 0;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

qreal BlueToggleStyle::knobPosition(const QWidget* widget, bool on)
{
    const QVariant drawn = widget ? widget->property(knobProperty) : QVariant();
    return drawn.isValid() ? drawn.toReal() : (on ? 1.0 : 0.0);
}

void BlueToggleStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                    const QWidget* widget) const
{
    if (element != PE_IndicatorCheckBox) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const bool on = option->state.testFlag(State_On);
    const QRectF track(QPointF(option->rect.center()) - QPointF(trackSize.width(), trackSize.height()) / 2.0 + QPointF(0.5, 0.5),
                       QSizeF(trackSize));
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(on ? SemanticColors::accent(option->palette)
                         : SemanticColors::withOpacity(SemanticColors::secondaryLabel(option->palette), 0.3));
    painter->drawRoundedRect(track, track.height() / 2, track.height() / 2);

    const qreal offset = -knobTravel + 2 * knobTravel * knobPosition(widget, on);
    const QPointF centre = track.center() + QPointF(offset, 0);
    const qreal radius = knobDiameter / 2.0;
    painter->setBrush(QColor(0, 0, 0, 51));
    painter->drawEllipse(centre + QPointF(0, 1), radius + 1, radius + 1);
    painter->setBrush(Qt::white);
    painter->drawEllipse(centre, radius, radius);
    painter->restore();
}

void BlueToggleStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget) const
{
    // The switch alone: no label and no focus frame.
    if (element == CE_CheckBox) {
        QStyleOption indicator(*option);
        indicator.rect = subElementRect(SE_CheckBoxIndicator, option, widget);
        drawPrimitive(PE_IndicatorCheckBox, &indicator, painter, widget);
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void BlueToggleStyle::polish(QWidget* widget)
{
    QProxyStyle::polish(widget);
    auto* button = qobject_cast<QAbstractButton*>(widget);
    if (!button || button->findChild<QVariantAnimation*>(animationName, Qt::FindDirectChildrenOnly))
        return;
    button->setProperty(knobProperty, button->isChecked() ? 1.0 : 0.0);
    auto* animation = new QVariantAnimation(button);
    animation->setObjectName(animationName);
    animation->setDuration(300);
    QEasingCurve spring(QEasingCurve::OutBack);
    spring.setOvershoot(0.8);
    animation->setEasingCurve(spring);
    connect(animation, &QVariantAnimation::valueChanged, button, [button](const QVariant& value) {
        button->setProperty(knobProperty, value);
        button->update();
    });
    connect(button, &QAbstractButton::toggled, animation, [button, animation](bool on) {
        animation->stop();
        animation->setStartValue(button->property(knobProperty).toReal());
        animation->setEndValue(on ? 1.0 : 0.0);
        animation->start();
    });
}

void BlueToggleStyle::unpolish(QWidget* widget)
{
    delete widget->findChild<QVariantAnimation*>(animationName, Qt::FindDirectChildrenOnly);
    widget->setProperty(knobProperty, QVariant());
    QProxyStyle::unpolish(widget);
}
