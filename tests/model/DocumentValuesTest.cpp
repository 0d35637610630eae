/*
 * Checks the rules of the document values that the fixture files don't express: when colours are
 * derived, which fields equality skips, how copies share rarely used fields, key order, defaults,
 * and how operators and sides behave. Values are built in code and compared directly or through
 * their written JSON. Written bytes are used where equality would be too lenient, since it ignores
 * things such as a button's embedded image.
 */
#include "DocumentFixture.h"

#include "model/document/DocumentEnums.h"
#include "model/document/HexColor.h"
#include "model/document/InteractivePanelSpec.h"
#include "model/document/JsonNode.h"
#include "model/document/PanelDefinition.h"
#include "model/document/QuestionnaireSpec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// Gives "#RRGGBBAA"; the alpha is included because the default background differs from plain grey
// only by it.
std::string rgba(const QColor& color)
{
    return HexColor::pickedColorHexString(color, true).toStdString();
}

// Each call makes a new id, so two buttons with the same label are still different. Tests of
// equality therefore start from copies.
PanelButton button(const QString& label)
{
    return PanelButton(QUuid::createUuid(), label, 10, 20, 60, 30);
}

TEST(PanelButtonTest, CachedColoursAreDerivedOnCreationAndOnRequestOnly)
{
    PanelButton made = button(QStringLiteral("A"));
    // Half grey rounds to 128, or 80 in hex, and an opacity of 0.15 gives 0.15 * 255 = 38.25, so
    // 38, or 26 in hex.
    EXPECT_EQ(rgba(made.cachedBackgroundColor()), "#80808026");
    // QColor keeps 16 bits a channel, so 0.15 is distinct from the 38/255 (about 0.149) that a
    // trip through the hex text would leave.
    EXPECT_EQ(made.cachedBackgroundColor(), QColor::fromRgbF(0.5f, 0.5f, 0.5f, 0.15f)) << "the opacity beyond 8 bits";
    EXPECT_EQ(rgba(made.cachedTextColor()), "#FFFFFFFF");

    made.colorHex = QStringLiteral("#F59E0B");
    EXPECT_EQ(rgba(made.cachedBackgroundColor()), "#80808026") << "nothing watches the hex fields";
    // Whoever changes a colour field has to call this, or the button goes on giving out the old
    // colours.
    made.updateCachedColors();
    EXPECT_EQ(rgba(made.cachedBackgroundColor()), "#F59E0BFF");
    // No text colour is set yet, so it follows the background: black on this amber, where the
    // default grey had white.
    EXPECT_EQ(rgba(made.cachedTextColor()), "#000000FF");

    // A text colour of its own takes precedence over the derived one.
    made.setTextColorHex(QStringLiteral("#3B82F6"));
    made.updateCachedColors();
    EXPECT_EQ(rgba(made.cachedTextColor()), "#3B82F6FF");
}

TEST(PanelButtonTest, EqualityLeavesOutEmbeddedImagesAndCachedColours)
{
    const PanelButton original = button(QStringLiteral("A"));
    PanelButton other = original;
    other.setImageData(QStringLiteral("AAEC"));
    // The red is there just long enough to be cached. Putting the old hex back leaves two buttons
    // with equal fields but different cached colours, which the ASSERT confirms before equality is
    // tried.
    other.colorHex = QStringLiteral("#FF0000");
    other.updateCachedColors();
    other.colorHex = original.colorHex;
    ASSERT_NE(other.cachedBackgroundColor(), original.cachedBackgroundColor());
    EXPECT_TRUE(original == other);

    // Starting again from the original keeps each comparison down to one changed field.
    other = original;
    other.setFontSize(14);
    EXPECT_FALSE(original == other);
    other = original;
    other.setImagePath(QStringLiteral("a.png"));
    EXPECT_FALSE(original == other);
    other = original;
    // The smallest possible step above 10 already counts, so positions are compared exactly and
    // without a tolerance.
    other.x = std::nextafter(other.x, 100.0);
    EXPECT_FALSE(original == other);
}

