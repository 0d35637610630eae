/*
 * Checks the form that edits one finding, from filling it to the finding it builds. The tests seed
 * a form from a finding, or from none, with the categories on offer, then change fields or call
 * setters and compare the form or the result of built(). The chosen kind lives in two places:
 * selectedInputTypeIndex, which the setters go by, and inputType, which applyInputType rebuilds
 * from the fields of the kind it is given. Tests therefore set one or both before they look at
 * inputType, canSave() or the grade keys.
 */
#include "interactive/editors/FindingForm.h"

#include "QtPrinting.h"
#include "model/text/UuidText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Input = InteractiveFindingInput;

// The id is left as the default constructor makes it, since the tests read ids back from the form
// instead of choosing them.
NumericThreshold threshold(NumericOperator op, double value, const QString& label = {})
{
    NumericThreshold made;
    made.op = op;
    made.value = value;
    made.label = label;
    return made;
}

// Sets just an id, a name and the input. The remaining fields stay at their defaults, so a test
// has to assign whatever else it wants to see carried over.
InteractiveFinding findingWith(const Input& input)
{
    InteractiveFinding finding;
    finding.id = "F1";
    finding.testName = "Romberg";
    finding.input = input;
    return finding;
}

Input graded(qint64 attempts, const QList<GradedFailureType>& types)
{
    return Input{Input::GradedBySide{attempts, types}};
}

Input numeric(const QList<NumericThreshold>& thresholds)
{
    return Input{Input::Numeric{thresholds}};
}

// No value means that neither answer counts as failing; true makes yes the failing answer and
// false makes no.
Input yesNo(std::optional<bool> failing)
{
    return Input{Input::YesNo{failing}};
}

