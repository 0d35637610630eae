#include "SettingsFixture.h"

#include "app/settings/GeneralTab.h"
#include "model/settings/SettingsManager.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include <cmath>
#include <functional>
#include <limits>

using namespace std::chrono_literals;

namespace {

void choose(QComboBox* box, const QString& text)
{
    ASSERT_NE(box->findText(text), -1) << text.toStdString();
    box->setCurrentIndex(box->findText(text));
    emit box->activated(box->currentIndex());
    emit box->textActivated(text);
}

QAbstractButton* radio(QWidget* view, const QString& text)
{
    for (QRadioButton* button : view->findChildren<QRadioButton*>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

struct ControlCase {
    const char* name;
    std::function<void(SettingsView&)> change;
    QString key;
    QVariant expected;
};

void PrintTo(const ControlCase& c, std::ostream* os)
{
    *os << c.name;
}

template <typename T>
T* find(SettingsView& view, const char* name)
{
    return view.findChild<T*>(QString::fromLatin1(name));
}

void click(SettingsView& view, const char* name)
{
    find<QAbstractButton>(view, name)->click();
}

} // namespace

class GeneralControlTest : public SettingsFixture, public ::testing::WithParamInterface<ControlCase> {};

TEST_P(GeneralControlTest, WritesItsKeyTheMomentItChanges)
{
    SettingsView& window = open();
    GetParam().change(window);
    EXPECT_EQ(stored(GetParam().key), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Controls, GeneralControlTest,
    ::testing::Values(
        ControlCase{"SimpleMode", [](SettingsView& v) { click(v, "simpleMode"); }, "settings.simpleMode", true},
        ControlCase{"FontWithSpaces",
                    [](SettingsView& v) { choose(find<QComboBox>(v, "fontFamily"), "Times New Roman"); },
                    "settings.fontFamily", QStringLiteral("Times New Roman")},
        ControlCase{"HoverAtRightEnd", [](SettingsView& v) { find<QSlider>(v, "hoverMagnification")->setValue(25); },
                    "settings.hoverMagnification", 0.25},
        ControlCase{"HoverOneStep", [](SettingsView& v) { find<QSlider>(v, "hoverMagnification")->setValue(1); },
                    "settings.hoverMagnification", 0.01},
        ControlCase{"ImagePreviews", [](SettingsView& v) { click(v, "showImageButtonPreviews"); },
                    "settings.showImageButtonPreviews", false},
        ControlCase{"MutedColours", [](SettingsView& v) { click(v, "mutedButtonColors"); }, "settings.mutedButtonColors",
                    true},
        ControlCase{"QuickActionsBar", [](SettingsView& v) { click(v, "showQuickActionsBar"); },
                    "settings.showQuickActionsBar", false},
        ControlCase{"JustifyPills", [](SettingsView& v) { click(v, "justifyNavPills"); }, "settings.justifyNavPills",
                    true},
        ControlCase{"NavSizeAtLeftEnd", [](SettingsView& v) { find<QSlider>(v, "navPillScale")->setValue(0); },
                    "settings.navPillScale", 0.0},
        ControlCase{"NavSizeOneStep", [](SettingsView& v) { find<QSlider>(v, "navPillScale")->setValue(19); },
                    "settings.navPillScale", 0.95},
        ControlCase{"ImageSize",
                    [](SettingsView& v) { choose(find<QComboBox>(v, "interactivePanelImageSize"), "Small (4 across)"); },
                    "settings.interactivePanelImageSize", label(InteractiveImageSize::small)},
        ControlCase{"AspectRatio",
                    [](SettingsView& v) { choose(find<QComboBox>(v, "interactivePanelImageAspectRatio"), "16:9 Landscape"); },
                    "settings.interactivePanelImageAspectRatio", QStringLiteral("16:9 Landscape")},
        ControlCase{"InjectionSpeed", [](SettingsView& v) { radio(&v, "Typewriter")->click(); },
                    "settings.injectionSpeed", label(InjectionSpeed::typewriter)},
        ControlCase{"AutoTypingZero", [](SettingsView& v) { find<QSlider>(v, "autoTypingSpeedMS")->setValue(0); },
                    "settings.autoTypingSpeedMS", 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

class GeneralTabTest : public SettingsFixture {};

TEST_F(GeneralTabTest, SimpleModeLeavesOutSectionsAndTheBackupTabLive)
{
    open();
    EXPECT_EQ(tabTitles(), QStringList({"General", "Backup", "Other"}));
    EXPECT_EQ(shownGeneralSections(), QStringList({"Mode", "Typography", "Interaction", "Button Appearance", "Layout",
                                                   "Text Injection", "File Management", "Resources"}));

    control<QCheckBox>("simpleMode")->click();
    EXPECT_EQ(tabTitles(), QStringList({"General", "Other"}));
    EXPECT_EQ(shownGeneralSections(),
              QStringList({"Mode", "Typography", "Button Appearance", "Text Injection", "Resources"}));

    control<QCheckBox>("simpleMode")->click();
    EXPECT_EQ(tabTitles(), QStringList({"General", "Backup", "Other"}));
    EXPECT_EQ(shownGeneralSections().size(), 8);

    sandbox.settings.setSimpleMode(true);
    open();
    EXPECT_EQ(tabTitles(), QStringList({"General", "Other"}));
}

struct UnlockCase {
    const char* name;
    // Seconds between one change of the switch and the next.
    std::vector<double> gaps;
    bool unlocks;
};

void PrintTo(const UnlockCase& c, std::ostream* os)
{
    *os << c.name;
}

class ModeUnlockTest : public SettingsFixture, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(ModeUnlockTest, UnlocksOnlyWithFiveChangesInLessThanFiveSeconds)
{
    open();
    auto* mode = control<QCheckBox>("simpleMode");
    mode->click();
    for (double gap : GetParam().gaps) {
        EXPECT_FALSE(sandbox.settings.tamselModeUnlocked());
        sandbox.clock.advance(std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(gap)));
        mode->click();
    }
    EXPECT_EQ(sandbox.settings.tamselModeUnlocked(), GetParam().unlocks);
    EXPECT_EQ(stored("settings.tamselModeUnlocked").toBool(), GetParam().unlocks);
    EXPECT_EQ(mode->text(), GetParam().unlocks ? "Tamsel Mode" : "Simple Mode");
    EXPECT_EQ(control<QLabel>("tamselUnlocked")->isVisible(), GetParam().unlocks);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, ModeUnlockTest,
    ::testing::Values(UnlockCase{"FiveWithin4_9s", {1, 1, 1, 1.9}, true},
                      UnlockCase{"FirstExactlyFiveSecondsOld", {1.25, 1.25, 1.25, 1.25}, false},
                      UnlockCase{"FourChanges", {0.1, 0.1, 0.1}, false},
                      UnlockCase{"SixthWhenFirstDroppedOut", {2, 1, 1, 1, 0.5}, true},
                      UnlockCase{"FourQuickPauseFourQuick", {0.1, 0.1, 0.1, 6, 0.1, 0.1, 0.1}, false},
                      UnlockCase{"ThenAFifthQuick", {0.1, 0.1, 0.1, 6, 0.1, 0.1, 0.1, 0.1}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GeneralTabTest, UnlockCaptionShowsFourSecondsAndNeverAgain)
{
    open();
    auto* mode = control<QCheckBox>("simpleMode");
    auto* caption = control<QLabel>("tamselUnlocked");
    for (int i = 0; i < 5; ++i)
        mode->click();
    EXPECT_TRUE(sandbox.settings.simpleMode());
    EXPECT_TRUE(caption->isVisible());
    sandbox.clock.advance(3900ms);
    EXPECT_TRUE(caption->isVisible());
    sandbox.clock.advance(100ms);
    EXPECT_FALSE(caption->isVisible());

    for (int i = 0; i < 5; ++i)
        mode->click();
    EXPECT_FALSE(caption->isVisible());
    EXPECT_EQ(sandbox.clock.pendingCount(), 0);

    SettingsManager restarted(sandbox.reporting.defaults);
    EXPECT_TRUE(restarted.tamselModeUnlocked());
    EXPECT_EQ(restarted.simpleModeTitle(), "Tamsel Mode");
}

TEST_F(GeneralTabTest, ChangesOfSimpleModeElsewhereShowAndCountTowardsTheUnlock)
{
    open();
    auto* mode = control<QCheckBox>("simpleMode");
    for (bool on : {true, true, false, true}) {
        sandbox.settings.setSimpleMode(on);
        EXPECT_EQ(mode->isChecked(), on);
    }
    EXPECT_FALSE(sandbox.settings.tamselModeUnlocked()) << "assigning the same value is no change";
    mode->click();
    EXPECT_FALSE(sandbox.settings.tamselModeUnlocked());
    sandbox.settings.setSimpleMode(true);
    EXPECT_TRUE(sandbox.settings.tamselModeUnlocked());
    EXPECT_EQ(mode->text(), "Tamsel Mode");
}

TEST_F(GeneralTabTest, ValueTextsFollowTheSlidersAndClampStrangeStoredValues)
{
    EXPECT_EQ(GeneralTab::typingDelayText(7.9), "7ms");
    EXPECT_EQ(GeneralTab::typingDelayText(0), "0ms");
    EXPECT_EQ(GeneralTab::magnificationText(0.12), "12%");

    open();
    control<QSlider>("hoverMagnification")->setValue(25);
    EXPECT_EQ(control<QLabel>("hoverMagnificationValue")->text(), "25%");
    control<QSlider>("autoTypingSpeedMS")->setValue(20);
    EXPECT_EQ(control<QLabel>("autoTypingSpeedValue")->text(), "20ms");
    control<QSlider>("autoTypingSpeedMS")->setValue(0);
    EXPECT_EQ(control<QLabel>("autoTypingSpeedValue")->text(), "0ms");
    EXPECT_EQ(SettingsManager(sandbox.reporting.defaults).autoTypingSpeedMS(), 10);

    const struct {
        double stored;
        int slider;
        const char* shown;
    } hovers[] = {{std::numeric_limits<double>::quiet_NaN(), 0, "0%"}, {10, 25, "25%"}, {-1, 0, "0%"}};
    for (const auto& hover : hovers) {
        sandbox.settings.setHoverMagnification(hover.stored);
        open();
        EXPECT_EQ(control<QSlider>("hoverMagnification")->value(), hover.slider) << hover.shown;
        EXPECT_EQ(control<QLabel>("hoverMagnificationValue")->text(), hover.shown);
        EXPECT_EQ(std::isnan(hover.stored), std::isnan(sandbox.settings.hoverMagnification()))
            << "opening the window writes nothing";
    }
}

TEST_F(GeneralTabTest, AutoSpeedBlockOnlyForAutoAndItsDelayIsKept)
{
    sandbox.settings.setAutoTypingSpeedMS(7);
    open();
    auto* block = control<QWidget>("autoSpeedBlock");
    EXPECT_TRUE(block->isVisible());
    radio(view.get(), "Instant")->click();
    EXPECT_FALSE(block->isVisible());
    EXPECT_EQ(sandbox.settings.autoTypingSpeedMS(), 7);
    radio(view.get(), "Auto")->click();
    EXPECT_TRUE(block->isVisible());
    EXPECT_EQ(control<QSlider>("autoTypingSpeedMS")->value(), 7);
}

TEST_F(GeneralTabTest, SaveLocationIsChosenShownResetAndOpened)
{
    const QString folder = sandbox.home.filePath("Clinic/" + QString(200, 'x'));
    chosenFolders = {std::nullopt, QString(), folder};
    open();
    auto* row = control<QWidget>("saveLocation");
    auto* defaultText = row->findChild<QLabel*>("defaultLocation");
    EXPECT_EQ(defaultText->text().toStdString(), "Using default: ~/.local/share/Vantrel");
    auto* choose = control<QPushButton>("chooseSaveLocation");
    choose->click();
    choose->click();
    EXPECT_FALSE(stored("settings.customSaveLocation").isValid()) << "a cancelled or empty choice changes nothing";
    EXPECT_TRUE(defaultText->isVisible());

    choose->click();
    EXPECT_EQ(stored("settings.customSaveLocation"), folder);
    EXPECT_FALSE(defaultText->isVisible());
    auto* path = row->findChild<QLabel*>("customLocation");
    EXPECT_TRUE(path->isVisible());
    EXPECT_TRUE(path->text().contains(QChar(0x2026))) << "a long path is shortened in the middle";
    EXPECT_FALSE(path->wordWrap());

    control<QPushButton>("openSaveLocation")->click();
    row->findChild<QAbstractButton*>("resetLocation")->click();
    EXPECT_FALSE(stored("settings.customSaveLocation").isValid());
    EXPECT_TRUE(defaultText->isVisible());
    control<QPushButton>("openSaveLocation")->click();
    ASSERT_EQ(workspace.openedUrls().size(), 2);
    EXPECT_EQ(workspace.openedUrls()[0], QUrl::fromLocalFile(folder));
    EXPECT_EQ(workspace.openedUrls()[1].toLocalFile().toStdString(), (sandbox.home.dataHome() + "/Vantrel").toStdString());
}

TEST_F(GeneralTabTest, PanelLibraryOpensTheWebsitePageOrNothing)
{
    const struct {
        QString site;
        QString opened;
    } cases[] = {{"https://example.org", "https://example.org/panel-library"},
                 {"https://example.org/vantrel/", "https://example.org/vantrel/panel-library"},
                 {"", ""},
                 {"not a web address", ""}};
    for (const auto& c : cases) {
        websiteAddress = c.site;
        open();
        const qsizetype before = workspace.openedUrls().size();
        control<QPushButton>("panelLibrary")->click();
        if (c.opened.isEmpty()) {
            EXPECT_EQ(workspace.openedUrls().size(), before) << c.site.toStdString();
        } else {
            ASSERT_EQ(workspace.openedUrls().size(), before + 1);
            EXPECT_EQ(workspace.openedUrls().last(), QUrl(c.opened));
        }
    }
}
