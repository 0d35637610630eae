/*
 * Drives the button editor's dialog through its widgets and looks at what it hands to its save
 * callback. The fixture opens a sheet on a button made for the test and collects each callback in
 * a list, so a test can see what was saved and how often. File dialogs block the click that opens
 * them, so the step that answers one must be queued before that click. The files involved are kept
 * in a temporary home.
 */
#include "canvas/ButtonEditorSheet.h"
#include "canvas/OutputKindOption.h"
#include "model/text/VisibleText.h"
#include "model/widgets/TooLongToEdit.h"

#include "QtPrinting.h"
#include "TempHome.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The arguments of one call to the save callback.
struct Saved {
    QString label;
    QString output;
    std::optional<QString> imagePath;
};

// The callback writes into the fixture, which outlives the sheets because they are locals of the
// tests.
class ButtonEditorSheetTest : public ::testing::Test {
protected:
    std::unique_ptr<ButtonEditorSheet> open(std::optional<QString> output, std::optional<QString> imagePath = {},
                                            const QString& label = "Label")
    {
        PanelButton button(QUuid::createUuid(), label, 0, 0, 60, 30);
        button.output = std::move(output);
        button.setImagePath(std::move(imagePath));
        auto sheet = std::make_unique<ButtonEditorSheet>(
            button, "Edit Button",
            [this](const QString& label, const QString& text, const std::optional<QString>& image) {
                // Appends rather than overwrites, so a second call for one Save would show in the
                // size of the list.
                saved.append({label, text, image});
            });
        sheet->show();
        return sheet;
    }

    // Picks `path` in the file dialog the next action opens.
    static void pickInNextFileDialog(const QString& path)
    {
        // The timer fires once events are handled again, which is inside the file dialog's own
        // loop. By then the dialog is the active modal widget.
        QTimer::singleShot(0, [path] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->selectFile(path);
            // accept() is protected in QFileDialog but public in QDialog, so the call goes through
            // the base class. It is virtual and still runs the file dialog's own version.
            static_cast<QDialog*>(dialog)->accept();
        });
    }

    // Imported images land below its data folder, away from the user's real one.
    TempHome home;
    QList<Saved> saved;
};

} // namespace

TEST_F(ButtonEditorSheetTest, OpensOnTheKindOfTheOutputWithItsValue)
{
    auto sheet = open(QString("{{url:https://x.org}}"));
    EXPECT_TRUE(sheet->kindOption(SimpleOutputType::link)->isSelected());
    EXPECT_FALSE(sheet->kindOption(SimpleOutputType::text)->isSelected());
    EXPECT_EQ(sheet->linkField()->text(), "https://x.org");
    EXPECT_EQ(sheet->labelField()->text(), "Label");
    EXPECT_EQ(sheet->labelField()->placeholderText(), "Text shown on the button");
    EXPECT_TRUE(sheet->saveButton()->isEnabled());
    EXPECT_EQ(sheet->width(), 380);
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
}

TEST_F(ButtonEditorSheetTest, SaveHandsOverTheChosenKindOnceAndCloses)
{
    auto sheet = open(QString("typed"));
    sheet->labelField()->setText(" New ");
    QTest::mouseClick(sheet->kindOption(SimpleOutputType::link), Qt::LeftButton);
    sheet->linkField()->setText("example.org");
    QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0].label, " New ");
    EXPECT_EQ(saved[0].output, "{{url:https://example.org}}");
    EXPECT_FALSE(saved[0].imagePath);
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(sheet->result(), QDialog::Accepted);
}

// A file may hold a label or an output far longer than a field edits: the sheet shows its
// beginning, read-only, says why, and Save hands back the whole text, never the part shown.
TEST_F(ButtonEditorSheetTest, TextsTooLongToEditShowTheirBeginningReadOnlyAndAreSavedWhole)
{
    // Six characters times 8000 make the 48,000 of the first note; eleven times 13,000 make the
    // 143,000 of the second.
    const QString label = QString("Label ").repeated(8000);
    const QString output = QString("Typed text ").repeated(13000);
    // Collects the notes on long texts from all labels of the sheet. The comparison below relies
    // on the label's note coming before the one for the output.
    const auto notes = [](const ButtonEditorSheet& sheet) {
        QStringList found;
        for (const QLabel* note : sheet.findChildren<QLabel*>()) {
            if (note->text().contains("too long to edit here"))
                found << note->text();
        }
        return found;
    };
    auto sheet = open(output, {}, label);
    EXPECT_TRUE(sheet->labelField()->isReadOnly());
    EXPECT_EQ(sheet->labelField()->text(), VisibleText::of(label));
    EXPECT_EQ(sheet->labelField()->cursorPosition(), 0) << "shown from its beginning";
    EXPECT_TRUE(sheet->textEditor()->isReadOnly());
    EXPECT_EQ(sheet->textEditor()->toPlainText(), VisibleText::of(output));
    EXPECT_EQ(notes(*sheet),
              QStringList({"This text is 48,000 characters long, too long to edit here. It is kept whole.",
                           "This text is 143,000 characters long, too long to edit here. It is kept whole."}));
    // The fields hold just the beginning at this point, so the whole texts must come from
    // somewhere other than the widgets.
    sheet->save();
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0].label, label);
    EXPECT_EQ(saved[0].output, output);

    // The address in front adds 20 characters, which puts the link over the limit for one line by
    // that much.
    const QString link = "https://example.org/" + QString(TooLongToEdit::lineLimit, 'a');
    auto linked = open("{{url:" + link + "}}");
    EXPECT_TRUE(linked->linkField()->isReadOnly());
    linked->save();
    ASSERT_EQ(saved.size(), 2);
    EXPECT_EQ(saved[1].output, "{{url:" + link + "}}");

    // Texts of exactly the limit can still be edited, so the limits themselves are allowed lengths
    // and no note appears.
    auto longest = open(QString(TooLongToEdit::multilineLimit, 'x'), {}, QString(TooLongToEdit::lineLimit, 'y'));
    EXPECT_FALSE(longest->labelField()->isReadOnly());
    EXPECT_FALSE(longest->textEditor()->isReadOnly());
    EXPECT_EQ(longest->labelField()->text().size(), TooLongToEdit::lineLimit);
    EXPECT_TRUE(notes(*longest).isEmpty());
}

