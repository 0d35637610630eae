#include "SectionFixture.h"

#include "QtPrinting.h"
#include "inspector/QuestionnaireItemRow.h"
#include "inspector/QuestionnaireItemsSection.h"
#include "interactive/editors/LabeledStepper.h"
#include "interactive/editors/MultilineTextEditor.h"
#include "interactive/editors/QuestionnaireItemFormSheet.h"
#include "interactive/editors/SegmentedPicker.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <memory>

namespace {

QuestionnaireItem question(const QString& id, bool critical = false,
                           QuestionnaireAnswerType type = QuestionnaireAnswerType::yesNo)
{
    QuestionnaireItem item;
    item.id = id;
    item.text = "Question " + id;
    item.isCritical = critical;
    item.answerType = type;
    item.failingAnswer = type == QuestionnaireAnswerType::yesNo ? std::optional(true) : std::nullopt;
    return item;
}

QuestionnaireSpec questionnaireOf(const QList<QuestionnaireItem>& items)
{
    QuestionnaireSpec spec;
    spec.items = items;
    spec.criticalFailThreshold = 1;
    spec.totalFailThreshold = 4;
    spec.attributionText = "Adapted from the PHQ";
    return spec;
}

class QuestionnaireItemsSectionTest : public SectionFixture {
protected:
    QuestionnaireItemsSection& showSection()
    {
        section = std::make_unique<QuestionnaireItemsSection>(store, coordinator);
        section->show();
        return *section;
    }
    QStringList shownIDs() const
    {
        QStringList ids;
        for (QuestionnaireItemRow* row : section->rows())
            ids << row->item().id;
        return ids;
    }

    std::unique_ptr<QuestionnaireItemsSection> section;
};

TEST_F(QuestionnaireItemsSectionTest, APanelWithoutAQuestionnaireShowsAndStartsFromTheDefaults)
{
    const struct {
        const char* name;
        std::function<void(QuestionnaireItemsSection&)> change;
        std::function<void(QuestionnaireSpec&)> expected;
    } cases[] = {
        {"critical stepper", [](auto& s) { s.criticalStepper()->incrementButton()->click(); },
         [](QuestionnaireSpec& q) { q.criticalFailThreshold = 3; }},
        {"total stepper", [](auto& s) { s.totalStepper()->decrementButton()->click(); },
         [](QuestionnaireSpec& q) { q.totalFailThreshold = 2; }},
        {"attribution", [](auto& s) { QTest::keyClick(s.attributionEditor()->editor(), 'P'); },
         [](QuestionnaireSpec& q) { q.attributionText = "P"; }},
        {"new item", [](auto& s) {
             s.addItemButton()->click();
             QTest::keyClicks(s.itemSheet()->questionField()->editor(), "Low mood?");
             s.itemSheet()->saveButton()->click();
         },
         [](QuestionnaireSpec& q) { q.items = {QuestionnaireItem{}}; }},
    };
    loadQuestionnaire(std::nullopt);
    const QList<PanelDefinition> start = store.panels();
    showSection();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store.setPanels(start);
        EXPECT_EQ(section->criticalStepper()->text(), "Refer if 2+ critical fail");
        EXPECT_EQ(section->totalStepper()->text(), "...or 3+ total fail");
        EXPECT_EQ(section->attributionEditor()->text(), "");
        EXPECT_EQ(section->countLabel()->text(), "0 items");
        EXPECT_TRUE(section->emptyText()->isVisibleTo(section.get()));

        c.change(*section);
        QuestionnaireSpec expected;
        expected.criticalFailThreshold = 2;
        expected.totalFailThreshold = 3;
        c.expected(expected);
        std::optional<QuestionnaireSpec> written = storedQuestionnaire();
        ASSERT_TRUE(written);
        if (!expected.items.isEmpty()) {
            ASSERT_EQ(written->items.size(), 1);
            EXPECT_EQ(written->items[0].text, "Low mood?");
            written->items = expected.items;
        }
        EXPECT_EQ(written, expected);
    }
}

TEST_F(QuestionnaireItemsSectionTest, TheSteppersStopAtTheEndsOfTheirRanges)
{
    QuestionnaireSpec spec = questionnaireOf({});
    spec.criticalFailThreshold = 20;
    spec.totalFailThreshold = 1;
    loadQuestionnaire(spec);
    showSection();
    EXPECT_FALSE(section->criticalStepper()->incrementButton()->isEnabled());
    EXPECT_FALSE(section->totalStepper()->decrementButton()->isEnabled());
    section->criticalStepper()->decrementButton()->click();
    EXPECT_EQ(storedQuestionnaire()->criticalFailThreshold, 19);
    EXPECT_EQ(storedQuestionnaire()->totalFailThreshold, 1);

    spec.criticalFailThreshold = 1;
    spec.totalFailThreshold = 50;
    replaceQuestionnaire(spec);
    EXPECT_FALSE(section->criticalStepper()->decrementButton()->isEnabled());
    EXPECT_FALSE(section->totalStepper()->incrementButton()->isEnabled());
    EXPECT_EQ(section->totalStepper()->text(), "...or 50+ total fail");
}