// The fields few buttons have are shared by copies until one is edited: the store's undo
// history and the clipboard hold copies that must not see a later edit.
struct RareFieldCase {
    const char* name;
    // Zero clears the field; another number is stored, as text or as a double depending on the
    // field.
    std::function<void(PanelButton&, int)> set;
};

const RareFieldCase rareFieldCases[] = {
    {"imagePath", [](PanelButton& b, int n) { b.setImagePath(n ? std::optional(QString::number(n)) : std::nullopt); }},
    {"imageData", [](PanelButton& b, int n) { b.setImageData(n ? std::optional(QString::number(n)) : std::nullopt); }},
    {"textColorHex", [](PanelButton& b, int n) { b.setTextColorHex(n ? std::optional(QString::number(n)) : std::nullopt); }},
    {"fontSize", [](PanelButton& b, int n) { b.setFontSize(n ? std::optional<double>(n) : std::nullopt); }},
    {"cornerRadius", [](PanelButton& b, int n) { b.setCornerRadius(n ? std::optional<double>(n) : std::nullopt); }},
};

TEST(PanelButtonTest, AnEditOfARareFieldReachesOnlyTheCopyEdited)
{
    for (const RareFieldCase& field : rareFieldCases) {
        SCOPED_TRACE(field.name);
        PanelButton original = button(QStringLiteral("A"));
        field.set(original, 1);
        // Bytes are compared because equality would miss a change of image data.
        const QByteArray written = JsonWriter::textOf(original).value();
        // The field starts at 1, so 2 replaces the value and 0 removes it. Both have to leave the
        // original's bytes as they were.
        for (const int edit : {2, 0}) {
            // A fresh copy each time, so that the edit meets data still shared with the original.
            PanelButton copy = original;
            field.set(copy, edit);
            EXPECT_EQ(JsonWriter::textOf(original).value(), written);
            EXPECT_NE(JsonWriter::textOf(copy).value(), written);
        }
        PanelButton cleared = original;
        field.set(cleared, 0);
        // Only the field under test was set, so clearing it alone must write the same as clearing
        // all five. The copies keep the original's id, which makes the bytes comparable.
        PanelButton plain = original;
        for (const RareFieldCase& each : rareFieldCases)
            each.set(plain, 0);
        EXPECT_EQ(JsonWriter::textOf(cleared).value(), JsonWriter::textOf(plain).value()) << "absent again when cleared";
    }
}

PanelDefinition panelWith(const QList<PanelButton>& buttons)
{
    PanelDefinition panel;
    panel.id = QStringLiteral("A");
    panel.title = QStringLiteral("T");
    panel.buttons = buttons;
    return panel;
}