// Save follows the form after each change: a blank label disables it, and so does the file kind
// while no file is chosen. Text needs no content, so a label is enough there.
TEST_F(ButtonEditorSheetTest, ABlankLabelOrAMissingChoiceDisablesSaveAndCancelSavesNothing)
{
    auto sheet = open(std::nullopt);
    sheet->labelField()->setText("  ");
    EXPECT_FALSE(sheet->saveButton()->isEnabled());
    sheet->labelField()->setText("L");
    EXPECT_TRUE(sheet->saveButton()->isEnabled());
    sheet->setOutputType(SimpleOutputType::file);
    EXPECT_FALSE(sheet->saveButton()->isEnabled());
    EXPECT_EQ(sheet->chooseFileButton()->text(), QStringLiteral("Choose File\u2026"));
    sheet->setOutputType(SimpleOutputType::text);
    // Gives Cancel something to discard; otherwise an empty list of saves would prove little.
    sheet->textEditor()->setPlainText("kept until cancel");
    QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
    EXPECT_TRUE(saved.isEmpty());
    EXPECT_EQ(sheet->result(), QDialog::Rejected);
}

TEST_F(ButtonEditorSheetTest, AChosenImageIsImportedAtOnceAndAChosenFileIsNot)
{
    const QString picked = home.path() + "/scan.png";
    // A real picture, small but readable, to be picked for the import.
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(picked));

    auto sheet = open(std::nullopt);
    sheet->setOutputType(SimpleOutputType::image);
    EXPECT_EQ(sheet->chooseImageButton()->text(), QStringLiteral("Choose Image\u2026"));
    // Must come before the click, which returns only after the file dialog has closed.
    pickInNextFileDialog(picked);
    QTest::mouseClick(sheet->chooseImageButton(), Qt::LeftButton);
    // Read before anything is saved: the form already points to the copy in the import folder, not
    // to the file picked.
    const QString imported = sheet->form().imagePath;
    EXPECT_TRUE(imported.startsWith(home.dataHome() + "/Vantrel/PanelImages/Imported/")) << imported.toStdString();
    EXPECT_TRUE(QFileInfo::exists(imported));
    EXPECT_EQ(sheet->chooseImageButton()->text(), QStringLiteral("Change Image\u2026"));

    sheet->setOutputType(SimpleOutputType::file);
    pickInNextFileDialog(picked);
    QTest::mouseClick(sheet->chooseFileButton(), Qt::LeftButton);
    // A file output keeps the path as picked, although it is the same picture that was copied a
    // moment ago.
    EXPECT_EQ(sheet->form().filePath, picked);

    // The imported path outlasts the detour to the file kind, so going back needs no second
    // choice. Saving hands it over twice, inside the output and as the button's picture.
    sheet->setOutputType(SimpleOutputType::image);
    sheet->save();
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0].output, "{{image:" + imported + "}}");
    EXPECT_EQ(saved[0].imagePath, imported);
}

TEST_F(ButtonEditorSheetTest, ACancelledChooserLeavesTheFieldAlone)
{
    auto sheet = open(QString("{{file:/docs/a.pdf}}"));
    // Queued before the click for the same reason as in pickInNextFileDialog(), but this closes
    // the dialog without choosing.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    QTest::mouseClick(sheet->chooseFileButton(), Qt::LeftButton);
    EXPECT_EQ(sheet->form().filePath, "/docs/a.pdf");
    // The button says Change rather than Choose while a file is set, so the text also shows that
    // the old path was kept.
    EXPECT_EQ(sheet->chooseFileButton()->text(), QStringLiteral("Change File\u2026"));
}

TEST_F(ButtonEditorSheetTest, ReturnSavesAndEscapeCancels)
{
    auto sheet = open(std::nullopt);
    sheet->labelField()->setFocus();
    // The key goes to the label field, not to the Save button, so Return must save from within the
    // field.
    QTest::keyClick(sheet->labelField(), Qt::Key_Return);
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0].label, "Label");

    auto other = open(std::nullopt);
    QTest::keyClick(other->labelField(), Qt::Key_Escape);
    EXPECT_EQ(other->result(), QDialog::Rejected);
    EXPECT_FALSE(other->isVisible());
    // Still the one entry from the first sheet: Escape closed the second without calling the
    // callback.
    EXPECT_EQ(saved.size(), 1);
}
