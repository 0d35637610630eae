#include "InspectorFixture.h"

#include "inspector/FontSizeInspectorSection.h"
#include "inspector/InspectorSectionBox.h"
#include "model/widgets/UnusedTextMark.h"

#include "WheelTurn.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QSlider>
#include <QTest>

namespace {

PanelButton sized(double x, std::optional<double> fontSize)
{
    PanelButton button = makeButton(x, 0);
    button.setFontSize(fontSize);
    return button;
}

class FontSizeSectionTest : public InspectorFixture {
protected:
    void SetUp() override
    {
        open({panelWith({sized(0, std::nullopt), sized(100, 10), sized(200, 71.5)})});
        startEditing();
    }

    FontSizeInspectorSection* section() const { return inspector->findChild<FontSizeInspectorSection*>(); }
    QLineEdit* field() const { return section()->findChild<QLineEdit*>(); }
    QSlider* slider() const { return section()->findChild<QSlider*>(); }
    double sliderSize() const { return slider()->value() / 100.0; }
    QPushButton* stepButton(const QString& name) const
    {
        for (QPushButton* button : section()->findChildren<QPushButton*>()) {
            if (button->accessibleName() == name)
                return button;
        }
        return nullptr;
    }
    void setSizes(const QList<std::optional<double>>& sizes)
    {
        QList<PanelButton> buttons = store.workingButtons();
        for (qsizetype index = 0; index < sizes.size(); ++index)
            buttons[index].setFontSize(sizes[index]);
        store.setWorkingButtons(buttons);
    }
    void type(const QString& text)
    {
        field()->selectAll();
        QTest::keyClicks(field(), text);
    }
    std::optional<double> sizeAt(qsizetype index) const { return store.workingButtons().at(index).fontSize(); }
};

} // namespace

struct TypedCase {
    const char* name;
    QString typed;
    std::optional<double> stored;
    QString shown;
};

