#include "inspector/ColorStyleSection.h"

#include "inspector/EditorHexSwatchPicker.h"
#include "inspector/FirstSelectedButton.h"
#include "inspector/FontSizeInspectorSection.h"
#include "inspector/InspectorCoordinator.h"
#include "inspector/InspectorWidgets.h"
#include "model/document/HexColor.h"
#include "model/text/NumberText.h"
#include "model/widgets/SystemFonts.h"
#include "model/widgets/WheelFocusGuard.h"
#include "store/PanelsStore.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr int swatchSize = 28;
constexpr int swatchCornerRadius = 6;
constexpr int largestCornerRadius = 16;
const QColor systemGray(142, 142, 147);

QHBoxLayout* row(QWidget* owner)
{
    auto* made = new QHBoxLayout(owner);
    made->setContentsMargins(0, 0, 0, 0);
    made->setSpacing(8);
    return made;
}

} // namespace

ColorStyleSection::ColorStyleSection(PanelsStore& store, InspectorCoordinator& coordinator, QWidget* parent)
    : QWidget(parent), m_store(store), m_coordinator(coordinator)
{
    m_background = new EditorHexSwatchPicker(
        firstSelectedBackgroundColor(store),
        [this](const QString& hex) { applyColorHex(hex, &PanelsStore::setColorHexForSelection); }, swatchSize,
        swatchCornerRadius, true);
    m_text = new EditorHexSwatchPicker(
        firstSelectedTextColor(store),
        [this](const QString& hex) { applyColorHex(hex, &PanelsStore::setTextColorHexForSelection); }, swatchSize,
        swatchCornerRadius, true);
    m_auto = new QCheckBox(QStringLiteral("Auto"));
    m_auto->setFont(SystemFonts::caption());
    m_auto->setToolTip(QStringLiteral(
        "Auto-contrast: picks black or white text automatically based on the background. Turn off to choose a "
        "custom color — otherwise auto-contrast keeps overriding your manual pick."));
    // clicked, not toggled: only the user's change writes, never a refresh.
    connect(m_auto, &QCheckBox::clicked, this, &ColorStyleSection::setAutoTextColor);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(colorRow(QStringLiteral("Background"), m_background, nullptr, &m_noBackground));
    layout->addWidget(colorRow(QStringLiteral("Text Color"), m_text, m_auto, &m_noText));
    layout->addWidget(InspectorWidgets::divider(this));
    layout->addWidget(new FontSizeInspectorSection(store, this));
    layout->addWidget(InspectorWidgets::divider(this));
    layout->addWidget(cornerRadiusRow());

    for (auto changed : {&PanelsStore::selectionChanged, &PanelsStore::workingButtonsChanged})
        connect(&m_store, changed, this, &ColorStyleSection::refresh);
    refresh();
}

QWidget* ColorStyleSection::colorRow(const QString& title, EditorHexSwatchPicker* swatch, QWidget* extra,
                                     QLabel** noSelection)
{
    auto* made = new QWidget(this);
    QHBoxLayout* layout = row(made);
    layout->addWidget(InspectorWidgets::rowTitle(title, titleWidth, made));
    auto* frame = new QWidget(made);
    frame->setFixedSize(160, swatchSize);
    row(frame)->addWidget(swatch, 0, Qt::AlignLeading);
    layout->addWidget(frame);
    if (extra) {
        // The gap goes with the widget, so that "No selection" lines up in both rows.
        auto* gapAndExtra = new QWidget(made);
        QHBoxLayout* inner = row(gapAndExtra);
        inner->addSpacing(8);
        inner->addWidget(extra);
        layout->addWidget(gapAndExtra);
    }
    *noSelection = InspectorWidgets::label(QStringLiteral("No selection"), font(), true, made);
    layout->addWidget(*noSelection);
    layout->addStretch(1);
    return made;
}