TEST_F(QuestionnaireItemsSectionTest, RowsShowTheQuestionItsBadgeAndItsAnswerType)
{
    QuestionnaireItem longQuestion = question("c", false);
    longQuestion.text = QString(400, 'w');
    loadQuestionnaire(questionnaireOf(
        {question("a", true), question("b", false, QuestionnaireAnswerType::numeric), longQuestion}));
    showSection();
    const QList<QuestionnaireItemRow*> rows = section->rows();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(section->countLabel()->text(), "3 items");
    EXPECT_TRUE(rows[0]->criticalBadge()->isVisibleTo(section.get()));
    EXPECT_EQ(rows[0]->answerTypeLabel()->text(), "Yes/No");
    EXPECT_FALSE(rows[1]->criticalBadge()->isVisibleTo(section.get()));
    EXPECT_EQ(rows[1]->answerTypeLabel()->text(), "Numeric");
    EXPECT_LT(rows[2]->textLabel()->minimumSizeHint().width(), 50) << "a long question does not widen the box";

    section->deleteQuestionnaireItem("a");
    section->deleteQuestionnaireItem("b");
    EXPECT_EQ(section->countLabel()->text(), "1 item");
}

TEST_F(QuestionnaireItemsSectionTest, TheFormAppendsNewItemsAndReplacesEditedOnesInPlace)
{
    loadQuestionnaire(questionnaireOf({question("a"), question("b"), question("c")}));
    showSection();
    section->rows()[1]->openButton()->click();
    QuestionnaireItemFormSheet* sheet = section->itemSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->title(), "Edit Item");
    sheet->criticalToggle()->click();
    sheet->saveButton()->click();
    EXPECT_EQ(section->editingQuestionnaireItem(), std::nullopt);

    QuestionnaireItem edited = question("b", true);
    EXPECT_EQ(storedQuestionnaire()->items, (QList{question("a"), edited, question("c")}));
    EXPECT_EQ(storedQuestionnaire()->attributionText, "Adapted from the PHQ");

    section->addItem();
    EXPECT_EQ(section->itemSheet()->title(), "New Item");
    QTest::keyClicks(section->itemSheet()->questionField()->editor(), "Sleep?");
    section->itemSheet()->saveButton()->click();
    const QList<QuestionnaireItem> items = storedQuestionnaire()->items;
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[3].text, "Sleep?");
    EXPECT_EQ(shownIDs(), (QStringList{"a", "b", "c", items[3].id}));
}

// "inf" is text that is not a number, so the item keeps the bound it had, as for any unreadable
// text, and a value the panels file cannot hold never reaches it to stop later saves.
TEST_F(QuestionnaireItemsSectionTest, ABoundTypedAsInfinityKeepsTheStoredOneAndLaterChangesAreSaved)
{
    QuestionnaireItem numeric = question("a", false, QuestionnaireAnswerType::numeric);
    numeric.flagIfAtOrAbove = 5;
    numeric.flagIfAtOrBelow = 1;
    loadQuestionnaire(questionnaireOf({numeric}));
    showSection();
    section->rows()[0]->openButton()->click();
    QuestionnaireItemFormSheet* sheet = section->itemSheet();
    ASSERT_NE(sheet, nullptr);
    sheet->atOrAboveField()->selectAll();
    QTest::keyClicks(sheet->atOrAboveField(), "inf");
    sheet->saveButton()->click();

    EXPECT_EQ(store.panels()[0].questionnaireSpec->items, QList{numeric});
    selectPanel(1);
    store.renameSelectedPanel("Phrases 2");
    EXPECT_EQ(stored()[1].title, "Phrases 2");
    EXPECT_EQ(storedQuestionnaire()->items, QList{numeric});
}

TEST_F(QuestionnaireItemsSectionTest, AnEditedItemDeletedMeanwhileIsNotWritten)
{
    loadQuestionnaire(questionnaireOf({question("a"), question("b")}));
    showSection();
    section->editItem(question("a"));
    section->deleteQuestionnaireItem("a");
    const QByteArray file = fileBytes();
    section->itemSheet()->saveButton()->click();
    EXPECT_EQ(fileBytes(), file);
    EXPECT_EQ(section->editingQuestionnaireItem(), std::nullopt);
}

TEST_F(QuestionnaireItemsSectionTest, DeletingTheLastItemBringsBackTheEmptyText)
{
    loadQuestionnaire(questionnaireOf({question("a")}));
    showSection();
    section->rows()[0]->deleteButton()->click();
    EXPECT_TRUE(storedQuestionnaire()->items.isEmpty());
    EXPECT_TRUE(section->emptyText()->isVisibleTo(section.get()));
    EXPECT_EQ(section->emptyText()->text(), "No items yet \u2014 add one to get started.");
}

TEST_F(QuestionnaireItemsSectionTest, EditsLeaveTheSpecificationTheShownQuestionnaireRunsOn)
{
    PanelDefinition panel = panelWith({}, "Screening");
    panel.kind = PanelKind::questionnaire;
    panel.questionnaireSpec = questionnaireOf({question("a")});
    panel.interactiveSpec = specOf({yesNoFinding("a", true)});
    load({panel});
    showSection();
    section->deleteQuestionnaireItem("a");
    section->attributionEditor()->editor()->moveCursor(QTextCursor::End);
    QTest::keyClicks(section->attributionEditor()->editor(), " 2001");
    EXPECT_EQ(stored().first().interactiveSpec, panel.interactiveSpec);
    EXPECT_EQ(storedQuestionnaire()->attributionText, "Adapted from the PHQ 2001");
}

} // namespace
