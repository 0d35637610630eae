/*
 * Checks how text fields, and two forms that use them, treat texts too long to edit. A field given
 * such a text turns read-only and shows its start with a note, while the whole text has to survive
 * a save. The field tests try lengths around each limit and then a short text on the same field.
 * The form tests fill a sheet with huge texts, click one checkbox, save through the button and
 * compare what the callback receives with the input.
 */
#include "interactive/editors/FindingFormSheet.h"
#include "interactive/editors/LineTextField.h"
#include "interactive/editors/MultilineTextEditor.h"
#include "interactive/editors/QuestionnaireItemFormSheet.h"
#include "model/widgets/TooLongToEdit.h"

#include "HugeText.h"
#include "QtPrinting.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

// The note under a field, when it shows.
QString shownNote(const QWidget& field)
{
    // isVisibleTo tells whether a label would show along with the field, so the answer does not
    // depend on the field itself being on screen. The first such label wins, so another visible
    // label in the field would be taken for the note.
    for (const QLabel* label : field.findChildren<QLabel*>()) {
        if (label->isVisibleTo(&field))
            return label->text();
    }
    return {};
}

// Texts just within a field's limit, just past it and far past it.
QList<std::pair<QString, bool>> textsAround(qsizetype limit)
{
    // Has to be longer than the limit, or left(limit + 1) would return a text that still fits. A
    // text of exactly the limit is accepted.
    const QString huge = hugeText();
    return {{huge.left(limit), false}, {huge.left(limit + 1), true}, {huge, true}};
}

// Passes when a field given `text` shows it as it should: past its limit refused, read-only,
// with its start and the note; else whole and editable.
void expectShown(const QWidget& field, const QString& text, bool refused, bool refuses, bool readOnly,
                 const QString& shown)
{
    // The length goes into each message to tell which of the texts failed.
    EXPECT_EQ(refuses, refused) << text.size();
    EXPECT_EQ(readOnly, refused) << text.size();
    EXPECT_EQ(shown, refused ? VisibleText::of(text) : text) << text.size();
    EXPECT_EQ(shownNote(field), refused ? TooLongToEdit::message(text.size()) : QString()) << text.size();
}

TEST(LineTextFieldTest, RefusesATextPastItsLimitUntilATextThatFitsComes)
{
    for (const auto& [text, refused] : textsAround(TooLongToEdit::lineLimit)) {
        LineTextField field;
        // QLineEdit signals textChanged for a text set by code too, so the count of zero below
        // means that the field fills its line edit silently and no listener takes the shortened
        // text for an edit.
        QSignalSpy changes(field.lineEdit(), &QLineEdit::textChanged);
        field.setText(text);
        field.show();
        EXPECT_FALSE(field.grab().isNull());
        expectShown(field, text, refused, field.refusesText(), field.lineEdit()->isReadOnly(), field.lineEdit()->text());
        EXPECT_EQ(changes.count(), 0);

        const QString fits = QStringLiteral("Knee");
        // The same field is used again, so a read-only state or a note left over from a refused
        // text would show up here.
        field.setText(fits);
        expectShown(field, fits, false, field.refusesText(), field.lineEdit()->isReadOnly(), field.lineEdit()->text());
    }
    EXPECT_EQ(TooLongToEdit::message(5'242'880),
              QStringLiteral("This text is 5,242,880 characters long, too long to edit here. It is kept whole."));
}

// Unlike the line edit above, this field does signal a text set by code: once, with all of it.
// text() also returns the whole text, while the inner editor may hold only its start.
TEST(MultilineTextEditorHugeTest, RefusesATextPastItsLimitAndStillHandsBackAllOfIt)
{
    for (const auto& [text, refused] : textsAround(TooLongToEdit::multilineLimit)) {
        MultilineTextEditor field(QStringLiteral("Explanation"), QString(), 44, 120, QFont());
        QSignalSpy changes(&field, &MultilineTextEditor::textChanged);
        field.setText(text);
        field.show();
        EXPECT_FALSE(field.grab().isNull());
        expectShown(field, text, refused, field.refusesText(), field.editor()->isReadOnly(),
                    field.editor()->toPlainText());
        EXPECT_EQ(field.text(), text);
        ASSERT_EQ(changes.count(), 1);
        EXPECT_EQ(changes.at(0).at(0).toString(), text);

        // Setting an equal text must stay silent, so the count is still one.
        field.setText(text);
        EXPECT_EQ(changes.count(), 1);
        const QString fits = QStringLiteral("Knee");
        field.setText(fits);
        expectShown(field, fits, false, field.refusesText(), field.editor()->isReadOnly(), field.text());
    }
}