TEST(PanelButtonTest, WritesItsKeysInDeclaredOrder)
{
    // Chosen for its written form: the id loses its braces and becomes upper case, -0.0 is written
    // as 0, the slash stays unescaped, and unset fields such as imagePath leave no key. The text
    // is compared as bytes because parsing would lose the key order.
    PanelButton written(QUuid(QStringLiteral("{1b4e28ba-2fa1-11d2-883f-0016d3cca427}")), QStringLiteral("L"), 10.5, -0.0, 60, 30);
    written.output = QStringLiteral("a/b");
    written.colorHex = QStringLiteral("#10B981");
    written.setFontSize(14);
    written.setImageData(QStringLiteral("AA=="));
    EXPECT_EQ(JsonWriter::textOf(written).value(),
              QByteArray(R"({"id":"1B4E28BA-2FA1-11D2-883F-0016D3CCA427","label":"L","output":"a/b","imageData":"AA==",)"
                         R"("x":10.5,"y":0,"width":60,"height":30,"colorHex":"#10B981","fontSize":14})"));
}

TEST(PanelDefinitionTest, NewPanelsAreStandardVisibleAndWithoutSpecifications)
{
    const PanelDefinition panel = panelWith({});
    EXPECT_EQ(panel.kind, PanelKind::standard);
    EXPECT_FALSE(panel.isHiddenFromNavigation);
    EXPECT_FALSE(panel.interactiveSpec);
    EXPECT_FALSE(panel.questionnaireSpec);
}

TEST(PanelDefinitionTest, EqualityComparesButtonsInOrderButNotTheirImages)
{
    const PanelDefinition panel = panelWith({button(QStringLiteral("1")), button(QStringLiteral("2"))});
    PanelDefinition withImage = panel;
    withImage.buttons[1].setImageData(QStringLiteral("AAEC"));
    EXPECT_TRUE(panel == withImage);

    PanelDefinition reordered = panel;
    reordered.buttons.swapItemsAt(0, 1);
    EXPECT_FALSE(panel == reordered);

    PanelDefinition withSpec = panel;
    // A questionnaire with nothing filled in is still different from having none.
    withSpec.questionnaireSpec = QuestionnaireSpec{};
    EXPECT_FALSE(panel == withSpec);
}

// Leaves the id as the type makes it, since thresholds are compared without it.
NumericThreshold threshold(NumericOperator op, double value)
{
    NumericThreshold made;
    made.op = op;
    made.value = value;
    return made;
}

TEST(InteractivePanelSpecTest, ThresholdIdsAreFreshOnEveryReadingAndNeverCompared)
{
    InteractivePanelSpec spec;
    spec.criticalThresholds = {threshold(NumericOperator::greaterThanOrEqual, 2)};
    spec.categoryThresholds = {CategoryThreshold{}};
    // Both readings start from the same specification, so differing ids show that a reading makes
    // its own.
    const JsonResult<InteractivePanelSpec> first = InteractivePanelSpec::fromJson(writtenJson(spec));
    const JsonResult<InteractivePanelSpec> second = InteractivePanelSpec::fromJson(writtenJson(spec));
    ASSERT_TRUE(first.ok() && second.ok());
    EXPECT_NE(first.value().criticalThresholds[0].id, second.value().criticalThresholds[0].id);
    EXPECT_NE(first.value().categoryThresholds[0].id, second.value().categoryThresholds[0].id);
    EXPECT_TRUE(first.value() == second.value());
    // The specification built in code has ids of its own too and is equal all the same.
    EXPECT_TRUE(first.value() == spec);
}

TEST(InteractivePanelSpecTest, EmbeddedImagesAndNaNValuesMakeSpecificationsDiffer)
{
    InteractivePanelSpec spec;
    InteractivePanelSpec withImage = spec;
    // Unlike a button's image data, a specification's reference image takes part in equality.
    withImage.referenceImageData = QStringLiteral("AAAA");
    EXPECT_FALSE(spec == withImage);

    // Two lists built apart: a list compared with a copy of itself is equal by identity.
    InteractivePanelSpec withNaN = spec;
    // NaN is unequal even to itself, so this one value separates lists that otherwise match.
    withNaN.totalThresholds = {threshold(NumericOperator::equalTo, std::numeric_limits<double>::quiet_NaN())};
    InteractivePanelSpec alsoNaN = spec;
    alsoNaN.totalThresholds = {threshold(NumericOperator::equalTo, std::numeric_limits<double>::quiet_NaN())};
    EXPECT_FALSE(withNaN == alsoNaN);
}

TEST(InteractivePanelSpecTest, FindingsAreTheFindingRowsInOrder)
{
    InteractiveFinding a;
    a.id = QStringLiteral("A");
    InteractiveFinding b;
    b.id = QStringLiteral("B");
    InteractivePanelSpec spec;
    // Five rows, of which the second and the last are findings, so positions in findings() differ
    // from those in items: B is at 1 there and at 4 here.
    spec.items = {PanelItem{PanelItem::SectionHeading{QStringLiteral("H"), QStringLiteral("Title")}}, PanelItem{a},
                  PanelItem{PanelItem::SectionBreak{QStringLiteral("S")}},
                  PanelItem{PanelItem::Image{QStringLiteral("I"), QStringLiteral("p.png"), std::nullopt}}, PanelItem{b}};
    const QList<InteractiveFinding> findings = spec.findings();
    ASSERT_EQ(findings.size(), 2);
    EXPECT_EQ(findings[0].id, QStringLiteral("A"));
    EXPECT_EQ(findings[1].id, QStringLiteral("B"));
    // A row's id comes from whatever kind of row it holds, a break as well as a finding.
    EXPECT_EQ(spec.items[2].id(), QStringLiteral("S"));
    EXPECT_EQ(spec.items[4].id(), QStringLiteral("B"));
}

TEST(InteractivePanelSpecTest, DefaultSpecificationShowsTheSummaryAndNothingElse)
{
    const InteractivePanelSpec spec;
    EXPECT_TRUE(spec.displayVisualSummary);
    EXPECT_FALSE(spec.hideValues || spec.includeDescription || spec.includeRationaleInReview);
    EXPECT_TRUE(spec.items.isEmpty() && !spec.categoryOrder && !spec.displayBars);
}

TEST(QuestionnaireSpecTest, ItemOrderCounts)
{
    QuestionnaireSpec spec;
    spec.items = {QuestionnaireItem{}, QuestionnaireItem{}};
    // Two default items would be equal, and swapping them would change nothing.
    spec.items[1].id = QStringLiteral("2");
    QuestionnaireSpec swapped = spec;
    swapped.items.swapItemsAt(0, 1);
    EXPECT_FALSE(spec == swapped);
    EXPECT_TRUE(spec == QuestionnaireSpec(spec));
}

TEST(DocumentEnumsTest, OperatorsCompareAsFloatingPoint)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const NumericOperator op : allNumericOperators()) {
        // By the floating-point rules a comparison with NaN is false on either side, except "not
        // equal", which is true.
        const bool expected = op == NumericOperator::notEqualTo;
        EXPECT_EQ(evaluate(op, 5, nan), expected) << rawValue(op).toStdString();
        EXPECT_EQ(evaluate(op, nan, 5), expected) << rawValue(op).toStdString();
    }
    EXPECT_TRUE(evaluate(NumericOperator::lessThanOrEqual, 2, 2));
    EXPECT_FALSE(evaluate(NumericOperator::lessThan, 2, 2));
    EXPECT_TRUE(evaluate(NumericOperator::greaterThan, 3, 2));
    EXPECT_TRUE(evaluate(NumericOperator::greaterThanOrEqual, 2, 2));
    // The two zeros differ in their bits but are equal as numbers.
    EXPECT_TRUE(evaluate(NumericOperator::equalTo, 0.0, -0.0));
}

