/*
 * Drives the form for creating or editing a finding through its real widgets and checks what it
 * shows, what its form() state holds and what Save hands over. The fixture opens a sheet whose
 * save callback appends to a list, so a test acts by clicks, keys or picker changes and then reads
 * the last saved finding. Rows are found by object name after pending events have run, because the
 * form adds and removes them while it is open. The type picker is addressed by index: 0 side
 * select, 1 graded by side, 2 yes/no, 3 numeric.
 */
#include "interactive/editors/FindingFormSheet.h"
#include "interactive/editors/LabeledStepper.h"
#include "interactive/editors/MultilineTextEditor.h"

#include "QtPrinting.h"
#include "SchemePalettes.h"
#include "TempHome.h"
#include "WheelTurn.h"
#include "model/text/UuidText.h"
#include "model/widgets/UnusedTextMark.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using Input = InteractiveFindingInput;

// GoogleTest builds a new fixture object for each test, so every test starts with an empty saved
// list and its own home.
class FindingFormSheetTest : public ::testing::Test {
protected:
    // No finding opens the sheet for a new one, a finding opens it for editing. The callback
    // captures the fixture, so the sheet must not outlive it; the tests keep it in a local
    // variable.
    std::unique_ptr<FindingFormSheet> open(const std::optional<InteractiveFinding>& finding,
                                           const QStringList& categories = {})
    {
        auto sheet = std::make_unique<FindingFormSheet>(finding, categories,
                                                        [this](const InteractiveFinding& built) { saved.append(built); });
        sheet->show();
        return sheet;
    }

    // Collects the rows of one object name that are not hidden inside the sheet. Callers index the
    // result, so they rely on findChildren returning rows in the order in which the form shows
    // them. Fetch the rows again after any change that adds or removes some.
    static QList<QWidget*> rows(const FindingFormSheet& sheet, const QString& name)
    {
        // Rows added to a shown form appear one event later.
        QApplication::processEvents();
        QList<QWidget*> found;
        for (QWidget* row : sheet.findChildren<QWidget*>(name)) {
            // Asks whether the row would show if the sheet did, so the answer does not depend on
            // the window itself. The cast is needed because isVisibleTo takes a pointer to a
            // non-const widget.
            if (row->isVisibleTo(const_cast<FindingFormSheet*>(&sheet)))
                found.append(row);
        }
        return found;
    }

    static bool showsText(const QWidget& widget, const QString& text)
    {
        QList<const QLabel*> labels;
        // findChildren returns descendants only, so a widget that is itself a label has to be
        // added by hand.
        if (const auto* itself = qobject_cast<const QLabel*>(&widget))
            labels.append(itself);
        for (const QLabel* label : widget.findChildren<QLabel*>())
            labels.append(label);
        for (const QLabel* label : labels) {
            if (label->text() == text && label->isVisibleTo(widget.window()))
                return true;
        }
        return false;
    }

    // Call this before the action that opens the dialog. The modal dialog blocks its caller in an
    // event loop of its own, and the zero timer fires inside that loop. An empty path cancels the
    // dialog. The title pointer is written later, from the timer, so its target must still be
    // alive then.
    static void pickInNextFileDialog(const QString& path, QString* title = nullptr)
    {
        QTimer::singleShot(0, [path, title] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            // Leaves only the lambda when it fails; the test function itself goes on.
            ASSERT_NE(dialog, nullptr);
            if (title)
                *title = dialog->windowTitle();
            if (path.isEmpty()) {
                dialog->reject();
                return;
            }
            dialog->selectFile(path);
            // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so
            // the file dialog's own version still runs.
            static_cast<QDialog*>(dialog)->accept();
        });
    }

    TempHome home;
    // One entry for each save, in order, so last() is the outcome of the latest one.
    QList<InteractiveFinding> saved;
};

