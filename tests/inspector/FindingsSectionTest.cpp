#include "SectionFixture.h"

#include "QtPrinting.h"
#include "inspector/FindingsListEditor.h"
#include "inspector/FindingsSection.h"
#include "inspector/ScreeningThresholdsEditor.h"
#include "interactive/editors/MultilineTextEditor.h"

#include <QCheckBox>
#include <QTest>
#include <QTextEdit>

#include <memory>

namespace {

class FindingsSectionTest : public SectionFixture {
protected:
    FindingsSection& showSection()
    {
        section = std::make_unique<FindingsSection>(store, coordinator);
        section->show();
        return *section;
    }
    bool thresholdsShown() const { return section->thresholdsBlock()->isVisibleTo(section.get()); }

    std::unique_ptr<FindingsSection> section;
};

TEST_F(FindingsSectionTest, APanelWithoutASpecificationShowsAndStartsFromTheDefault)
{
    loadInteractive(std::nullopt);
    showSection();
    EXPECT_TRUE(section->displayVisualSummaryToggle()->isChecked());
    EXPECT_FALSE(section->hideValuesToggle()->isChecked());
    EXPECT_FALSE(section->includeDescriptionToggle()->isChecked());
    EXPECT_FALSE(section->includeRationaleToggle()->isChecked());
    EXPECT_EQ(section->attributionEditor()->text(), "");
    EXPECT_FALSE(thresholdsShown());

    section->hideValuesToggle()->click();
    InteractivePanelSpec expected;
    expected.hideValues = true;
    EXPECT_EQ(storedSpec(), expected);
}

TEST_F(FindingsSectionTest, EachSwitchWritesItsOwnFieldAndNothingElse)
{
    InteractivePanelSpec spec = specOf({yesNoFinding("a", true)});
    spec.attributionText = "EPDS, Cox 1987";
    spec.reviewPrefix = "Screened.";
    spec.totalThresholds = {threshold(NumericOperator::greaterThanOrEqual, 10, "Likely")};
    loadInteractive(spec);
    showSection();
    const struct {
        QCheckBox* toggle;
        bool InteractivePanelSpec::* field;
    } cases[] = {
        {section->displayVisualSummaryToggle(), &InteractivePanelSpec::displayVisualSummary},
        {section->hideValuesToggle(), &InteractivePanelSpec::hideValues},
        {section->includeDescriptionToggle(), &InteractivePanelSpec::includeDescription},
        {section->includeRationaleToggle(), &InteractivePanelSpec::includeRationaleInReview},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.toggle->text().toStdString());
        EXPECT_FALSE(c.toggle->toolTip().isEmpty());
        InteractivePanelSpec expected = *storedSpec();
        expected.*(c.field) = !(expected.*(c.field));
        c.toggle->click();
        EXPECT_EQ(storedSpec(), expected);
        EXPECT_EQ(c.toggle->isChecked(), expected.*(c.field));
    }
}

TEST_F(FindingsSectionTest, EveryKeystrokeOfTheAttributionIsSavedAsTyped)
{
    loadInteractive(InteractivePanelSpec());
    showSection();
    QTextEdit* editor = section->attributionEditor()->editor();
    editor->setFocus();
    const QString typed = "Cox ";
    for (qsizetype length = 1; length <= typed.size(); ++length) {
        QTest::keyClick(editor, typed.at(length - 1).toLatin1());
        EXPECT_EQ(storedSpec()->attributionText, typed.left(length)) << "after keystroke " << length;
    }
    for (int erased = 0; erased < 4; ++erased)
        QTest::keyClick(editor, Qt::Key_Backspace);
    EXPECT_EQ(storedSpec()->attributionText, std::nullopt) << "an emptied text is stored as none";
    QTest::keyClick(editor, Qt::Key_Space);
    EXPECT_EQ(storedSpec()->attributionText, " ");
}

TEST_F(FindingsSectionTest, TheThresholdsShowWhileSomeFindingCanBeScored)
{
    InteractivePanelSpec spec = specOf({sideSelectFinding("s", {})});
    spec.criticalThresholds = {threshold(NumericOperator::greaterThanOrEqual, 1, "Refer")};
    loadInteractive(spec);
    showSection();
    EXPECT_FALSE(thresholdsShown());

    section->findingsList()->appendFinding(yesNoFinding("y", true));
    EXPECT_TRUE(thresholdsShown());
    EXPECT_EQ(section->thresholdsEditor()->criticalRows().size(), 1);

    InteractiveFinding excluded = yesNoFinding("y", true);
    excluded.includeInOutput = false;
    section->findingsList()->replaceFinding(excluded);
    EXPECT_TRUE(thresholdsShown()) << "excluded from the output, still scorable";

    section->findingsList()->deleteItem("y");
    EXPECT_FALSE(thresholdsShown());
    EXPECT_EQ(storedSpec()->criticalThresholds.size(), 1) << "hidden, the thresholds stay";
}

TEST_F(FindingsSectionTest, ChangesFromOutsideShowInPlaceWithoutBeingWrittenBack)
{
    loadInteractive(specOf({yesNoFinding("a", true)}));
    showSection();
    MultilineTextEditor* attribution = section->attributionEditor();
    QCheckBox* hideValues = section->hideValuesToggle();

    InteractivePanelSpec changed = *storedSpec();
    changed.attributionText = "From the running panel";
    changed.hideValues = true;
    replaceSpec(changed);
    const QByteArray file = fileBytes();
    EXPECT_EQ(attribution->text(), "From the running panel");
    EXPECT_TRUE(hideValues->isChecked());
    EXPECT_EQ(section->attributionEditor(), attribution);
    EXPECT_EQ(fileBytes(), file);

    selectPanel(1);
    EXPECT_EQ(attribution->text(), "") << "a standard panel reads as the default";
    EXPECT_FALSE(hideValues->isChecked());
    EXPECT_EQ(fileBytes(), file);
}

} // namespace
