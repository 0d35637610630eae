#include "interactive/editors/MultilineTextEditor.h"
#include "interactive/editors/QuestionnaireItemFormSheet.h"
#include "interactive/editors/SegmentedPicker.h"

#include "QtPrinting.h"
#include "SchemePalettes.h"
#include "model/text/UuidText.h"
#include "model/widgets/UnusedTextMark.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <limits>

namespace {

QuestionnaireItem item(QuestionnaireAnswerType type, std::optional<bool> failing = {},
                       std::optional<double> above = {}, std::optional<double> below = {})
{
    QuestionnaireItem made;
    made.id = "ITEM-1";
    made.text = "Falls in the last year?";
    made.isCritical = true;
    made.answerType = type;
    made.failingAnswer = failing;
    made.flagIfAtOrAbove = above;
    made.flagIfAtOrBelow = below;
    return made;
}

TEST(QuestionnaireItemFormTest, SeedsTheItemsValuesWithBoundsAsFloatingPointText)
{
    const QuestionnaireItemForm fresh = QuestionnaireItemForm::seeded(std::nullopt);
    EXPECT_EQ(fresh.text, "");
    EXPECT_FALSE(fresh.isCritical);
    EXPECT_EQ(fresh.answerType, QuestionnaireAnswerType::yesNo);
    EXPECT_TRUE(fresh.failingAnswer);
    EXPECT_EQ(fresh.flagAtOrAbove, "");

    const struct {
        const char* name;
        QuestionnaireItem item;
        bool failingAnswer;
        QString above;
        QString below;
    } cases[] = {
        {"no fail answer opens on yes", item(QuestionnaireAnswerType::yesNo), true, "", ""},
        {"fails on no", item(QuestionnaireAnswerType::yesNo, false), false, "", ""},
        {"whole bound", item(QuestionnaireAnswerType::numeric, {}, 5, {}), true, "5.0", ""},
        {"two bounds", item(QuestionnaireAnswerType::numeric, {}, 2.5, -0.0), true, "2.5", "-0.0"},
        {"tiny and huge", item(QuestionnaireAnswerType::numeric, {}, 0.00001, 1e300), true, "1e-05", "1e+300"},
        {"infinity", item(QuestionnaireAnswerType::numeric, {}, std::numeric_limits<double>::infinity(), {}), true,
         "inf", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QuestionnaireItemForm form = QuestionnaireItemForm::seeded(c.item);
        EXPECT_EQ(form.text, c.item.text);
        EXPECT_TRUE(form.isCritical);
        EXPECT_EQ(form.answerType, c.item.answerType);
        EXPECT_EQ(form.failingAnswer, c.failingAnswer);
        EXPECT_EQ(form.flagAtOrAbove, c.above);
        EXPECT_EQ(form.flagAtOrBelow, c.below);
    }
}

// A new item's bound is saved only when its whole text is one number read with "."; anything else
// is none, as the item had none.
TEST(QuestionnaireItemFormTest, BoundsAreReadStrictlyAndOnlyForNumericQuestions)
{
    const struct {
        QString text;
        std::optional<double> bound;
    } cases[] = {
        {"7", 7.0},    {"7.5", 7.5}, {"-2", -2.0},    {"+1e2", 100.0}, {" 7", {}},   {"7 ", {}},  {"7,5", {}},
        {"seven", {}}, {"", {}},     {"\t", {}},      {"1e999", {}},   {"-1e999", {}}, {"inf", {}}, {"-Infinity", {}},
        {"nan", {}},   {"NaN", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        QuestionnaireItemForm form = QuestionnaireItemForm::seeded(std::nullopt);
        form.text = "Q";
        form.answerType = QuestionnaireAnswerType::numeric;
        form.flagAtOrAbove = c.text;
        form.flagAtOrBelow = c.text;
        const QuestionnaireItem saved = form.built("X");
        EXPECT_EQ(saved.flagIfAtOrAbove, c.bound);
        EXPECT_EQ(saved.flagIfAtOrBelow, c.bound);
        EXPECT_EQ(saved.failingAnswer, std::nullopt);

        form.answerType = QuestionnaireAnswerType::yesNo;
        const QuestionnaireItem yesNo = form.built("X");
        EXPECT_EQ(yesNo.flagIfAtOrAbove, std::nullopt);
        EXPECT_EQ(yesNo.flagIfAtOrBelow, std::nullopt);
        EXPECT_EQ(yesNo.failingAnswer, true);
    }
}

TEST(QuestionnaireItemFormTest, TheQuestionIsTrimmedOfBlanksButNotOfLineBreaks)
{
    const struct {
        QString text;
        bool canSave;
        QString saved;
    } cases[] = {
        {"", false, ""},
        {"  \t ", false, ""},
        {"\n", true, "\n"},
        {"  Dizzy?\t", true, "Dizzy?"},
        {"\n Dizzy? \n", true, "\n Dizzy? \n"},
        {QString(10000, 'q'), true, QString(10000, 'q')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        QuestionnaireItemForm form = QuestionnaireItemForm::seeded(std::nullopt);
        form.text = c.text;
        EXPECT_EQ(form.canSave(), c.canSave);
        EXPECT_EQ(form.built("X").text, c.saved);
    }
}

class QuestionnaireItemFormSheetTest : public ::testing::Test {
protected:
    std::unique_ptr<QuestionnaireItemFormSheet> open(const std::optional<QuestionnaireItem>& edited)
    {
        auto sheet = std::make_unique<QuestionnaireItemFormSheet>(
            edited, [this](const QuestionnaireItem& built) { saved.append(built); });
        sheet->show();
        return sheet;
    }

    QList<QuestionnaireItem> saved;
};

TEST_F(QuestionnaireItemFormSheetTest, ANewItemOpensAsAYesNoQuestionFailingOnYes)
{
    auto sheet = open(std::nullopt);
    EXPECT_EQ(sheet->title(), "New Item");
    EXPECT_EQ(sheet->size(), QSize(440, 420));
    EXPECT_FALSE(sheet->saveButton()->isEnabled());
    EXPECT_FALSE(sheet->criticalToggle()->isChecked());
    EXPECT_EQ(sheet->typePicker()->current(), 0);
    EXPECT_EQ(sheet->failPicker()->current(), 0);
    EXPECT_TRUE(sheet->failPicker()->isVisibleTo(sheet.get()));
    EXPECT_FALSE(sheet->atOrAboveField()->isVisibleTo(sheet.get()));

    QTextEdit* question = sheet->questionField()->editor();
    question->setFocus();
    QTest::keyClicks(question, " \t");
    EXPECT_FALSE(sheet->saveButton()->isEnabled());
    QTest::keyClicks(question, "Dizzy? ");
    EXPECT_TRUE(sheet->saveButton()->isEnabled());
    EXPECT_FALSE(sheet->saveButton()->autoDefault());
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape})
        QTest::keyClick(sheet.get(), key);
    EXPECT_TRUE(saved.isEmpty());
    EXPECT_TRUE(sheet->isVisible());

    QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
    ASSERT_EQ(saved.size(), 1);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_TRUE(uuidFromText(saved[0].id).has_value());
    EXPECT_EQ(saved[0].id, saved[0].id.toUpper());
    EXPECT_EQ(saved[0].text, "Dizzy?");
    EXPECT_EQ(saved[0].failingAnswer, true);
}

TEST_F(QuestionnaireItemFormSheetTest, SwitchingTheTypeOnlyChangesWhatShowsAndWhatIsSaved)
{
    auto sheet = open(item(QuestionnaireAnswerType::numeric, {}, 5, {}));
    EXPECT_EQ(sheet->title(), "Edit Item");
    EXPECT_EQ(sheet->atOrAboveField()->text(), "5.0");
    EXPECT_FALSE(sheet->failPicker()->isVisibleTo(sheet.get()));

    QTest::keyClicks(sheet->atOrBelowField(), "2");
    QTest::mouseClick(sheet->typePicker()->segment(0), Qt::LeftButton);
    EXPECT_FALSE(sheet->atOrBelowField()->isVisibleTo(sheet.get()));
    QTest::mouseClick(sheet->failPicker()->segment(1), Qt::LeftButton);
    sheet->save();
    EXPECT_EQ(saved.last().answerType, QuestionnaireAnswerType::yesNo);
    EXPECT_EQ(saved.last().failingAnswer, false);
    EXPECT_EQ(saved.last().flagIfAtOrAbove, std::nullopt);

    QTest::mouseClick(sheet->typePicker()->segment(1), Qt::LeftButton);
    EXPECT_EQ(sheet->atOrBelowField()->text(), "2");
    sheet->save();
    EXPECT_EQ(saved.last().id, "ITEM-1");
    EXPECT_EQ(saved.last().flagIfAtOrAbove, 5.0);
    EXPECT_EQ(saved.last().flagIfAtOrBelow, 2.0);
    EXPECT_EQ(saved.last().failingAnswer, std::nullopt);
    EXPECT_TRUE(saved.last().isCritical);

    QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(saved.size(), 2);
}

TEST_F(QuestionnaireItemFormSheetTest, RendersBothTypesOffscreen)
{
    const QString folder = qEnvironmentVariable("VANTREL_SCREENSHOTS");
    const std::pair<QString, std::optional<QuestionnaireItem>> cases[] = {
        {"new", std::nullopt}, {"numeric", item(QuestionnaireAnswerType::numeric, {}, 5, 2.5)}};
    const QPalette original = QApplication::palette();
    for (const auto& [scheme, palette] : schemePalettes()) {
        QApplication::setPalette(palette);
        for (const auto& [name, edited] : cases) {
            auto sheet = open(edited);
            for (int round = 0; round < 3; ++round)
                QApplication::processEvents();
            const QImage shot = sheet->grab().toImage();
            EXPECT_EQ(shot.size(), QSize(440, 420) * sheet->devicePixelRatio());
            if (!folder.isEmpty())
                shot.save(QDir(folder).filePath(QString("item-%1-%2.png").arg(scheme, name)));
        }
    }
    QApplication::setPalette(original);
}

} // namespace

// An empty bound is no bound; a text that is not one finite number, as the strict reading has it,
// is marked and keeps the bound the item had, so a slip of the keyboard never drops a stored one.
TEST_F(QuestionnaireItemFormSheetTest, ABoundThatIsNoNumberIsMarkedAndKeepsTheStoredOne)
{
    const struct {
        QString typed;
        bool marked;
        std::optional<double> saved;
    } cases[] = {
        {"", false, std::nullopt}, {"12.5", false, 12.5}, {"7", false, 7.0},     {"-2", false, -2.0},
        {"nan", true, 12.5},       {"1e999", true, 12.5}, {"-1e999", true, 12.5}, {"inf", true, 12.5},
        {"abc", true, 12.5},       {" 12.5", true, 12.5}, {"12.5 ", true, 12.5},  {"12,5", true, 12.5},
        {"13x", true, 12.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        auto sheet = open(item(QuestionnaireAnswerType::numeric, {}, 12.5, 12.5));
        for (QLineEdit* field : {sheet->atOrAboveField(), sheet->atOrBelowField()}) {
            EXPECT_EQ(field->text(), "12.5");
            field->setFocus();
            field->selectAll();
            QTest::keyClick(field, Qt::Key_Backspace);
            QTest::keyClicks(field, c.typed);
            EXPECT_EQ(field->text(), c.typed);
            EXPECT_EQ(UnusedTextMark::isSet(field), c.marked);
        }
        QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
        ASSERT_FALSE(saved.isEmpty());
        EXPECT_EQ(saved.last().flagIfAtOrAbove, c.saved);
        EXPECT_EQ(saved.last().flagIfAtOrBelow, c.saved);
    }
}