TEST_F(FindingFormSheetTest, ANewFindingSavesOnceWithAFreshIdAndStaysOpen)
{
    auto sheet = open(std::nullopt);
    EXPECT_EQ(sheet->title(), "New Finding");
    EXPECT_EQ(sheet->size(), QSize(550, 700));
    EXPECT_FALSE(sheet->saveButton()->isEnabled());
    EXPECT_EQ(sheet->typePicker()->currentText(), "Side Select (L/R)");
    EXPECT_TRUE(showsText(*sheet->currentKindEditor(), "Simple left/right side selection"));
    // Qt makes push buttons in a dialog auto-default, which would let Return press Save from a
    // text field, so both properties have to be off.
    EXPECT_FALSE(sheet->saveButton()->autoDefault() || sheet->saveButton()->isDefault());

    QTest::keyClicks(sheet->testNameField(), "   ");
    EXPECT_FALSE(sheet->saveButton()->isEnabled());
    // Typed behind the three spaces, so the field holds blanks on both sides of the word. The
    // saved name is trimmed to Romberg.
    QTest::keyClicks(sheet->testNameField(), "Romberg ");
    ASSERT_TRUE(sheet->saveButton()->isEnabled());
    // Neither button has a key: Return saves nothing and Escape does not close the sheet.
    for (QWidget* target : {static_cast<QWidget*>(sheet->testNameField()), static_cast<QWidget*>(sheet.get())}) {
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
            QTest::keyClick(target, key);
    }
    EXPECT_TRUE(saved.isEmpty());
    EXPECT_TRUE(sheet->isVisible());

    QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
    ASSERT_EQ(saved.size(), 1);
    EXPECT_TRUE(sheet->isVisible());
    const InteractiveFinding& finding = saved[0];
    // A new finding gets a readable UUID as its id, written in upper case.
    EXPECT_TRUE(uuidFromText(finding.id).has_value());
    EXPECT_EQ(finding.id, finding.id.toUpper());
    EXPECT_EQ(finding.testName, "Romberg");
    // The type picker was not touched, so a default input stands for side select. The untouched
    // rationale and grade texts are saved as no value, not as empty ones.
    EXPECT_EQ(finding.input, Input{});
    EXPECT_TRUE(finding.implications.isEmpty());
    EXPECT_EQ(finding.clinicalRationale, std::nullopt);
    EXPECT_EQ(finding.gradedResponses, std::nullopt);
    EXPECT_TRUE(finding.includeInOutput);
}

TEST_F(FindingFormSheetTest, CancelNeverSavesAndAnEditedFindingKeepsItsId)
{
    InteractiveFinding finding;
    // Not a UUID on purpose: an existing id is carried through as it is, without being checked or
    // replaced.
    finding.id = "KEEP-ME";
    finding.testName = "Gait";
    finding.input = Input{Input::YesNo{false}};
    auto sheet = open(finding);
    EXPECT_EQ(sheet->title(), "Edit Finding");
    EXPECT_EQ(sheet->currentKindEditor()->findChild<QComboBox*>("flagsWhen")->currentText(), "No");

    sheet->save();
    // Saving does not close the sheet, so a second save delivers the finding again instead of
    // being ignored.
    sheet->save();
    ASSERT_EQ(saved.size(), 2);
    EXPECT_EQ(saved[0].id, "KEEP-ME");
    EXPECT_EQ(saved[0].input, (Input{Input::YesNo{false}}));

    QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(saved.size(), 2);
}

TEST_F(FindingFormSheetTest, TheYesNoChoicesSaveTheirFailingAnswer)
{
    auto sheet = open(std::nullopt);
    sheet->testNameField()->setText("Q");
    sheet->typePicker()->setCurrentIndex(2);
    // Looked up after the switch, because currentKindEditor() returns the editor of the kind
    // chosen at that moment.
    auto* flags = sheet->currentKindEditor()->findChild<QComboBox*>("flagsWhen");
    ASSERT_NE(flags, nullptr);
    EXPECT_EQ(flags->currentText(), "Any Answer");
    // No value means that any answer flags. Any Answer comes last because the picker starts on it;
    // chosen first, it would change nothing and so prove nothing.
    const std::pair<QString, std::optional<bool>> choices[] = {{"Yes", true}, {"No", false}, {"Any Answer", std::nullopt}};
    for (const auto& [text, failing] : choices) {
        flags->setCurrentText(text);
        sheet->save();
        EXPECT_EQ(saved.last().input, (Input{Input::YesNo{failing}})) << text.toStdString();
    }
}