TEST(DocumentEnumsTest, OperatorsListInDeclaredOrderWithTheirLabels)
{
    QStringList labels;
    QStringList raw;
    for (const NumericOperator op : allNumericOperators()) {
        labels << displayLabel(op);
        raw << rawValue(op);
        // The raw text has to lead back to the same operator, as documents store that form.
        EXPECT_EQ(numericOperatorFromRawValue(rawValue(op)), op);
    }
    EXPECT_EQ(raw, (QStringList{u"=="_s, u"!="_s, u"<"_s, u"<="_s, u">"_s, u">="_s}));
    EXPECT_EQ(labels, (QStringList{u"equal to (=)"_s, u"not equal to (≠)"_s, u"less than (<)"_s, u"at most (≤)"_s,
                                   u"greater than (>)"_s, u"at least (≥)"_s}));
    // A single "=" appears in the label but is no raw value, and it isn't taken for "==".
    EXPECT_EQ(numericOperatorFromRawValue(QStringLiteral("=")), std::nullopt);
}

TEST(DocumentEnumsTest, SideRulesResolveTheChosenSide)
{
    EXPECT_EQ(resolvedSide(InteractiveSideRule::oppositeSide, InteractiveSide::left), InteractiveSide::right);
    EXPECT_EQ(resolvedSide(InteractiveSideRule::oppositeSide, InteractiveSide::right), InteractiveSide::left);
    EXPECT_EQ(resolvedSide(InteractiveSideRule::sameSide, InteractiveSide::left), InteractiveSide::left);
    EXPECT_EQ(allInteractiveSides(), (QList<InteractiveSide>{InteractiveSide::left, InteractiveSide::right}));
    EXPECT_EQ(rawValue(InteractiveSide::right), QStringLiteral("R"));
    // Raw values are matched with their case, so a small letter gives no side instead of a guessed
    // one.
    EXPECT_EQ(interactiveSideFromRawValue(QStringLiteral("l")), std::nullopt);
}

} // namespace
