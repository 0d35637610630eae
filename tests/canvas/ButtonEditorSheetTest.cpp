#include "canvas/ButtonEditorSheet.h"
#include "canvas/OutputKindOption.h"

#include "QtPrinting.h"
#include "TempHome.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

struct Saved {
    QString label;
    QString output;
    std::optional<QString> imagePath;
};

class ButtonEditorSheetTest : public ::testing::Test {
protected:
    std::unique_ptr<ButtonEditorSheet> open(std::optional<QString> output, std::optional<QString> imagePath = {})
    {
        PanelButton button(QUuid::createUuid(), "Label", 0, 0, 60, 30);
        button.output = std::move(output);
        button.setImagePath(std::move(imagePath));
        auto sheet = std::make_unique<ButtonEditorSheet>(
            button, "Edit Button",
            [this](const QString& label, const QString& text, const std::optional<QString>& image) {
                saved.append({label, text, image});
            });
        sheet->show();
        return sheet;
    }

    // Picks `path` in the file dialog the next action opens.
    static void pickInNextFileDialog(const QString& path)
    {
        QTimer::singleShot(0, [path] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->selectFile(path);
            static_cast<QDialog*>(dialog)->accept();
        });
    }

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
    sheet->textEditor()->setPlainText("kept until cancel");
    QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
    EXPECT_TRUE(saved.isEmpty());
    EXPECT_EQ(sheet->result(), QDialog::Rejected);
}

TEST_F(ButtonEditorSheetTest, AChosenImageIsImportedAtOnceAndAChosenFileIsNot)
{
    const QString picked = home.path() + "/scan.png";
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(picked));

    auto sheet = open(std::nullopt);
    sheet->setOutputType(SimpleOutputType::image);
    EXPECT_EQ(sheet->chooseImageButton()->text(), QStringLiteral("Choose Image\u2026"));
    pickInNextFileDialog(picked);
    QTest::mouseClick(sheet->chooseImageButton(), Qt::LeftButton);
    const QString imported = sheet->form().imagePath;
    EXPECT_TRUE(imported.startsWith(home.dataHome() + "/Vantrel/PanelImages/Imported/")) << imported.toStdString();
    EXPECT_TRUE(QFileInfo::exists(imported));
    EXPECT_EQ(sheet->chooseImageButton()->text(), QStringLiteral("Change Image\u2026"));

    sheet->setOutputType(SimpleOutputType::file);
    pickInNextFileDialog(picked);
    QTest::mouseClick(sheet->chooseFileButton(), Qt::LeftButton);
    EXPECT_EQ(sheet->form().filePath, picked);

    sheet->setOutputType(SimpleOutputType::image);
    sheet->save();
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0].output, "{{image:" + imported + "}}");
    EXPECT_EQ(saved[0].imagePath, imported);
}

TEST_F(ButtonEditorSheetTest, ACancelledChooserLeavesTheFieldAlone)
{
    auto sheet = open(QString("{{file:/docs/a.pdf}}"));
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    QTest::mouseClick(sheet->chooseFileButton(), Qt::LeftButton);
    EXPECT_EQ(sheet->form().filePath, "/docs/a.pdf");
    EXPECT_EQ(sheet->chooseFileButton()->text(), QStringLiteral("Change File\u2026"));
}

TEST_F(ButtonEditorSheetTest, ReturnSavesAndEscapeCancels)
{
    auto sheet = open(std::nullopt);
    sheet->labelField()->setFocus();
    QTest::keyClick(sheet->labelField(), Qt::Key_Return);
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0].label, "Label");

    auto other = open(std::nullopt);
    QTest::keyClick(other->labelField(), Qt::Key_Escape);
    EXPECT_EQ(other->result(), QDialog::Rejected);
    EXPECT_FALSE(other->isVisible());
    EXPECT_EQ(saved.size(), 1);
}