TEST_F(FindingFormSheetTest, GradedBySideShowsItsStepperAndRemovesOnlyWhileTwoTypesExist)
{
    auto sheet = open(std::nullopt);
    sheet->testNameField()->setText("Sway");
    sheet->typePicker()->setCurrentIndex(1);
    QWidget* editor = sheet->currentKindEditor();
    auto* attempts = editor->findChild<LabeledStepper*>();
    ASSERT_NE(attempts, nullptr);
    EXPECT_EQ(attempts->text(), "Max Attempts: 10");
    ASSERT_EQ(rows(*sheet, "failureTypeRow").size(), 1);
    // With a single failure type there is no remove button, so a graded finding cannot lose its
    // last type.
    EXPECT_TRUE(rows(*sheet, "removeFailureType").isEmpty());

    auto* add = editor->findChild<QPushButton*>();
    for (QPushButton* button : editor->findChildren<QPushButton*>()) {
        if (button->text() == "Add Failure Type")
            add = button;
    }
    QTest::mouseClick(add, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(rows(*sheet, "failureTypeRow").size(), 2);
    EXPECT_EQ(rows(*sheet, "failureTypeRow")[1]->findChild<QLineEdit*>()->text(), "Type 2");
    EXPECT_EQ(rows(*sheet, "removeFailureType").size(), 2);

    // Clearing a label blocks Save only while the kind is graded.
    QLineEdit* label = rows(*sheet, "failureTypeRow")[0]->findChild<QLineEdit*>();
    // Save also depends on the labels of the failure types, but just for the kind in use:
    // switching to yes/no enables it although the label is still empty, and switching back
    // disables it again.
    label->clear();
    EXPECT_FALSE(sheet->saveButton()->isEnabled());
    sheet->typePicker()->setCurrentIndex(2);
    EXPECT_TRUE(sheet->saveButton()->isEnabled());
    sheet->typePicker()->setCurrentIndex(1);
    EXPECT_FALSE(sheet->saveButton()->isEnabled());
    // Uses the pointer fetched before the two switches, so the editor must keep its widgets while
    // another kind is shown.
    QTest::keyClicks(label, "Sway");

    QTest::mouseClick(qobject_cast<QToolButton*>(rows(*sheet, "removeFailureType")[1]), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(rows(*sheet, "failureTypeRow").size(), 1);
    EXPECT_TRUE(rows(*sheet, "removeFailureType").isEmpty());

    sheet->save();
    const auto graded = std::get<Input::GradedBySide>(saved.last().input.answer);
    EXPECT_EQ(graded.maxAttempts, 10);
    ASSERT_EQ(graded.failureTypes.size(), 1);
    // The first type keeps its key fail although its label was typed anew; the key does not follow
    // the label.
    EXPECT_EQ(graded.failureTypes[0], (GradedFailureType{"fail", "Sway", 1}));
}

TEST_F(FindingFormSheetTest, SteppersStopAtTheEndsOfTheirRanges)
{
    auto sheet = open(std::nullopt);
    sheet->typePicker()->setCurrentIndex(1);
    auto* attempts = sheet->currentKindEditor()->findChild<LabeledStepper*>();
    // From 10, fifteen steps would reach 25; the value stops at 20. The surplus clicks do nothing
    // because click() has no effect on a disabled button.
    for (int i = 0; i < 15; ++i)
        attempts->incrementButton()->click();
    EXPECT_EQ(attempts->value(), 20);
    EXPECT_FALSE(attempts->incrementButton()->isEnabled());
    // From 20, twenty-five steps down would reach -5; the value stops at 1.
    for (int i = 0; i < 25; ++i)
        attempts->decrementButton()->click();
    EXPECT_EQ(attempts->value(), 1);
    EXPECT_FALSE(attempts->decrementButton()->isEnabled());
    // form() already holds the new value without a save, so the steppers write through at each
    // change.
    EXPECT_EQ(std::get<Input::GradedBySide>(sheet->form().inputType.answer).maxAttempts, 1);

    auto* weight = rows(*sheet, "failureTypeRow")[0]->findChild<LabeledStepper*>();
    // A weight starts at 1, and nine steps would make 10; its range ends at 5.
    for (int i = 0; i < 9; ++i)
        weight->incrementButton()->click();
    EXPECT_EQ(weight->text(), "Weight: 5");
    EXPECT_EQ(std::get<Input::GradedBySide>(sheet->form().inputType.answer).failureTypes[0].weight, 5);
}

TEST_F(FindingFormSheetTest, ThresholdFieldsShowTheirTextsAndComeBackAfterASwitch)
{
    NumericThreshold three;
    three.op = NumericOperator::greaterThan;
    three.value = 3.0;
    NumericThreshold quarter;
    quarter.value = 0.25;
    InteractiveFinding finding;
    finding.id = "N";
    finding.testName = "Count";
    finding.input = Input{Input::Numeric{{three, quarter}}};
    auto sheet = open(finding);

    // Fetches the rows at each call, so the same lambda can be used before and after the kind is
    // switched.
    auto fieldTexts = [&] {
        QStringList texts;
        for (QWidget* row : rows(*sheet, "thresholdRow"))
            texts << row->findChild<QLineEdit*>()->text();
        return texts;
    };
    // Whole numbers are shown without a decimal part: 3.0 reads 3.
    EXPECT_EQ(fieldTexts(), QStringList({"3", "0.25"}));
    EXPECT_EQ(rows(*sheet, "thresholdRow")[0]->findChild<QComboBox*>()->currentText(),
              displayLabel(NumericOperator::greaterThan));

    QLineEdit* first = rows(*sheet, "thresholdRow")[0]->findChild<QLineEdit*>();
    // A comma does not read as a decimal point. The text must survive the trip to side select and
    // back, while the saved value stays at the last number that was understood, 3.0.
    first->setText("3,5");
    sheet->typePicker()->setCurrentIndex(0);
    sheet->typePicker()->setCurrentIndex(3);
    QApplication::processEvents();
    EXPECT_EQ(fieldTexts(), QStringList({"3,5", "0.25"}));
    sheet->save();
    EXPECT_EQ(std::get<Input::Numeric>(saved.last().input.answer).thresholds[0].value, 3.0);

    for (int remaining = 2; remaining > 0; --remaining) {
        // Removes the first row each time; the next one moves up to index 0, so the rows are
        // fetched again in each round.
        QTest::mouseClick(rows(*sheet, "thresholdRow")[0]->findChild<QToolButton*>("removeThreshold"), Qt::LeftButton);
        QApplication::processEvents();
    }
    EXPECT_TRUE(showsText(*sheet->currentKindEditor(), "No thresholds \u2014 finding never auto-flags."));
}

TEST_F(FindingFormSheetTest, ACustomCategoryKeepsItsTextWhileAListedOneIsChosen)
{
    auto sheet = open(std::nullopt, {"Motor", "Sensory"});
    EXPECT_TRUE(showsText(*sheet, "No categories added. Findings without categories can still be scored."));
    sheet->addImplicationRow();
    // value(0) gives null for an empty list, so a missing row fails the assertion below instead of
    // indexing out of range.
    QWidget* row = rows(*sheet, "implicationRow").value(0);
    ASSERT_NE(row, nullptr);
    auto* picker = row->findChild<QComboBox*>();
    auto* custom = row->findChild<QLineEdit*>();
    // A new row starts on the first offered category, so the free text field stays hidden until
    // Custom is picked.
    EXPECT_EQ(picker->currentText(), "Motor");
    EXPECT_FALSE(custom->isVisibleTo(sheet.get()));
    picker->setCurrentText("Custom\u2026");
    EXPECT_TRUE(custom->isVisibleTo(sheet.get()));
    custom->setText(" Balance ");
    // Choosing a listed category hides the custom text but must not clear it, blanks included, so
    // that a mistaken choice loses nothing.
    picker->setCurrentText("Sensory");
    EXPECT_FALSE(custom->isVisibleTo(sheet.get()));
    picker->setCurrentText("Custom\u2026");
    EXPECT_EQ(custom->text(), " Balance ");

    sheet->testNameField()->setText("T");
    sheet->save();
    ASSERT_EQ(saved.last().implications.size(), 1);
    // The name is trimmed on saving while the field keeps its blanks. Same side and 1 are what an
    // untouched new row holds.
    EXPECT_EQ(saved.last().implications[0], (InteractiveImplication{"Balance", InteractiveSideRule::sameSide, 1}));
}

TEST_F(FindingFormSheetTest, WithoutOfferedCategoriesANewRowAsksForItsName)
{
    auto sheet = open(std::nullopt);
    sheet->addImplicationRow();
    QWidget* row = rows(*sheet, "implicationRow").value(0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->findChild<QComboBox*>()->currentText(), "Custom\u2026");
    QLineEdit* name = row->findChild<QLineEdit*>();
    EXPECT_TRUE(name->isVisibleTo(sheet.get()));
    EXPECT_EQ(name->placeholderText(), "Category name");
    EXPECT_EQ(name->text(), "");
    QTest::mouseClick(row->findChild<QToolButton*>(), Qt::LeftButton);
    EXPECT_TRUE(rows(*sheet, "implicationRow").isEmpty());
    // The row has to leave the form state as well as the screen, or a removed implication would
    // still be there to save.
    EXPECT_TRUE(sheet->form().implicationRows.isEmpty());
}

TEST_F(FindingFormSheetTest, TypingAGradesTextMakesAResponseThatItsClearButtonRemoves)
{
    auto sheet = open(std::nullopt);
    // For side select the first grade row belongs to the key L.
    QWidget* left = rows(*sheet, "gradeRow")[0];
    QLineEdit* field = left->findChild<QLineEdit*>();
    auto* clear = left->findChild<QToolButton*>("gradeClear");
    EXPECT_FALSE(clear->isEnabled());
    QTest::keyClicks(field, "ok");
    EXPECT_TRUE(clear->isEnabled());
    EXPECT_EQ(sheet->form().gradedResponses.value("L"), (GradedResponseInfo{"", "ok", std::nullopt}));
    // Two backspaces empty the field again. The entry is then removed from the map, not kept with
    // an empty description, so contains() turns false.
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_FALSE(clear->isEnabled());
    EXPECT_FALSE(sheet->form().gradedResponses.contains("L"));

    QTest::keyClicks(field, "again");
    QTest::mouseClick(clear, Qt::LeftButton);
    EXPECT_FALSE(sheet->form().gradedResponses.contains("L"));
    EXPECT_EQ(rows(*sheet, "gradeRow")[0]->findChild<QLineEdit*>()->text(), "");
}

TEST_F(FindingFormSheetTest, ChoosingAPictureReplacesTheGradesTextAndShowsTheImageSettings)
{
    const QString picture = home.filePath("grade.png");
    // A real picture is written, because the form is expected to import a readable file and not
    // just to note a path.
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(picture));

    auto sheet = open(std::nullopt);
    EXPECT_FALSE(sheet->imageSettings()->isVisibleTo(sheet.get()));
    ASSERT_EQ(rows(*sheet, "gradeRow").size(), 3);
    sheet->setResponseText("left text", "L");

    // Armed with an empty path, the dialog is cancelled, and the text entered before must stay.
    pickInNextFileDialog(QString());
    sheet->chooseImage("L");
    EXPECT_EQ(sheet->form().gradedResponses.value("L").description, QString("left text"));

    QString dialogTitle;
    pickInNextFileDialog(picture, &dialogTitle);
    sheet->chooseImage("L");
    EXPECT_EQ(dialogTitle, "Choose Image for L");
    // Held as a copy, because clearResponse() below removes the entry while the path is still
    // needed.
    const GradedResponseInfo response = sheet->form().gradedResponses.value("L");
    EXPECT_EQ(response.description, std::nullopt);
    // The response refers to a file in the import folder, not to the picked one.
    EXPECT_TRUE(response.imagePath.contains("PanelImages/Imported/")) << response.imagePath.toStdString();
    EXPECT_TRUE(QFileInfo::exists(response.imagePath));
    QApplication::processEvents();
    EXPECT_TRUE(sheet->imageSettings()->isVisibleTo(sheet.get()));
    EXPECT_EQ(rows(*sheet, "gradeRow")[0]->findChild<QLineEdit*>()->text(), "");
    EXPECT_EQ(rows(*sheet, "gradeRow")[0]->findChild<QToolButton*>("gradeImage")->toolTip(), "Tap to replace image");

    sheet->sizePicker()->setCurrentText("Medium");
    // Hides the image settings, since no response has a picture any more. The imported file stays
    // on disk, and the size picked before is saved although its picker is hidden.
    sheet->clearResponse("L");
    QApplication::processEvents();
    EXPECT_FALSE(sheet->imageSettings()->isVisibleTo(sheet.get()));
    EXPECT_TRUE(QFileInfo::exists(response.imagePath));
    sheet->testNameField()->setText("T");
    sheet->save();
    EXPECT_EQ(saved.last().imageSize, InteractiveImageSize::medium);
    EXPECT_EQ(saved.last().gradedResponses, std::nullopt);
}

TEST_F(FindingFormSheetTest, TheGradeRowsFollowTheKindAndKeepResponsesOfOtherKinds)
{
    auto sheet = open(std::nullopt);
    sheet->testNameField()->setText("T");
    sheet->setResponseText("left", "L");
    // The first label in each grade row carries the key under which its response is stored.
    auto badges = [&] {
        QStringList keys;
        for (QWidget* row : rows(*sheet, "gradeRow"))
            keys << row->findChild<QLabel*>()->text();
        return keys;
    };
    // Side select comes last, so the loop ends by switching back to the kind for which the text
    // under L was entered.
    const std::pair<int, QStringList> kinds[] = {
        {1, {"fail", "fail|L", "fail|R", "L", "R"}},
        {2, {"yes", "no"}},
        {3, {"0", "1", "2", "3", "4", "5"}},
        {0, {"L", "R", "selected"}},
    };
    for (const auto& [kind, keys] : kinds) {
        sheet->typePicker()->setCurrentIndex(kind);
        EXPECT_EQ(badges(), keys) << kind;
    }
    EXPECT_EQ(rows(*sheet, "gradeRow")[0]->findChild<QLineEdit*>()->text(), "left");
    // Yes/no offers no row for L, yet the response is saved with it: changing the kind does not
    // drop the responses of other kinds.
    sheet->typePicker()->setCurrentIndex(2);
    sheet->save();
    EXPECT_EQ(saved.last().gradedResponses->value("L").description, QString("left"));
}

TEST_F(FindingFormSheetTest, TheImagePickersOfferTheGlobalSettingAsNoValue)
{
    InteractiveFinding finding;
    finding.id = "I";
    finding.testName = "Pictures";
    finding.imageSize = InteractiveImageSize::small;
    // Unconstrained is a real choice, shown as Fit to Content. It differs from having no value,
    // which stands for the global setting.
    finding.imageAspectRatio = ImageAspectRatio::unconstrained;
    auto sheet = open(finding);
    EXPECT_EQ(sheet->sizePicker()->currentText(), "Small");
    EXPECT_EQ(sheet->aspectRatioPicker()->currentText(), "Fit to Content");
    QStringList ratios;
    for (int index = 0; index < sheet->aspectRatioPicker()->count(); ++index)
        ratios << sheet->aspectRatioPicker()->itemText(index);
    EXPECT_EQ(ratios, QStringList({"Use Global Setting", "1:1 Square", "4:3 Landscape", "3:4 Portrait",
                                   "16:9 Landscape", "9:16 Portrait", "Fit to Content"}));
    sheet->sizePicker()->setCurrentText("Use Global Setting");
    sheet->aspectRatioPicker()->setCurrentText("Use Global Setting");
    sheet->save();
    EXPECT_EQ(saved.last().imageSize, std::nullopt);
    EXPECT_EQ(saved.last().imageAspectRatio, std::nullopt);
}

TEST_F(FindingFormSheetTest, AnUnreadablePictureKeepsItsPathAndTheGradesRow)
{
    const QString broken = home.filePath("broken.png");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The name ends in png but the bytes are no picture, so the file exists and cannot be decoded.
    file.write("not a picture");
    file.close();

    InteractiveFinding finding;
    finding.id = "G";
    finding.testName = "Grades";
    finding.input = Input{Input::Numeric{}};
    // The keys of a numeric finding run from 0 to 5, so the response under 2 belongs to the third
    // row. It holds a path and a text together, and saving must return both unchanged.
    finding.gradedResponses = QMap<QString, GradedResponseInfo>{{"2", {broken, "two", std::nullopt}}};
    auto sheet = open(finding);
    ASSERT_EQ(rows(*sheet, "gradeRow").size(), 6);
    EXPECT_EQ(rows(*sheet, "gradeRow")[2]->findChild<QLineEdit*>()->text(), "two");
    EXPECT_TRUE(rows(*sheet, "gradeRow")[0]->findChild<QToolButton*>("gradeClear")->isEnabled() == false);
    sheet->save();
    EXPECT_EQ(saved.last().gradedResponses->value("2"), (GradedResponseInfo{broken, "two", std::nullopt}));
}

// Renders the form of each kind, light and dark, for a look by eye. Writes PNGs only when
// VANTREL_SCREENSHOTS names a folder.
TEST_F(FindingFormSheetTest, RendersEveryKindOffscreen)
{
    const QString folder = qEnvironmentVariable("VANTREL_SCREENSHOTS");
    InteractiveFinding finding;
    finding.id = "S";
    finding.testName = "Romberg";
    finding.findingDescription = "Stands with feet together";
    finding.clinicalRationale = "Proprioceptive loss shows with eyes closed.";
    // One category is on the offered list and one is not, so both forms of the implication row are
    // drawn.
    finding.implications = {{"Vestibular", InteractiveSideRule::sameSide, 1},
                            {"Own", InteractiveSideRule::oppositeSide, 1}};
    // The palette belongs to the whole application, so it is put back at the end, or later tests
    // would run with the last scheme.
    const QPalette original = QApplication::palette();
    for (const auto& [scheme, palette] : schemePalettes()) {
        QApplication::setPalette(palette);
        for (int kind = 0; kind < 4; ++kind) {
            auto sheet = open(kind == 0 ? std::nullopt : std::optional(finding), {"Vestibular", "Cerebellar"});
            sheet->typePicker()->setCurrentIndex(kind);
            if (kind == 3) {
                sheet->currentKindEditor()->findChild<QPushButton*>()->click();
                sheet->setResponseText("Normal", "0");
            }
            // Handling one round of events can post new layout work, so a few rounds run before
            // the picture is taken.
            for (int round = 0; round < 3; ++round)
                QApplication::processEvents();
            const QImage shot = sheet->grab().toImage();
            // grab() returns device pixels, so the logical size is scaled: at a ratio of 2 the
            // picture measures 1100 by 1400.
            EXPECT_EQ(shot.size(), QSize(550, 700) * sheet->devicePixelRatio());
            if (folder.isEmpty())
                continue;
            shot.save(QDir(folder).filePath(QString("finding-%1-%2.png").arg(scheme).arg(kind)));
            // The whole form, below the fold too.
            sheet->findChild<QScrollArea*>()->widget()->grab().save(
                QDir(folder).filePath(QString("finding-%1-%2-form.png").arg(scheme).arg(kind)));
        }
    }
    QApplication::setPalette(original);
}

} // namespace

