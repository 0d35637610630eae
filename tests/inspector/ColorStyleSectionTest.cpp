/*
 * Checks that the Color & Style section shows the selected buttons' style and writes changes back
 * to all of them. Colours arrive through the shared colour panel: a click ties a swatch to it,
 * then a reported colour travels through the swatch into the store. Tests compare three views of
 * one edit, namely the working buttons, the widgets and the undo stack. A button without a text
 * colour or radius of its own holds no value, which the tests tell apart from a set one.
 */
#include "InspectorFixture.h"

#include "inspector/ColorStyleSection.h"
#include "inspector/EditorHexSwatchPicker.h"
#include "inspector/InspectorSectionBox.h"
#include "model/widgets/InspectorColorPanelBridge.h"

#include <QCheckBox>
#include <QLabel>
#include <QSlider>
#include <QTest>

#include <limits>

namespace {

// Builds a button with the given background, or with none when hex is empty. The colour is
// assigned directly to the field, so the cached colours are refreshed afterwards.
PanelButton coloured(double x, const std::optional<QString>& hex)
{
    PanelButton button = makeButton(x, 0);
    button.colorHex = hex;
    button.updateCachedColors();
    return button;
}

class ColorStyleSectionTest : public InspectorFixture {
protected:
    void SetUp() override
    {
        // The three backgrounds cover a mid blue, a near black and a button with no colour set.
        open({panelWith({coloured(0, "#3B82F6"), coloured(100, "#1E1E1E"), coloured(200, std::nullopt)})});
        startEditing();
    }
    // The colour panel is shared across tests, so it is closed before the next one starts.
    void TearDown() override { InspectorColorPanelBridge::shared().close(); }

    InspectorSectionBox* box() const { return inspector->section("Color & Style"); }
    ColorStyleSection* section() const { return box()->findChild<ColorStyleSection*>(); }
    // Rows are told apart by their place among the box's children: 0 is the background and 1 the
    // text. A swatch added before them would shift both.
    EditorHexSwatchPicker* swatch(int row) const { return box()->findChildren<EditorHexSwatchPicker*>().at(row); }
    EditorHexSwatchPicker* background() const { return swatch(0); }
    EditorHexSwatchPicker* text() const { return swatch(1); }
    QCheckBox* autoSwitch() const { return box()->findChild<QCheckBox*>(); }
    QSlider* cornerSlider() const { return box()->findChildren<QSlider*>().last(); }
    // Picks a colour for the swatch in the shared colour panel.
    void pick(EditorHexSwatchPicker* in, const QColor& color)
    {
        // The click has to come first, since it makes this swatch the one that receives the
        // panel's next colour.
        QTest::mouseClick(in, Qt::LeftButton);
        InspectorColorPanelBridge::shared().colorChanged(color);
    }
    qsizetype noSelectionLabels() const
    {
        qsizetype shown = 0;
        // Adds one for each label that would show with the box and has exactly this text; the
        // condition counts as 0 or 1.
        for (const QLabel* label : box()->findChildren<QLabel*>())
            shown += label->isVisibleTo(box()) && label->text() == "No selection";
        return shown;
    }
};

} // namespace

TEST_F(ColorStyleSectionTest, APickedBackgroundIsStoredAsSixDigitsWithOneUndoStepAndShownOnThePanelAtOnce)
{
    store.setSelection({idAt(0)});
    EXPECT_EQ(background()->working(), QColor(0x3B, 0x82, 0xF6));
    const qsizetype undoBefore = store.undoStack().size();
    // The colour is half transparent, but the stored text has no digits for alpha, so #FF0000 is
    // expected.
    pick(background(), QColor(255, 0, 0, 128));
    EXPECT_EQ(store.workingButtons().at(0).colorHex, "#FF0000");
    EXPECT_EQ(store.undoStack().size(), undoBefore + 1);
    EXPECT_EQ(store.selectedPanel()->buttons.at(0).colorHex, "#FF0000") << "the panel shows it before the commit";
}