// The fields of the kinds a finding does not hold must still get usable defaults, because the kind
// can be switched later without seeding again. A yes/no finding, for example, starts with 10
// attempts and the default failure types.
TEST(FindingFormTest, SeedsEachKindsValuesAndDefaultsTheOthers)
{
    const QList<GradedFailureType> twoTypes = {{"a", "Sway", 2}, {"b", "Step", 3}};
    const struct {
        const char* name;
        // No input here means no finding at all, which must seed the same fields as a finding with
        // the side select input.
        std::optional<Input> input;
        int index;
        qint64 maxAttempts;
        QList<GradedFailureType> failureTypes;
        // -1 stands for any answer, 0 for no and 1 for yes, so the optional bool fits one integer
        // field.
        int yesNoFailsOn;
        // One text for each threshold, in list order and in short form: 3.0 gives "3" and 0.00001
        // gives "1e-05". The sign of -0.0 is dropped, and nan and inf are shown although typing
        // them is refused.
        QStringList thresholdTexts;
    } cases[] = {
        {"new finding", std::nullopt, 0, 10, FindingForm::defaultFailureTypes(), -1, {}},
        {"side select", Input{}, 0, 10, FindingForm::defaultFailureTypes(), -1, {}},
        {"graded", graded(4, twoTypes), 1, 4, twoTypes, -1, {}},
        {"graded without types", graded(7, {}), 1, 7, FindingForm::defaultFailureTypes(), -1, {}},
        {"yes/no, any answer", yesNo(std::nullopt), 2, 10, FindingForm::defaultFailureTypes(), -1, {}},
        {"yes/no, yes fails", yesNo(true), 2, 10, FindingForm::defaultFailureTypes(), 1, {}},
        {"yes/no, no fails", yesNo(false), 2, 10, FindingForm::defaultFailureTypes(), 0, {}},
        {"numeric",
         numeric({threshold(NumericOperator::greaterThan, 3.0), threshold(NumericOperator::lessThan, 0.25),
                  threshold(NumericOperator::equalTo, -0.0), threshold(NumericOperator::equalTo, 0.00001),
                  threshold(NumericOperator::equalTo, std::nan("")),
                  threshold(NumericOperator::equalTo, std::numeric_limits<double>::infinity()),
                  threshold(NumericOperator::equalTo, 1e20)}),
         3, 10, FindingForm::defaultFailureTypes(), -1,
         {"3", "0.25", "0", "1e-05", "nan", "inf", "1e+20"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<InteractiveFinding> finding =
            c.input ? std::optional(findingWith(*c.input)) : std::nullopt;
        const FindingForm form = FindingForm::seeded(finding, {});
        // Seeding has to leave the selected index and the held input on the same kind, or the
        // first setter called would change the kind.
        EXPECT_EQ(form.selectedInputTypeIndex, c.index);
        EXPECT_EQ(form.heldInputTypeIndex(), c.index);
        EXPECT_EQ(form.maxAttempts, c.maxAttempts);
        EXPECT_EQ(form.failureTypes, c.failureTypes);
        EXPECT_EQ(form.yesNoFailsOn, c.yesNoFailsOn);
        QStringList texts;
        // Texts are looked up by id, so the thresholds need distinct ids for seven different texts
        // to come back.
        for (const NumericThreshold& each : form.numericThresholds)
            texts << form.thresholdText(each.id);
        EXPECT_EQ(texts, c.thresholdTexts);
    }
}

TEST(FindingFormTest, SeedsTextsFlagsAndRowsFromTheFinding)
{
    InteractiveFinding finding = findingWith(yesNo(true));
    finding.findingDescription = "desc";
    finding.isCritical = true;
    finding.reverseScore = true;
    finding.clinicalRationale = "why";
    // The names differ only in case. The weights 3 and 2 have no place in the rows, and saving
    // gives each implication weight 1.
    finding.implications = {{"Vestibular", InteractiveSideRule::oppositeSide, 3},
                            {"vestibular", InteractiveSideRule::sameSide, 2}};
    finding.gradedResponses = QMap<QString, GradedResponseInfo>{{"yes", {"/p/a.png", "text", "QUJD"}}};
    finding.imageSize = InteractiveImageSize::small;

    const FindingForm form = FindingForm::seeded(finding, {"Vestibular", "Cerebellar"});
    EXPECT_EQ(form.testName, "Romberg");
    EXPECT_EQ(form.findingDescription, "desc");
    EXPECT_TRUE(form.isCritical);
    EXPECT_TRUE(form.reverseScore);
    EXPECT_EQ(form.rationale, "why");
    EXPECT_EQ(form.imageSize, InteractiveImageSize::small);
    EXPECT_EQ(form.imageAspectRatio, std::nullopt);
    ASSERT_EQ(form.implicationRows.size(), 2);
    EXPECT_EQ(form.implicationRows[0].category, "Vestibular");
    // The custom text stays empty for an offered category, where saving would ignore it anyway.
    EXPECT_EQ(form.implicationRows[0].customCategoryText, "");
    EXPECT_EQ(form.implicationRows[0].rule, InteractiveSideRule::oppositeSide);
    // Matched exactly: another case is a custom category.
    EXPECT_EQ(form.implicationRows[1].category, FindingForm::customCategory);
    EXPECT_EQ(form.implicationRows[1].customCategoryText, "vestibular");
    // Rows are removed by id, so two rows must not share one.
    EXPECT_NE(form.implicationRows[0].id, form.implicationRows[1].id);

    // With no categories on offer the same name moves to the custom text, so it is not lost when
    // the offered list changes.
    const FindingForm offeredNone = FindingForm::seeded(finding, {});
    EXPECT_EQ(offeredNone.implicationRows[0].category, FindingForm::customCategory);
    EXPECT_EQ(offeredNone.implicationRows[0].customCategoryText, "Vestibular");
}

// The finding Save builds from the form's fields.
TEST(FindingFormTest, SaveBuildsTheFindingByItsRules)
{
    // Each case gets a freshly seeded form, applies edit and hands the built finding to check, so
    // it sees only its own change.
    const struct {
        const char* name;
        std::function<void(FindingForm&)> edit;
        std::function<void(const InteractiveFinding&)> check;
    } cases[] = {
        {"names trimmed of blanks, not line breaks",
         [](FindingForm& f) {
             // Trimming takes spaces and tabs off both ends and stops at the first other
             // character: the space after the last line break goes, the line break itself stays.
             f.testName = " \tName\t ";
             f.findingDescription = "  two\nlines\n ";
         },
         [](const InteractiveFinding& s) {
             EXPECT_EQ(s.testName, "Name");
             EXPECT_EQ(s.findingDescription, "two\nlines\n");
         }},
        {"blank rationale is none", [](FindingForm& f) { f.rationale = " \t "; },
         [](const InteractiveFinding& s) { EXPECT_EQ(s.clinicalRationale, std::nullopt); }},
        {"rationale kept untrimmed", [](FindingForm& f) { f.rationale = "  because\n"; },
         [](const InteractiveFinding& s) { EXPECT_EQ(s.clinicalRationale, QString("  because\n")); }},
        {"rationale of line breaks is kept", [](FindingForm& f) { f.rationale = "\n"; },
         [](const InteractiveFinding& s) { EXPECT_EQ(s.clinicalRationale, QString("\n")); }},
        {"rows become implications of weight 1",
         [](FindingForm& f) {
             // The custom text counts only in a row set to customCategory, where it is trimmed, so
             // "ignored" must not turn up in the result. A row with an empty custom text is still
             // saved, with an empty category, instead of being skipped.
             f.implicationRows = {{QUuid::createUuid(), "Motor", "ignored", InteractiveSideRule::oppositeSide},
                                  {QUuid::createUuid(), FindingForm::customCategory, "  Own  ", InteractiveSideRule::sameSide},
                                  {QUuid::createUuid(), FindingForm::customCategory, "", InteractiveSideRule::sameSide}};
         },
         [](const InteractiveFinding& s) {
             const QList<InteractiveImplication> expected = {{"Motor", InteractiveSideRule::oppositeSide, 1},
                                                             {"Own", InteractiveSideRule::sameSide, 1},
                                                             {"", InteractiveSideRule::sameSide, 1}};
             EXPECT_EQ(s.implications, expected);
         }},
        {"responses lose blank descriptions and image data",
         [](FindingForm& f) {
             // A line break counts as blank in a description, unlike in the rationale, so " \n\t"
             // becomes no description. A text that is not blank keeps its outer spaces, and the
             // image data is dropped even where the path remains.
             f.gradedResponses = {{"0", {"/a.png", " \n\t", "QUJD"}}, {"1", {"", " keep ", std::nullopt}},
                                  {"x/y", {"/b.png", std::nullopt, "QUJD"}}};
         },
         [](const InteractiveFinding& s) {
             const QMap<QString, GradedResponseInfo> expected = {{"0", {"/a.png", std::nullopt, std::nullopt}},
                                                                 {"1", {"", " keep ", std::nullopt}},
                                                                 {"x/y", {"/b.png", std::nullopt, std::nullopt}}};
             EXPECT_EQ(s.gradedResponses, expected);
         }},
        {"an empty response map is none", [](FindingForm& f) { f.gradedResponses.clear(); },
         [](const InteractiveFinding& s) { EXPECT_EQ(s.gradedResponses, std::nullopt); }},
        {"image settings as chosen",
         [](FindingForm& f) {
             // The seed has a small image and no aspect ratio, so both expected values can only
             // come from this edit.
             f.imageSize = InteractiveImageSize::large;
             f.imageAspectRatio = ImageAspectRatio::portrait916;
         },
         [](const InteractiveFinding& s) {
             EXPECT_EQ(s.imageSize, InteractiveImageSize::large);
             EXPECT_EQ(s.imageAspectRatio, ImageAspectRatio::portrait916);
         }},
        {"flags as set",
         [](FindingForm& f) {
             f.isCritical = true;
             f.reverseScore = true;
         },
         [](const InteractiveFinding& s) {
             EXPECT_TRUE(s.isCritical);
             EXPECT_TRUE(s.reverseScore);
         }},
    };
    // Seeded with values that saving must replace: left out of the output, a category, and a
    // weight of 5. The response for L gives the case that clears the map something to clear.
    InteractiveFinding edited = findingWith(Input{});
    edited.includeInOutput = false;
    edited.category = "Tally";
    edited.implications = {{"Motor", InteractiveSideRule::sameSide, 5}};
    edited.gradedResponses = QMap<QString, GradedResponseInfo>{{"L", {"/l.png", "left", "QUJD"}}};
    edited.imageSize = InteractiveImageSize::small;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FindingForm form = FindingForm::seeded(edited, {"Motor"});
        c.edit(form);
        // The id comes from the argument; the seeded finding's own id F1 is not carried over.
        const InteractiveFinding saved = form.built("ID");
        EXPECT_EQ(saved.id, "ID");
        // These two hold whatever the edit was: saving puts the finding in the output and leaves
        // it without a category.
        EXPECT_TRUE(saved.includeInOutput);
        EXPECT_EQ(saved.category, std::nullopt);
        c.check(saved);
    }
}

// The round trip compares equal because the finding avoids what saving rewrites: its implication
// has weight 1, its response carries no image data, and its category and includeInOutput stay at
// their defaults.
TEST(FindingFormTest, AnUntouchedFindingSavesAsItCameSaveTheFieldsTheFormResets)
{
    InteractiveFinding finding = findingWith(numeric({threshold(NumericOperator::lessThan, 2.5, "low")}));
    finding.findingDescription = "d";
    finding.clinicalRationale = "r";
    finding.implications = {{"A", InteractiveSideRule::oppositeSide, 1}};
    finding.gradedResponses = QMap<QString, GradedResponseInfo>{{"2", {"/two.png", "two", std::nullopt}}};
    finding.imageAspectRatio = ImageAspectRatio::square;
    finding.reverseScore = true;
    // Here "A" travels through the custom text, on the next line through the offered category;
    // both routes must give the same implication.
    EXPECT_EQ(FindingForm::seeded(finding, {}).built(finding.id), finding);
    EXPECT_EQ(FindingForm::seeded(finding, {"A"}).built(finding.id), finding);
}

// A blank failure type label blocks saving while graded by side is held, yet the same label is no
// obstacle under yes/no. A graded finding also needs at least one type.
TEST(FindingFormTest, CanSaveNeedsANameAndLabelledFailureTypesOfTheHeldKind)
{
    // One form serves all cases, so each case must overwrite the name, the types and the kind, or
    // it would inherit them from the case before.
    FindingForm form = FindingForm::seeded(std::nullopt, {});
    const struct {
        const char* name;
        QString testName;
        int kind;
        QStringList labels;
        bool canSave;
    } cases[] = {
        {"empty name", "", 0, {"Failed"}, false},
        {"blanks only", " \t ", 0, {"Failed"}, false},
        {"line break is a name", "\n", 0, {"Failed"}, true},
        {"10,000 characters", QString(10000, 'x'), 0, {"Failed"}, true},
        {"graded with labels", "n", 1, {"Failed", "Other"}, true},
        {"graded with a blank label", "n", 1, {"Failed", " "}, false},
        {"blank label while yes/no", "n", 2, {" "}, true},
        {"twenty blank labels", "n", 1, QStringList(20, QString()), false},
        {"graded without types", "n", 1, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form.testName = c.testName;
        form.failureTypes.clear();
        for (const QString& label : c.labels)
            form.failureTypes.append({uuidText(QUuid::createUuid()), label, 1});
        form.selectedInputTypeIndex = c.kind;
        // Comes after the types are replaced, since it builds the held input from the fields as
        // they are at this moment.
        form.applyInputType(c.kind);
        EXPECT_EQ(form.canSave(), c.canSave);
    }
}

// The values of a kind stay in the form's own fields while another kind is held, so coming back to
// it rebuilds an equal input.
TEST(FindingFormTest, SwitchingKindsKeepsEachKindsValues)
{
    FindingForm form = FindingForm::seeded(findingWith(numeric({threshold(NumericOperator::lessThan, 2.0),
                                                                threshold(NumericOperator::greaterThan, 8.5)})),
                                           {});
    const Input numericInput = form.inputType;
    form.applyInputType(FindingForm::gradedBySideIndex);
    form.selectedInputTypeIndex = FindingForm::gradedBySideIndex;
    form.setMaxAttempts(3);
    form.addFailureType();
    // Position 1 is the type just added; the default type sits at 0.
    form.setFailureTypeLabel(1, "Wobble");
    form.setFailureTypeWeight(1, 4);
    const Input gradedInput = form.inputType;
    // No applyInputType is needed here: the setter builds the held input for the selected index,
    // and 0 becomes false, meaning that no fails.
    form.selectedInputTypeIndex = FindingForm::yesNoIndex;
    form.setYesNoFailsOn(0);
    EXPECT_EQ(form.inputType, yesNo(false));

    form.applyInputType(FindingForm::sideSelectIndex);
    EXPECT_EQ(form.inputType, Input{});
    form.applyInputType(FindingForm::numericIndex);
    EXPECT_EQ(form.inputType, numericInput);
    form.applyInputType(FindingForm::gradedBySideIndex);
    EXPECT_EQ(form.inputType, gradedInput);
    // Refers into the local copy of the input, so switching the form's kind again below does not
    // disturb it.
    const auto& types = std::get<Input::GradedBySide>(gradedInput.answer).failureTypes;
    ASSERT_EQ(types.size(), 2);
    EXPECT_EQ(types[1].label, "Wobble");
    EXPECT_EQ(types[1].weight, 4);
    // A new type's id must be readable as a UUID and written in upper case, while seeded ids such
    // as "a" are taken as they come.
    EXPECT_EQ(uuidFromText(types[1].id).has_value(), true);
    EXPECT_EQ(types[1].id, types[1].id.toUpper());
    form.applyInputType(FindingForm::yesNoIndex);
    EXPECT_EQ(form.inputType, yesNo(false));
    // An index that belongs to no kind ends as side select instead of keeping the yes/no input
    // held before.
    form.applyInputType(7);
    EXPECT_EQ(form.inputType, Input{});
}

// The number in a new label is the count with the new type included, not one more than the highest
// number in use.
TEST(FindingFormTest, FailureTypesAreNamedByTheirCountAndRemovedByPosition)
{
    FindingForm form = FindingForm::seeded(std::nullopt, {});
    form.selectedInputTypeIndex = FindingForm::gradedBySideIndex;
    form.addFailureType();
    form.addFailureType();
    ASSERT_EQ(form.failureTypes.size(), 3);
    EXPECT_EQ(form.failureTypes[1].label, "Type 2");
    EXPECT_EQ(form.failureTypes[2].label, "Type 3");
    EXPECT_NE(form.failureTypes[1].id, form.failureTypes[2].id);
    form.removeFailureType(0);
    // Two types are left after the removal, so the new one is again "Type 3" and the list now
    // holds that label twice. Code that has to tell types apart must use the id or the position.
    form.addFailureType();
    EXPECT_EQ(form.failureTypes[2].label, "Type 3");
    // Adding and removing write through to the held input, so it has to match the field without a
    // further applyInputType.
    EXPECT_EQ(std::get<Input::GradedBySide>(form.inputType.answer).failureTypes, form.failureTypes);
}

// Only a text that is one whole, finite number, read with "." in any locale, changes the value.
TEST(FindingFormTest, AThresholdTakesOnlyTextsThatAreWholeNumbers)
{
    // No value marks a text that must be refused, such as one with outer spaces, a decimal comma,
    // an unfinished exponent or an overflow. A leading plus and hexadecimal are accepted: "0x10"
    // is read as 16.
    const struct {
        QString text;
        std::optional<double> value;
    } cases[] = {
        {"7", 7},     {"-2", -2},      {"0.5", 0.5},   {"1e-3", 0.001}, {"+4", 4},        {"0x10", 16},
        {" 3", {}},   {"3 ", {}},      {"3,5", {}},    {"", {}},        {"abc", {}},      {"3.5.1", {}},
        {"\u0663", {}}, {"1e", {}},      {"1e999", {}},  {"-1e999", {}},  {"-inf", {}},     {"Infinity", {}},
        {"nan", {}},  {"NaN", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        FindingForm form = FindingForm::seeded(findingWith(numeric({})), {});
        form.addThreshold();
        const QUuid id = form.numericThresholds[0].id;
        EXPECT_EQ(form.thresholdText(id), "1");
        // Moves the value off its initial 1, so that a refused text which leaves the value alone
        // can be told from one that resets it: 2.5 must then be saved.
        form.setThresholdText(id, "2.5");
        form.setThresholdText(id, c.text);
        // The typed text stays on show even when it is refused, so field and value may differ:
        // "abc" is shown while 2.5 is saved.
        EXPECT_EQ(form.thresholdText(id), c.text);
        const double saved = std::get<Input::Numeric>(form.built("x").input.answer).thresholds[0].value;
        EXPECT_EQ(saved, c.value.value_or(2.5));
    }
}

TEST(FindingFormTest, ThresholdsAreAddedChangedAndRemovedByTheirId)
{
    FindingForm form = FindingForm::seeded(findingWith(numeric({threshold(NumericOperator::lessThan, 2, "low")})), {});
    form.addThreshold();
    ASSERT_EQ(form.numericThresholds.size(), 2);
    // Taken as a copy, because removing the first threshold below moves this one from position 1
    // to 0, while its id still finds it.
    const NumericThreshold added = form.numericThresholds[1];
    EXPECT_EQ(added.op, NumericOperator::greaterThanOrEqual);
    EXPECT_EQ(added.value, 1.0);
    EXPECT_EQ(added.label, "");
    form.setThresholdOperator(added.id, NumericOperator::notEqualTo);
    form.removeThreshold(form.numericThresholds[0].id);
    const auto saved = std::get<Input::Numeric>(form.built("x").input.answer).thresholds;
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0].op, NumericOperator::notEqualTo);
    // Without a text of its own the field shows the value with a fraction part.
    form.thresholdStrings.clear();
    // A threshold just added has the text "1", so "1.0" shows that the text is now made from the
    // value.
    EXPECT_EQ(form.thresholdText(added.id), "1.0");
}

TEST(FindingFormTest, TheGradesListedFollowTheHeldKind)
{
    FindingForm form = FindingForm::seeded(std::nullopt, {});
    EXPECT_EQ(form.gradedResponseKeys(), QStringList({"L", "R", "selected"}));
    form.applyInputType(FindingForm::yesNoIndex);
    EXPECT_EQ(form.gradedResponseKeys(), QStringList({"yes", "no"}));
    form.applyInputType(FindingForm::numericIndex);
    EXPECT_EQ(form.gradedResponseKeys(), QStringList({"0", "1", "2", "3", "4", "5"}));
    form.applyInputType(FindingForm::gradedBySideIndex);
    // Each type gives its id alone, then with |L and with |R, and the two bare sides close the
    // list. The default type has the id "fail".
    EXPECT_EQ(form.gradedResponseKeys(), QStringList({"fail", "fail|L", "fail|R", "L", "R"}));
    // The id goes into the keys as it is, slash included, and the types keep their list order.
    form.failureTypes.append({"a/b", "Slash", 1});
    form.applyInputType(FindingForm::gradedBySideIndex);
    EXPECT_EQ(form.gradedResponseKeys(), QStringList({"fail", "fail|L", "fail|R", "a/b", "a/b|L", "a/b|R", "L", "R"}));
    // Applying an empty list does not bring the default types back, as seeding does, so only the
    // two sides remain.
    form.failureTypes.clear();
    form.applyInputType(FindingForm::gradedBySideIndex);
    EXPECT_EQ(form.gradedResponseKeys(), QStringList({"L", "R"}));
}

// A response stays in the map as long as it has a picture or a text that is not empty; whichever
// is missing decides what emptying the other does.
TEST(FindingFormTest, AGradesTextAndPictureReplaceOrKeepEachOther)
{
    FindingForm form = FindingForm::seeded(std::nullopt, {});
    form.setResponseText("only text", "L");
    EXPECT_EQ(form.gradedResponses.value("L"), (GradedResponseInfo{"", "only text", std::nullopt}));
    // Without a picture an empty text removes the entry, so no hollow response is left behind.
    form.setResponseText("", "L");
    EXPECT_FALSE(form.gradedResponses.contains("L"));

    // Two spaces are not empty, so the form keeps them for now; setting a picture then turns the
    // blank description into none.
    form.setResponseText("  ", "R");
    EXPECT_EQ(form.gradedResponses.value("R").description, QString("  "));
    form.setResponseImage("/img/r.png", "R");
    EXPECT_EQ(form.gradedResponses.value("R"), (GradedResponseInfo{"/img/r.png", std::nullopt, std::nullopt}));
    form.setResponseText("right", "R");
    EXPECT_EQ(form.gradedResponses.value("R"), (GradedResponseInfo{"/img/r.png", "right", std::nullopt}));
    // The picture keeps the entry alive, and the empty text is stored as no description rather
    // than as an empty one.
    form.setResponseText("", "R");
    EXPECT_EQ(form.gradedResponses.value("R"), (GradedResponseInfo{"/img/r.png", std::nullopt, std::nullopt}));
    EXPECT_TRUE(form.hasResponseImage());
    // Unlike an empty text, this drops the picture as well.
    form.clearResponse("R");
    EXPECT_FALSE(form.hasResponseImage());
    EXPECT_TRUE(form.gradedResponses.isEmpty());
}

TEST(FindingFormTest, CategoryRowsStartOnTheFirstOfferedCategoryAndGoOneByOne)
{
    FindingForm form = FindingForm::seeded(std::nullopt, {"Motor", "Sensory"});
    form.addImplicationRow();
    form.addImplicationRow();
    ASSERT_EQ(form.implicationRows.size(), 2);
    EXPECT_EQ(form.implicationRows[0].category, "Motor");
    EXPECT_EQ(form.implicationRows[0].rule, InteractiveSideRule::sameSide);
    // The id picks out one row, and the size afterwards shows that the other row stays.
    form.removeImplicationRow(form.implicationRows[0].id);
    EXPECT_EQ(form.implicationRows.size(), 1);

    // With nothing on offer there is no first category to take, so a new row must start as a
    // custom one with an empty text.
    FindingForm none = FindingForm::seeded(std::nullopt, {});
    none.addImplicationRow();
    EXPECT_EQ(none.implicationRows[0].category, FindingForm::customCategory);
    EXPECT_EQ(none.implicationRows[0].customCategoryText, "");
}

} // namespace