// The field must not show a number other than the one saved: text that does not read as a
// number keeps the last value and is marked as not used until a number is typed again, also
// after the rows are built again.
TEST_F(FindingFormSheetTest, AThresholdTextThatIsNoNumberIsMarkedAndKeepsTheLastValue)
{
    InteractiveFinding finding;
    finding.id = "N";
    finding.testName = "Count";
    finding.input = Input{Input::Numeric{{NumericThreshold{}}}};
    auto sheet = open(finding);
    // Looks the field up at every use, because adding a threshold can replace the row's widgets.
    auto field = [&] { return rows(*sheet, "thresholdRow")[0]->findChild<QLineEdit*>(); };
    EXPECT_FALSE(UnusedTextMark::isSet(field()));

    // The cases run on one field and build on each other: 2.5 sets the value, the next five are
    // refused and leave it at 2.5, and -1e2 is read as -100 and takes the mark away. A leading
    // blank and the word nan are refused too.
    const struct {
        QString typed;
        bool marked;
        double saved;
    } cases[] = {{"2.5", false, 2.5}, {"2,5", true, 2.5}, {"", true, 2.5},  {"abc", true, 2.5},
                 {" 3", true, 2.5},   {"nan", true, 2.5}, {"-1e2", false, -100}};
    for (const auto& c : cases) {
        field()->setText(c.typed);
        EXPECT_EQ(UnusedTextMark::isSet(field()), c.marked) << c.typed.toStdString();
        // The mark must also be visible: the text colour differs from the sheet's own exactly when
        // the text is unused.
        EXPECT_EQ(field()->palette().color(QPalette::Text) != sheet->palette().color(QPalette::Text), c.marked)
            << c.typed.toStdString();
        sheet->save();
        EXPECT_EQ(std::get<Input::Numeric>(saved.last().input.answer).thresholds[0].value, c.saved)
            << c.typed.toStdString();
    }

    // Leaves refused text in the first row before a second is added. Text and mark must both
    // outlast that, and the new row must start without a mark.
    field()->setText("2,5");
    for (QPushButton* button : sheet->findChildren<QPushButton*>()) {
        if (button->text() == "Add Threshold")
            QTest::mouseClick(button, Qt::LeftButton);
    }
    ASSERT_EQ(rows(*sheet, "thresholdRow").size(), 2);
    EXPECT_EQ(field()->text(), "2,5");
    EXPECT_TRUE(UnusedTextMark::isSet(field()));
    EXPECT_FALSE(UnusedTextMark::isSet(rows(*sheet, "thresholdRow")[1]->findChild<QLineEdit*>()));
}