// A stored background and the colour its swatch should show. Unset gives the default background,
// while text that can't be read as a colour gives a fixed grey instead. In "#FF000080" the last
// two digits are alpha, 0x80 or 128, and are kept for showing.
struct BackgroundCase {
    const char* name;
    std::optional<QString> hex;
    QColor shown;
};

class BackgroundShownTest : public ColorStyleSectionTest, public ::testing::WithParamInterface<BackgroundCase> {};

TEST_P(BackgroundShownTest, TheBackgroundSwatchReadsTheColourStrictly)
{
    QList<PanelButton> buttons = store.workingButtons();
    buttons[0].colorHex = GetParam().hex;
    store.setWorkingButtons(buttons);
    store.setSelection({idAt(0)});
    EXPECT_EQ(background()->working(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Colours, BackgroundShownTest,
                         ::testing::Values(BackgroundCase{"Unset", std::nullopt, PanelButton::defaultBackgroundColor()},
                                           BackgroundCase{"Unreadable", "blue", QColor(142, 142, 147)},
                                           BackgroundCase{"WithAlpha", "#FF000080", QColor(255, 0, 0, 128)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColorStyleSectionTest, AutoOffPinsTheShownBlackOrWhiteOnEverySelectedButtonAndAutoOnRemovesIt)
{
    // One dark background and one unset: both call for white text, and neither has a text colour
    // stored, so the switch starts on.
    store.setSelection({idAt(1), idAt(2)});
    ASSERT_TRUE(autoSwitch()->isChecked());
    autoSwitch()->click();
    EXPECT_EQ(store.workingButtons().at(1).textColorHex(), "#FFFFFF");
    EXPECT_EQ(store.workingButtons().at(2).textColorHex(), "#FFFFFF");
    EXPECT_FALSE(autoSwitch()->isChecked());

    // Switching back must remove the stored colour altogether, because a value left behind would
    // keep the text pinned.
    autoSwitch()->click();
    EXPECT_FALSE(store.workingButtons().at(1).textColorHex().has_value());
    EXPECT_FALSE(store.workingButtons().at(2).textColorHex().has_value());
    EXPECT_TRUE(autoSwitch()->isChecked());
}

TEST_F(ColorStyleSectionTest, OnALightBackgroundAutoOffPinsBlackAndAPickedTextColourTurnsAutoOff)
{
    QList<PanelButton> buttons = store.workingButtons();
    buttons[0] = coloured(0, "#FFFFFF");
    store.setWorkingButtons(buttons);
    store.setSelection({idAt(0)});
    // White calls for black text, the opposite result to the dark buttons. Automatic colour goes
    // back on before the pick, so that the pick itself has to turn it off.
    section()->setAutoTextColor(false);
    EXPECT_EQ(store.workingButtons().at(0).textColorHex(), "#000000");

    section()->setAutoTextColor(true);
    pick(text(), QColor(0, 128, 0));
    EXPECT_EQ(store.workingButtons().at(0).textColorHex(), "#008000");
    EXPECT_FALSE(autoSwitch()->isChecked());
}

TEST_F(ColorStyleSectionTest, TheSwatchesFollowTheSelectionAndAnUndo)
{
    store.setSelection({idAt(0)});
    pick(background(), Qt::red);
    store.setSelection({idAt(1)});
    EXPECT_EQ(background()->working(), QColor(0x1E, 0x1E, 0x1E));
    store.setSelection({idAt(0)});
    EXPECT_EQ(background()->working(), QColor(Qt::red));
    // The selection has changed twice since the pick, yet one undo takes back the colour:
    // selecting is not a step. The swatch must follow although the selected button stays the same.
    store.undoEdit();
    EXPECT_EQ(background()->working(), QColor(0x3B, 0x82, 0xF6));
}

TEST_F(ColorStyleSectionTest, WithNothingSelectedBothColourRowsSayNoSelectionAndTheRadiusIsSix)
{
    EXPECT_EQ(noSelectionLabels(), 2);
    EXPECT_FALSE(background()->isVisibleTo(box()));
    EXPECT_FALSE(autoSwitch()->isVisibleTo(box()));
    // With no button to read from, the slider rests on its default.
    EXPECT_EQ(cornerSlider()->value(), 6);
    store.setSelection({idAt(0)});
    EXPECT_EQ(noSelectionLabels(), 0);
    EXPECT_TRUE(background()->isVisibleTo(box()));
}

TEST_F(ColorStyleSectionTest, EveryRadiusTheSliderPassesIsOneUndoStepForAllSelectedButtons)
{
    store.setSelection({idAt(0), idAt(2)});
    const qsizetype undoBefore = store.undoStack().size();
    // A slider reports a value only when it changes. It starts at 6, so 7, 8, 9 and 10 are four
    // changes and four steps, each covering both selected buttons.
    for (int radius = 7; radius <= 10; ++radius)
        cornerSlider()->setValue(radius);
    EXPECT_EQ(store.undoStack().size(), undoBefore + 4);
    EXPECT_EQ(store.workingButtons().at(0).cornerRadius(), 10);
    EXPECT_EQ(store.workingButtons().at(2).cornerRadius(), 10);
    // The button outside the selection must not even receive a default radius.
    EXPECT_FALSE(store.workingButtons().at(1).cornerRadius().has_value());
}

TEST_F(ColorStyleSectionTest, DraggingInTheColourPanelKeepsTheUndoStackAtItsLimit)
{
    store.setSelection({idAt(0), idAt(1)});
    // Clicked once and not through pick, so that all the colours below belong to one continuous
    // drag.
    QTest::mouseClick(background(), Qt::LeftButton);
    // Each hue differs from the one before, so every step is a real change. Hues wrap at 360,
    // which makes the last one 599 - 360 = 239.
    for (int step = 0; step < 600; ++step)
        InspectorColorPanelBridge::shared().colorChanged(QColor::fromHsv(step % 360, 200, 200));
    EXPECT_EQ(store.undoStack().size(), PanelsStore::undoLimit);
    const QString last = EditorHexSwatchPicker::hexText(QColor::fromHsv(599 % 360, 200, 200));
    EXPECT_EQ(store.workingButtons().at(0).colorHex, last);
    EXPECT_EQ(store.workingButtons().at(1).colorHex, last);
}

struct RadiusCase {
    double radius;
    QString shown;
};

// Needs no inspector or store, because the text comes from a static function.
class CornerRadiusTextTest : public ::testing::TestWithParam<RadiusCase> {};

TEST_P(CornerRadiusTextTest, TheRadiusIsShownAsItsWholePoints)
{
    EXPECT_EQ(ColorStyleSection::cornerRadiusText(GetParam().radius), GetParam().shown);
}

// Fractions are cut toward zero, not rounded: 16.99 gives 16, and -0.5 gives 0 without a minus
// sign. Values that don't fit a whole number, such as NaN or 1e300, are written as floating-point
// text.
INSTANTIATE_TEST_SUITE_P(Radii, CornerRadiusTextTest,
                         ::testing::Values(RadiusCase{3.7, "3"}, RadiusCase{6, "6"}, RadiusCase{-0.5, "0"},
                                           RadiusCase{16.99, "16"},
                                           RadiusCase{std::numeric_limits<double>::quiet_NaN(), "nan"},
                                           RadiusCase{1e300, "1e+300"}));

TEST_F(ColorStyleSectionTest, AStoredRadiusBesideTheSliderIsTruncated)
{
    QList<PanelButton> buttons = store.workingButtons();
    // The slider holds whole numbers and can't represent 3.7, so the label must take its text from
    // the stored radius.
    buttons[0].setCornerRadius(3.7);
    store.setWorkingButtons(buttons);
    store.setSelection({idAt(0)});
    const QList<QLabel*> labels = box()->findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](const QLabel* label) { return label->text() == "3"; }));
    // Moving the slider to match the selection must not be taken for an edit, or merely selecting
    // a button would add a step.
    EXPECT_EQ(store.undoStack().size(), 0) << "showing a radius sets none";
}