TEST(HugeTextFormsTest, TheFindingFormShowsTheStartOfEveryTextAndSavesEachWhole)
{
    const QString huge = hugeText();
    // Not among the offered categories, so this implication goes through the custom text and the
    // first one through the offered category. Both routes carry a huge text.
    const QString customCategory = hugeText(QStringLiteral("Custom"));
    InteractiveFinding finding;
    finding.id = QStringLiteral("F1");
    finding.testName = huge;
    finding.findingDescription = huge;
    finding.clinicalRationale = huge;
    finding.input = {InteractiveFindingInput::GradedBySide{3, {GradedFailureType{QStringLiteral("t"), huge, 1}}}};
    finding.implications = {InteractiveImplication{huge, InteractiveSideRule::sameSide, 1},
                            InteractiveImplication{customCategory, InteractiveSideRule::sameSide, 1}};
    finding.gradedResponses = QMap<QString, GradedResponseInfo>{{QStringLiteral("L"), {QString(), huge, {}}}};
    // The sheet's callback fills this list through a reference, so it is declared before the sheet
    // and outlives it.
    QList<InteractiveFinding> saved;
    FindingFormSheet sheet(finding, {huge}, [&](const InteractiveFinding& built) { saved << built; });
    sheet.show();
    EXPECT_FALSE(sheet.grab().isNull());
    // A huge text must not be laid out whole, and a huge category or label must not push a button
    // out of the sheet.
    EXPECT_LE(longestLaidOutText(sheet), mostLaidOutOfAText);
    EXPECT_EQ(buttonsPastTheRightEdge(sheet), QStringList());
    EXPECT_TRUE(sheet.testNameField()->isReadOnly());
    EXPECT_TRUE(sheet.descriptionField()->isReadOnly());
    EXPECT_TRUE(sheet.rationaleEditor()->editor()->isReadOnly());

    // A real change before saving shows that the finding is built from the form and not handed
    // back as it came.
    sheet.criticalToggle()->click();
    sheet.saveButton()->click();
    // Stops the test unless the callback ran exactly once, because the list could be empty where
    // constFirst() is called.
    ASSERT_EQ(saved.size(), 1);
    const InteractiveFinding& built = saved.constFirst();
    EXPECT_TRUE(built.isCritical);
    EXPECT_EQ(built.testName, huge);
    EXPECT_EQ(built.findingDescription, huge);
    EXPECT_EQ(built.clinicalRationale, huge);
    EXPECT_EQ(std::get<InteractiveFindingInput::GradedBySide>(built.input.answer).failureTypes.at(0).label, huge);
    ASSERT_EQ(built.implications.size(), 2);
    EXPECT_EQ(built.implications.at(0).category, huge);
    EXPECT_EQ(built.implications.at(1).category, customCategory);
    EXPECT_EQ(built.gradedResponses->value(QStringLiteral("L")).description, huge);
}

TEST(HugeTextFormsTest, TheQuestionnaireItemFormShowsTheStartOfTheQuestionAndSavesItWhole)
{
    QuestionnaireItem item;
    item.id = QStringLiteral("Q1");
    item.text = hugeText();
    item.answerType = QuestionnaireAnswerType::yesNo;
    QList<QuestionnaireItem> saved;
    QuestionnaireItemFormSheet sheet(item, [&](const QuestionnaireItem& built) { saved << built; });
    sheet.show();
    EXPECT_FALSE(sheet.grab().isNull());
    EXPECT_LE(longestLaidOutText(sheet), mostLaidOutOfAText);
    EXPECT_EQ(buttonsPastTheRightEdge(sheet), QStringList());
    EXPECT_TRUE(sheet.questionField()->editor()->isReadOnly());

    // The click changes a field other than the question, so the save has to take the question from
    // the whole text and not from the start on show.
    sheet.criticalToggle()->click();
    sheet.saveButton()->click();
    ASSERT_EQ(saved.size(), 1);
    EXPECT_TRUE(saved.constFirst().isCritical);
    EXPECT_EQ(saved.constFirst().text, item.text);
}

} // namespace