QWidget* ColorStyleSection::cornerRadiusRow()
{
    auto* made = new QWidget(this);
    QHBoxLayout* layout = row(made);
    layout->addWidget(InspectorWidgets::rowTitle(QStringLiteral("Corner Radius"), titleWidth, made));
    m_cornerRadius = new QSlider(Qt::Horizontal, made);
    m_cornerRadius->setRange(0, largestCornerRadius);
    m_cornerRadius->setSingleStep(1);
    m_cornerRadius->setPageStep(1);
    WheelFocusGuard::install(m_cornerRadius);
    connect(m_cornerRadius, &QSlider::valueChanged, this,
            [this](int radius) { m_coordinator.setCornerRadius(radius); });
    layout->addWidget(m_cornerRadius, 1);
    m_cornerRadiusValue = InspectorWidgets::label(QString(), font(), true, made);
    m_cornerRadiusValue->setFixedWidth(30);
    m_cornerRadiusValue->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    layout->addWidget(m_cornerRadiusValue);
    return made;
}

QColor ColorStyleSection::firstSelectedBackgroundColor(const PanelsStore& store)
{
    const std::optional<PanelButton> button = firstSelectedButton(store);
    if (!button || !button->colorHex)
        return PanelButton::defaultBackgroundColor();
    return HexColor::color(button->colorHex).value_or(systemGray);
}

QColor ColorStyleSection::firstSelectedTextColor(const PanelsStore& store)
{
    const std::optional<PanelButton> button = firstSelectedButton(store);
    return button ? button->cachedTextColor() : QColor(Qt::white);
}

bool ColorStyleSection::firstSelectedUsesAutoTextColor(const PanelsStore& store)
{
    const std::optional<PanelButton> button = firstSelectedButton(store);
    return !button || !button->textColorHex();
}

double ColorStyleSection::firstSelectedCornerRadius(const PanelsStore& store)
{
    const std::optional<PanelButton> button = firstSelectedButton(store);
    return button && button->cornerRadius() ? *button->cornerRadius() : unsetCornerRadius;
}

QString ColorStyleSection::cornerRadiusText(double radius)
{
    // A radius from a file may be no number or beyond every whole number; it is then shown
    // as the number it is.
    return wholeOrShortestNumberText(std::trunc(radius));
}

void ColorStyleSection::applyColorHex(const QString& hex, ColorSetter setter)
{
    const std::optional<QString> color = hex.isEmpty() ? std::nullopt : std::optional<QString>(hex);
    (m_store.*setter)(color, BatchEditOptions{true, true});
}

void ColorStyleSection::setAutoTextColor(bool automatic)
{
    std::optional<QString> pinned;
    if (!automatic)
        pinned = firstSelectedTextColor(m_store) == QColor(Qt::black) ? QStringLiteral("#000000") : QStringLiteral("#FFFFFF");
    m_store.setTextColorHexForSelection(pinned, BatchEditOptions{true, true});
}

void ColorStyleSection::refresh()
{
    const bool selected = !m_store.selection().isEmpty();
    for (QWidget* swatchRow : {m_background->parentWidget(), m_text->parentWidget(), m_auto->parentWidget()})
        swatchRow->setVisible(selected);
    m_noBackground->setVisible(!selected);
    m_noText->setVisible(!selected);
    m_background->setCurrent(firstSelectedBackgroundColor(m_store));
    m_text->setCurrent(firstSelectedTextColor(m_store));
    m_auto->setChecked(firstSelectedUsesAutoTextColor(m_store));

    const double radius = firstSelectedCornerRadius(m_store);
    {
        const QSignalBlocker quiet(m_cornerRadius);
        m_cornerRadius->setValue(std::isfinite(radius) ? int(std::clamp(std::round(radius), 0.0, double(largestCornerRadius))) : 0);
    }
    InspectorWidgets::setText(m_cornerRadiusValue, cornerRadiusText(radius));
}
