/*
 * Builds the tab section by section, each control starting from its setting and writing changes
 * back at once. Sliders work in whole steps and are converted to the setting's fraction on the way
 * in and out; pickers carry the enumeration's number as item data. Simple mode runs through the
 * whole tab: its switch feeds the unlock counter, and followSimpleMode() hides the sections that
 * mode does without. Those sections must therefore exist before it is first called.
 */
#include "app/settings/GeneralTab.h"

#include "app/settings/ModeUnlock.h"
#include "app/settings/SettingsForm.h"
#include "model/settings/SettingsManager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

namespace {

// A slider over whole steps of a setting's range; a stored value outside it stands at the
// nearest end, and a value that is no number at the start.
QSlider* stepSlider(const char* name, int steps, double value, double step)
{
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setObjectName(QString::fromLatin1(name));
    slider->setRange(0, steps);
    slider->setSingleStep(1);
    // Qt's default page step is ten, which would cross half of a slider of 20 steps at one click
    // in its groove.
    slider->setPageStep(1);
    // Rounding matters because the division can land just under a whole step: 0.35 / 0.05 has to
    // give 7, not 6. Clamping before the conversion keeps a huge stored number from overflowing
    // the int: a scale of 3 gives 60 and stands at 20.
    slider->setValue(std::isfinite(value) ? int(std::lround(std::clamp(value / step, 0.0, double(steps)))) : 0);
    return slider;
}

QComboBox* picker(const char* name)
{
    auto* box = new QComboBox;
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

} // namespace

GeneralTab::GeneralTab(const SettingsServices& services, QWidget* parent) : QWidget(parent), m_services(services)
{
    QVBoxLayout* layout = SettingsForm::page(this);
    addModeSection(layout);
    addTypographySection(layout);
    addInteractionSection(layout);
    addAppearanceSection(layout);
    addLayoutSection(layout);
    addTextInjectionSection(layout);
    addFileManagementSection(layout);
    addResourcesSection(layout);
    // Takes up the spare height, so the sections stay at the top when some are hidden.
    layout->addStretch();

    connect(&m_services.settings, &SettingsManager::simpleModeChanged, this, &GeneralTab::followSimpleMode);
    // Applies the current mode, as the signal reports only later changes. It dereferences group
    // boxes kept by the builders above, so it cannot move ahead of them.
    followSimpleMode();
}

QString GeneralTab::typingDelayText(double milliseconds)
{
    // The fraction is cut off, not rounded: 250.9 reads "250ms". NaN and infinities read "0ms".
    const double whole = std::isfinite(milliseconds) ? std::trunc(milliseconds) : 0;
    // Converting a double beyond the range of long long is undefined, so the value is held to
    // limits well inside it first.
    return QString::asprintf("%lldms", static_cast<long long>(std::clamp(whole, -1e15, 1e15)));
}

QString GeneralTab::magnificationText(double magnification)
{
    // Held to the range the slider offers: 0.13 reads "13%", 0.4 reads "25%", and a negative or
    // non-finite value reads "0%".
    const double shown = std::isfinite(magnification) ? std::clamp(magnification, 0.0, 0.25) : 0.0;
    return QString::asprintf("%.0f%%", shown * 100);
}

void GeneralTab::addModeSection(QVBoxLayout* layout)
{
    SettingsManager& settings = m_services.settings;
    QVBoxLayout* body = nullptr;
    SettingsForm::section(layout, QStringLiteral("Mode"), body);
    // The mode last shown is remembered apart from the check box, because after a click the box
    // already has the new state and could not tell a real change from a repeated signal.
    m_shownSimpleMode = settings.simpleMode();
    QCheckBox* mode = SettingsForm::toggle("simpleMode", settings.simpleModeTitle(), m_shownSimpleMode);
    body->addWidget(mode);
    QLabel* unlocked = SettingsForm::caption(QStringLiteral("🤓 Tamsel Mode unlocked"));
    unlocked->setObjectName(QStringLiteral("tamselUnlocked"));
    unlocked->setForegroundRole(QPalette::Highlight);
    QFont font = unlocked->font();
    font.setBold(true);
    unlocked->setFont(font);
    // Stays hidden until the unlock object reports that the message is to be shown.
    unlocked->hide();
    body->addWidget(unlocked);
    body->addWidget(SettingsForm::caption(
        QStringLiteral("Hides editing and advanced options so only your panels remain. Turn off to show all features.")));

    m_unlock = new ModeUnlock(settings, m_services.clock, this);
    // A click only sets the setting. The counting happens when the setting's own signal comes back
    // below, so a click and a change from a menu take the same path and count once each.
    connect(mode, &QCheckBox::toggled, &settings, &SettingsManager::setSimpleMode);
    // A change made elsewhere (the menus, the panel) shows here and counts towards the unlock
    // too; an assignment of the same value is no change.
    connect(&settings, &SettingsManager::simpleModeChanged, mode, [this, mode, &settings] {
        if (settings.simpleMode() == m_shownSimpleMode)
            return;
        m_shownSimpleMode = settings.simpleMode();
        // Keeps setChecked() from emitting toggled, which would write the value to the settings
        // again. After a click on the box itself the call changes nothing, as the state is already
        // right.
        const QSignalBlocker quiet(mode);
        mode->setChecked(m_shownSimpleMode);
        // Reached once per real change, after the remembered mode and the box are up to date.
        m_unlock->handleModeToggle();
    });
    connect(m_unlock, &ModeUnlock::showingUnlockedChanged, unlocked, &QWidget::setVisible);
    // The title is asked for again because it is the settings that decide how the mode is called
    // once the unlock state changes.
    connect(&settings, &SettingsManager::tamselModeUnlockedChanged, mode,
            [mode, &settings] { mode->setText(settings.simpleModeTitle()); });
}

void GeneralTab::addTypographySection(QVBoxLayout* layout)
{
    SettingsManager& settings = m_services.settings;
    QVBoxLayout* body = nullptr;
    SettingsForm::section(layout, QStringLiteral("Typography"), body);
    QComboBox* fonts = picker("fontFamily");
    fonts->addItems(SettingsManager::offeredFontFamilies());
    // A stored family that is not offered gives index -1: the picker then shows no selection and
    // the setting stays as it is.
    fonts->setCurrentIndex(fonts->findText(settings.fontFamily()));
    // textActivated is emitted only for a choice by the user, so selecting the current family in
    // code is not written back.
    connect(fonts, &QComboBox::textActivated, &settings, &SettingsManager::setFontFamily);
    body->addWidget(SettingsForm::row(SettingsForm::plain(QStringLiteral("Font Family:")), fonts));
    body->addWidget(SettingsForm::caption(QStringLiteral("Changes the font used for all button labels")));
}

void GeneralTab::addInteractionSection(QVBoxLayout* layout)
{
    SettingsManager& settings = m_services.settings;
    QVBoxLayout* body = nullptr;
    // Kept in a member so that followSimpleMode() can hide the whole section.
    m_interaction = SettingsForm::section(layout, QStringLiteral("Interaction"), body);
    QLabel* value = SettingsForm::valueText();
    value->setObjectName(QStringLiteral("hoverMagnificationValue"));
    value->setText(magnificationText(settings.hoverMagnification()));
    body->addWidget(SettingsForm::row(SettingsForm::plain(QStringLiteral("Hover Magnification:")), value));
    // 25 steps of 0.01 span 0 to 0.25, the same maximum magnificationText() shows. Changing one of
    // them means changing the other, and the divisor below.
    QSlider* slider = stepSlider("hoverMagnification", 25, settings.hoverMagnification(), 0.01);
    connect(slider, &QSlider::valueChanged, &settings, [&settings](int step) { settings.setHoverMagnification(step / 100.0); });
    // The text is taken from the setting and not from the slider, so it shows the value as stored,
    // including one set elsewhere.
    connect(&settings, &SettingsManager::hoverMagnificationChanged, value,
            [value, &settings] { value->setText(magnificationText(settings.hoverMagnification())); });
    body->addWidget(slider);
    body->addWidget(SettingsForm::endLabels(QStringLiteral("None"), QStringLiteral("Maximum"), 8));
    body->addWidget(SettingsForm::caption(QStringLiteral("Enlarges buttons when you hover over them")));
}

void GeneralTab::addAppearanceSection(QVBoxLayout* layout)
{
    SettingsManager& settings = m_services.settings;
    QVBoxLayout* body = nullptr;
    SettingsForm::section(layout, QStringLiteral("Button Appearance"), body);
    QCheckBox* previews =
        SettingsForm::toggle("showImageButtonPreviews", QStringLiteral("Show image previews on buttons"), settings.showImageButtonPreviews());
    connect(previews, &QCheckBox::toggled, &settings, &SettingsManager::setShowImageButtonPreviews);
    body->addWidget(previews);
    body->addWidget(SettingsForm::caption(QStringLiteral(
        "When enabled, buttons with an assigned image will display the image instead of their text label")));
    body->addWidget(SettingsForm::divider());
    QCheckBox* muted = SettingsForm::toggle("mutedButtonColors", QStringLiteral("Muted button colours"), settings.mutedButtonColors());
    connect(muted, &QCheckBox::toggled, &settings, &SettingsManager::setMutedButtonColors);
    body->addWidget(muted);
    body->addWidget(
        SettingsForm::caption(QStringLiteral("Reduces colour saturation across all buttons for a softer appearance")));
}

void GeneralTab::addLayoutSection(QVBoxLayout* layout)
{
    SettingsManager& settings = m_services.settings;
    QVBoxLayout* body = nullptr;
    m_layout = SettingsForm::section(layout, QStringLiteral("Layout"), body);
    QCheckBox* quickActions =
        SettingsForm::toggle("showQuickActionsBar", QStringLiteral("Show Quick Actions bar"), settings.showQuickActionsBar());
    connect(quickActions, &QCheckBox::toggled, &settings, &SettingsManager::setShowQuickActionsBar);
    body->addWidget(quickActions);
    body->addWidget(SettingsForm::caption(
        QStringLiteral("The Quick Actions bar provides shortcuts that stay visible across all panels")));
    body->addWidget(SettingsForm::divider());
    addNavigationSizeBlock(body);
    body->addWidget(SettingsForm::divider());
    QCheckBox* justify = SettingsForm::toggle("justifyNavPills", QStringLiteral("Justify navigation buttons"), settings.justifyNavPills());
    connect(justify, &QCheckBox::toggled, &settings, &SettingsManager::setJustifyNavPills);
    body->addWidget(justify);
    body->addWidget(
        SettingsForm::caption(QStringLiteral("Spaces buttons evenly across the full width instead of aligning left")));
    body->addWidget(SettingsForm::divider());
    addInteractiveImageBlock(body);
}

void GeneralTab::addNavigationSizeBlock(QVBoxLayout* body)
{
    SettingsManager& settings = m_services.settings;
    body->addWidget(SettingsForm::plain(QStringLiteral("Navigation Button Size:")));
    // 20 steps of 0.05 span 0 to 1. PillMetrics accepts scales up to 4, so a larger one, such as
    // 2, stands at the right end and is replaced only when the slider is moved.
    QSlider* slider = stepSlider("navPillScale", 20, settings.navPillScale(), 0.05);
    // Dividing gives the double nearest the decimal value: step 3 becomes 0.15, while 3 * 0.05
    // comes out slightly above it.
    connect(slider, &QSlider::valueChanged, &settings, [&settings](int step) { settings.setNavPillScale(step / 20.0); });
    body->addWidget(slider);
    body->addWidget(SettingsForm::endLabels(QStringLiteral("Small"), QStringLiteral("Large"), 10));
    body->addWidget(SettingsForm::caption(QStringLiteral("Adjusts the size of panel navigation buttons and their text")));
}

void GeneralTab::addInteractiveImageBlock(QVBoxLayout* body)
{
    SettingsManager& settings = m_services.settings;
    QComboBox* sizes = picker("interactivePanelImageSize");
    // Matched to the sizes by position, so the order must be that of allInteractiveImageSizes(). A
    // size beyond these four would get an empty text, as value() does not fail on a missing index.
    const QStringList sizeTexts{QStringLiteral("Extra Large (1 across)"), QStringLiteral("Large (2 across)"),
                                QStringLiteral("Medium (3 across)"), QStringLiteral("Small (4 across)")};
    const QList<InteractiveImageSize> allSizes = allInteractiveImageSizes();
    for (int i = 0; i < allSizes.size(); ++i)
        sizes->addItem(sizeTexts.value(i), int(allSizes[i]));
    // Found by the number stored with the item and not by position, so the enumeration's values
    // need not run from 0. An unknown size selects nothing.
    sizes->setCurrentIndex(sizes->findData(int(settings.interactivePanelImageSize())));
    connect(sizes, &QComboBox::activated, &settings, [sizes, &settings] {
        // Read when the user has chosen, by which time the box already holds the new item. The
        // number goes back to the enumeration it was made from above.
        settings.setInteractivePanelImageSize(InteractiveImageSize(sizes->currentData().toInt()));
    });
    body->addWidget(SettingsForm::row(SettingsForm::plain(QStringLiteral("Interactive Panel Image Size:")), sizes));

    QComboBox* ratios = picker("interactivePanelImageAspectRatio");
    // Here the texts come from label(), so a new ratio in the list appears without a change to
    // this loop.
    for (ImageAspectRatio ratio : allImageAspectRatios())
        ratios->addItem(label(ratio), int(ratio));
    ratios->setCurrentIndex(ratios->findData(int(settings.interactivePanelImageAspectRatio())));
    connect(ratios, &QComboBox::activated, &settings, [ratios, &settings] {
        settings.setInteractivePanelImageAspectRatio(ImageAspectRatio(ratios->currentData().toInt()));
    });
    body->addWidget(SettingsForm::row(SettingsForm::plain(QStringLiteral("Image Aspect Ratio:")), ratios));
    body->addWidget(SettingsForm::caption(QStringLiteral("Controls the size and shape of images in interactive panels")));
}

void GeneralTab::followSimpleMode()
{
    const bool simple = m_services.settings.simpleMode();
    // Hiding leaves the controls and their connections in place, so the sections come back with
    // their state when simple mode is turned off.
    m_interaction->setHidden(simple);
    m_layout->setHidden(simple);
    m_fileManagement->setHidden(simple);
}
