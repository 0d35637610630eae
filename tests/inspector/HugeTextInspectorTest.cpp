#include "InspectorFixture.h"

#include "HugeText.h"
#include "SectionFixture.h"

#include "inspector/ButtonLabelRow.h"
#include "inspector/HeadingRowContent.h"
#include "inspector/PanelSection.h"
#include "inspector/TextOutputEditor.h"
#include "inspector/ThresholdRow.h"
#include "interactive/editors/LabeledStepper.h"
#include "interactive/editors/MultilineTextEditor.h"
#include "model/text/VisibleText.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

namespace {

const QString tooLongToEdit =
    QStringLiteral("This text is 5,242,880 characters long, too long to edit here. It is kept whole.");

// The inspector's column over panels whose texts are megabytes long, as a file a colleague or
// another program handed over may hold them.
class HugeTextInspectorTest : public InspectorFixture {
protected:
    // Lays the column out and draws it; passes when no widget in it laid out more than the
    // start of a text, and none pushed a button out of sight.
    void expectOnlyStartsLaidOut() const
    {
        QApplication::processEvents();
        EXPECT_FALSE(inspector->grab().isNull());
        EXPECT_LE(longestLaidOutText(*inspector), mostLaidOutOfAText);
        EXPECT_EQ(buttonsPastTheRightEdge(*inspector), QStringList());
    }

    // How many fields say their text is too long to edit here.
    qsizetype refusals() const
    {
        qsizetype count = 0;
        for (const QLabel* label : inspector->findChildren<QLabel*>())
            count += label->isVisibleTo(inspector.get()) && label->text() == tooLongToEdit;
        return count;
    }

    // Visits the field as a user would: clicks into it, types, presses Return and leaves.
    static void visit(QWidget* field)
    {
        field->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(field, QStringLiteral("x"));
        QTest::keyClick(field, Qt::Key_Return);
        field->clearFocus();
    }

    // Closes the inspector and lets every pending write reach the panels file.
    void close()
    {
        inspector.reset();
        settle();
    }

    const QString huge = hugeText();
};

} // namespace

TEST_F(HugeTextInspectorTest, TitleLabelAndOutputAreRefusedAndEditsElsewhereKeepThemWhole)
{
    PanelButton big = makeButton(0, 0);
    big.label = huge;
    big.output = huge;
    PanelButton small = makeButton(100, 0);
    small.label = QStringLiteral("Small");
    open({panelWith({big, small}, huge)});
    startEditing();
    store.setSelection({big.id});
    expectOnlyStartsLaidOut();
    EXPECT_EQ(refusals(), 3);

    auto* labelRow = inspector->findChild<ButtonLabelRow*>();
    auto* output = inspector->findChild<TextOutputEditor*>();
    for (QWidget* field : {static_cast<QWidget*>(inspector->panelSection()->findChild<QLineEdit*>()),
                           static_cast<QWidget*>(labelRow->field()), static_cast<QWidget*>(output->editor()->editor())})
        visit(field);
    output->applyOutput();
    // The other button's label is edited, and the huge one's colour.
    store.setSelection({small.id});
    labelRow->field()->setFocus(Qt::MouseFocusReason);
    labelRow->field()->selectAll();
    QTest::keyClicks(labelRow->field(), QStringLiteral("Renamed"));
    QTest::keyClick(labelRow->field(), Qt::Key_Return);
    store.setSelection({big.id});
    store.setColor(QStringLiteral("#10B981"), {big.id}, true);
    close();

    const PanelDefinition saved = stored().first();
    EXPECT_EQ(saved.title, huge);
    ASSERT_EQ(saved.buttons.size(), 2);
    const PanelButton& savedBig = saved.buttons.at(saved.buttons.at(0).id == big.id ? 0 : 1);
    const PanelButton& savedSmall = saved.buttons.at(saved.buttons.at(0).id == big.id ? 1 : 0);
    EXPECT_EQ(savedBig.label, huge);
    EXPECT_EQ(savedBig.output, huge);
    EXPECT_EQ(savedBig.colorHex, QStringLiteral("#10B981"));
    EXPECT_EQ(savedSmall.label, QStringLiteral("Renamed"));
}

// Every edit of an interactive panel's sheet stores it twice, in the panels file and in the
// settings: one edit each.
TEST_F(HugeTextInspectorTest, AnInteractivePanelsTextsAreRefusedAndAnEditElsewhereKeepsThemWhole)
{
    InteractivePanelSpec spec = specOf({yesNoFinding(QStringLiteral("f"), true)});
    spec.attributionText = huge;
    spec.reviewPrefix = huge;
    spec.reviewSuffix = huge;
    spec.totalThresholds = {threshold(NumericOperator::greaterThan, 1, huge)};
    open({interactivePanel(spec)});
    expectOnlyStartsLaidOut();
    // The description, the prefix, the suffix and the threshold's label.
    EXPECT_EQ(refusals(), 4);

    for (auto* editor : inspector->findChildren<MultilineTextEditor*>())
        visit(editor->editor());
    visit(inspector->findChild<ThresholdRow*>()->labelField());
    for (QCheckBox* box : inspector->findChildren<QCheckBox*>()) {
        if (box->text() == QStringLiteral("Hide Values"))
            box->click();
    }
    close();

    const PanelDefinition panel = stored().first();
    ASSERT_TRUE(panel.interactiveSpec);
    InteractivePanelSpec expected = spec;
    expected.hideValues = true;
    EXPECT_EQ(*panel.interactiveSpec, expected);
}

TEST_F(HugeTextInspectorTest, TheFindingsListShowsTheStartOfHugeNamesAndARenameKeepsTheHeadingWhole)
{
    InteractiveFinding finding = yesNoFinding(QStringLiteral("f"), true, {implication(huge)});
    finding.testName = huge;
    InteractivePanelSpec spec = specOf({finding});
    spec.items.prepend(headingItem(QStringLiteral("h"), huge));
    open({interactivePanel(spec)});
    expectOnlyStartsLaidOut();

    auto* heading = inspector->findChild<HeadingRowContent*>();
    heading->titleButton()->click();
    expectOnlyStartsLaidOut();
    EXPECT_EQ(refusals(), 1);
    visit(heading->renameField());
    close();

    const PanelDefinition panel = stored().first();
    ASSERT_TRUE(panel.interactiveSpec);
    EXPECT_EQ(*panel.interactiveSpec, spec);
}

TEST_F(HugeTextInspectorTest, AQuestionnairesTextsAreRefusedAndEditsElsewhereKeepThemWhole)
{
    PanelDefinition panel = panelWith({}, QStringLiteral("Screening"));
    panel.kind = PanelKind::questionnaire;
    QuestionnaireItem item;
    item.id = QStringLiteral("q");
    item.text = huge;
    panel.questionnaireSpec = QuestionnaireSpec{{item}, 1, 2, huge};
    open({panel});
    expectOnlyStartsLaidOut();
    EXPECT_EQ(refusals(), 1);

    visit(inspector->findChild<MultilineTextEditor*>()->editor());
    inspector->findChild<LabeledStepper*>()->incrementButton()->click();
    close();

    const PanelDefinition screening = stored().first();
    ASSERT_TRUE(screening.questionnaireSpec);
    const QuestionnaireSpec& saved = *screening.questionnaireSpec;
    EXPECT_EQ(saved.criticalFailThreshold, 2);
    ASSERT_EQ(saved.items.size(), 1);
    EXPECT_EQ(saved.items.at(0).text, huge);
    EXPECT_EQ(saved.attributionText, huge);
}