// Scrolling the form passes over its pickers; a choice changes only in a picker the user has
// clicked or tabbed into.
TEST_F(FindingFormSheetTest, TheWheelOverAPickerScrollsTheFormAndLeavesTheChoice)
{
    InteractiveFinding finding;
    finding.id = "N";
    finding.testName = "Count";
    // Eight implications make the form taller than its viewport. The assertion on the scroll bar's
    // maximum guards this, since a form that cannot scroll would prove nothing.
    for (int i = 0; i < 8; ++i)
        finding.implications.append({QString("Category %1").arg(i), InteractiveSideRule::sameSide, 1});
    finding.input = Input{Input::Numeric{{NumericThreshold{}}}};
    auto sheet = open(finding);
    QApplication::processEvents();
    auto* form = sheet->findChild<QScrollArea*>();
    ASSERT_GT(form->verticalScrollBar()->maximum(), 0);
    QComboBox* op = rows(*sheet, "thresholdRow")[0]->findChild<QComboBox*>();
    // Covers a picker that belongs to the sheet itself and one inside a threshold row that was
    // built from the finding.
    const QList<QComboBox*> pickers = {sheet->typePicker(), op};
    for (QComboBox* picker : pickers) {
        const int chosen = picker->currentIndex();
        const int scrolled = form->verticalScrollBar()->value();
        // The direction depends on where the form stands, so that there is room to move: one way
        // from the top, the other way from anywhere else.
        turnWheelOver(picker, scrolled == 0 ? 1 : -1);
        EXPECT_EQ(picker->currentIndex(), chosen) << picker->currentText().toStdString();
        EXPECT_NE(form->verticalScrollBar()->value(), scrolled);
        // The wheel must not give the picker focus either, or the next turn would change its
        // choice.
        EXPECT_FALSE(picker->hasFocus());
    }
}