class TypedSizeTest : public FontSizeSectionTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedSizeTest, ReturnStoresWhatConvertsClampedAndTheFieldShowsTheStoredSize)
{
    store.setSelection({idAt(1)});
    type(GetParam().typed);
    // Text that Return would not store is marked as soon as it is typed.
    EXPECT_EQ(UnusedTextMark::isSet(field()), !GetParam().stored && !GetParam().typed.isEmpty());
    QTest::keyClick(field(), Qt::Key_Return);
    EXPECT_FALSE(UnusedTextMark::isSet(field()));
    EXPECT_EQ(sizeAt(1), GetParam().stored.value_or(10));
    EXPECT_EQ(field()->text(), GetParam().shown);
    EXPECT_EQ(store.hasPendingCommit(), GetParam().stored.has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Typed, TypedSizeTest,
    ::testing::Values(TypedCase{"Spaced", " 20 ", 20, "20"}, TypedCase{"Fraction", "12.5", 12.5, "13"},
                      TypedCase{"Large", "100", 72, "72"}, TypedCase{"Small", "3", 8, "8"},
                      TypedCase{"NotANumber", "nan", std::nullopt, "10"},
                      TypedCase{"Infinity", "inf", std::nullopt, "10"}, TypedCase{"Overflow", "1e999", std::nullopt, "10"},
                      TypedCase{"Unit", "20pt", std::nullopt, "10"}, TypedCase{"Comma", "1,5", std::nullopt, "10"},
                      TypedCase{"Empty", "", std::nullopt, "10"}),
    [](const auto& info) { return std::string(info.param.name); });

struct CommonCase {
    const char* name;
    QList<std::optional<double>> sizes;
    QString shown;
    double slider;
};

class CommonSizeTest : public FontSizeSectionTest, public ::testing::WithParamInterface<CommonCase> {};

TEST_P(CommonSizeTest, SizesWithinATenThousandthAreCommonOthersMixed)
{
    store.setSelection({idAt(0), idAt(1)});
    setSizes(GetParam().sizes);
    EXPECT_EQ(field()->text(), GetParam().shown);
    EXPECT_EQ(sliderSize(), GetParam().slider);
}

INSTANTIATE_TEST_SUITE_P(Common, CommonSizeTest,
                         ::testing::Values(CommonCase{"Close", {12, 12.00005}, "12", 12},
                                           CommonCase{"Apart", {12, 12.001}, "Mixed", 14},
                                           CommonCase{"Different", {12, 13}, "Mixed", 14},
                                           CommonCase{"UnsetIsFourteen", {std::nullopt, 14}, "14", 14}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FontSizeSectionTest, WithNothingSelectedTheSliderAndFieldAreOffAndTheStepsChangeNothing)
{
    EXPECT_FALSE(slider()->isEnabled());
    EXPECT_FALSE(field()->isEnabled());
    EXPECT_EQ(sliderSize(), 14);
    EXPECT_EQ(field()->text(), "Mixed");
    EXPECT_TRUE(stepButton("Larger")->isEnabled());
    QTest::mouseClick(stepButton("Larger"), Qt::LeftButton);
    EXPECT_FALSE(store.hasPendingCommit());
}

TEST_F(FontSizeSectionTest, StepsStartFromEachButtonsOwnSizeAndStopAtTheLimits)
{
    store.setSelection({idAt(0), idAt(1)});
    QTest::mouseClick(stepButton("Larger"), Qt::LeftButton);
    EXPECT_EQ(sizeAt(0), 15);
    EXPECT_EQ(sizeAt(1), 11);
    EXPECT_EQ(field()->text(), "Mixed");
    EXPECT_EQ(stepButton("Smaller")->toolTip(), QStringLiteral("Decrease font size (A\u2212)"));

    store.setSelection({idAt(2)});
    QTest::mouseClick(stepButton("Larger"), Qt::LeftButton);
    EXPECT_EQ(sizeAt(2), 72);
    settle();
    QTest::mouseClick(stepButton("Larger"), Qt::LeftButton);
    EXPECT_FALSE(store.hasPendingCommit()) << "nothing changed at 72";
    EXPECT_EQ(store.undoStack().size(), 0) << "font sizes take no undo step";
}

TEST_F(FontSizeSectionTest, TheSliderStoresUnroundedSizes)
{
    store.setSelection({idAt(0)});
    slider()->setValue(2360);
    EXPECT_EQ(sizeAt(0), 23.6);
    EXPECT_EQ(field()->text(), "24");
}

TEST_F(FontSizeSectionTest, TypingWithoutReturnIsDroppedWhenTheSelectionChanges)
{
    store.setSelection({idAt(1)});
    type("30");
    EXPECT_EQ(field()->text(), "30");
    setSizes({std::nullopt, 10, 40});
    EXPECT_EQ(field()->text(), "30") << "typing is not overwritten by a store change";
    store.setSelection({idAt(2)});
    EXPECT_EQ(field()->text(), "40");
    EXPECT_EQ(sizeAt(1), 10);
}

TEST_F(FontSizeSectionTest, SubmittingFourteenForAnUnsetButtonStoresIt)
{
    store.setSelection({idAt(0)});
    type("14");
    QTest::keyClick(field(), Qt::Key_Return);
    EXPECT_EQ(sizeAt(0), 14);
    EXPECT_TRUE(store.hasPendingCommit());
    settle();
    EXPECT_EQ(stored().first().buttons.first().fontSize(), 14);
}

// Scrolling the inspector passes over its sliders; a size or radius changes only through a
// slider the user has clicked or tabbed into.
TEST_F(FontSizeSectionTest, TheWheelOverASliderScrollsTheInspectorAndLeavesTheButtons)
{
    store.setSelection({idAt(1)});
    QApplication::processEvents();
    ASSERT_GT(inspector->verticalScrollBar()->maximum(), 0);
    const QList<PanelButton> before = store.workingButtons();
    const QList<QSlider*> sliders = inspector->findChildren<QSlider*>();
    ASSERT_EQ(sliders.size(), 2);
    for (QSlider* each : sliders) {
        inspector->ensureWidgetVisible(each);
        const int scrolled = inspector->verticalScrollBar()->value();
        turnWheelOver(each, scrolled == 0 ? 1 : -1);
        EXPECT_EQ(store.workingButtons(), before);
        EXPECT_NE(inspector->verticalScrollBar()->value(), scrolled);
    }
}
