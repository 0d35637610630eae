/*
 * Presses the import button of a real control and checks what the user would meet: the file
 * dialog, the alert and the store's panels. Recording presenters stand in for the dialogs, so a
 * test queues the path to be chosen first, then presses, then reads the recorded requests. The
 * control works on the sandbox's store, which is where a successful import shows.
 */
#include "ExchangeSandbox.h"

#include "exchange/widgets/ImportPanelControl.h"
#include "model/document/JsonWriter.h"
#include "platform/alert/RecordingAlertPresenter.h"
#include "platform/filedialog/RecordingFileDialogPresenter.h"

#include <QFile>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class ImportPanelControlTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the presenters exist when they are
    // installed, and they are in place before a test presses the button.
    ImportPanelControlTest()
    {
        FileDialog::use(dialogs);
        Alert::use(alerts);
    }

    void pressImport() { QTest::mouseClick(control.findChild<QPushButton*>(), Qt::LeftButton); }

    ExchangeSandbox sandbox;
    RecordingFileDialogPresenter dialogs;
    RecordingAlertPresenter alerts;
    // Declared after the sandbox because it is built from the sandbox's store and toasts, and is
    // destroyed before them.
    ImportPanelControl control{sandbox.store, sandbox.toasts};
};

TEST_F(ImportPanelControlTest, TheButtonOpensOneFileDialogForPanelFiles)
{
    const auto* button = control.findChild<QPushButton*>();
    EXPECT_EQ(button->text(), "Import");
    EXPECT_FALSE(button->icon().isNull());
    EXPECT_EQ(button->toolTip(), "Import a panel from a .vtp or .ivtp file");
    EXPECT_EQ(button->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);

    // No path is queued, so this is a cancelled dialog: it must add nothing and raise no alert.
    pressImport();
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests()[0].mode, FileDialog::Mode::open);
    EXPECT_EQ(dialogs.requests()[0].nameFilters, QStringList{"Panel files (*.vtp *.ivtp *.json)"});
    EXPECT_TRUE(sandbox.store.panels().isEmpty());
    EXPECT_TRUE(alerts.requests().isEmpty());
}

TEST_F(ImportPanelControlTest, AValidFileIsAddedAndSelectedWithoutAnAlert)
{
    const PanelDefinition panel = samplePanel("Knee", 2);
    dialogs.chooseNext(sandbox.writeFile("Knee.vtp", JsonWriter::textOf(panel).value()));
    pressImport();
    EXPECT_EQ(sandbox.store.panels(), QList<PanelDefinition>{panel});
    EXPECT_EQ(sandbox.store.selectedPanelID(), panel.id);
    EXPECT_TRUE(alerts.requests().isEmpty());
}

TEST_F(ImportPanelControlTest, FailuresShowImportFailedWithTheirOwnDescriptionAndTheControlStaysReady)
{
    // Choices are used up in the order queued: the first press gets the JSON file, the second the
    // empty package folder.
    dialogs.chooseNext(sandbox.writeFile("notes.json", "{\"title\": \"not a panel\"}"));
    dialogs.chooseNext(sandbox.home.filePath("Empty.vtppkg"));
    QDir().mkpath(sandbox.home.filePath("Empty.vtppkg"));
    pressImport();
    pressImport();
    // Hands the control a failed result directly, so its alert is checked without a file that
    // cannot be opened.
    control.handleImport({{}, QStringLiteral("The file could not be opened.")});

    ASSERT_EQ(alerts.requests().size(), 3);
    const QStringList descriptions{"This file doesn't look like a Vantrel panel export.",
                                   "Package is missing panel.json file", "The file could not be opened."};
    for (int index = 0; index < 3; ++index) {
        EXPECT_EQ(alerts.requests()[index].message, "Import Failed");
        EXPECT_EQ(alerts.requests()[index].informativeText, descriptions[index]);
        EXPECT_EQ(alerts.requests()[index].buttons, QStringList{"OK"});
    }
    EXPECT_TRUE(sandbox.store.panels().isEmpty());
}

TEST_F(ImportPanelControlTest, APipeChosenForImportIsRefusedWithoutBeingWaitedOn)
{
    const QString pipe = sandbox.home.filePath("Pipe.vtp");
    // Opening a pipe to read normally waits for a writer, and this one has none: an importer that
    // simply opened it would hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    dialogs.chooseNext(pipe);
    pressImport();
    ASSERT_EQ(alerts.requests().size(), 1);
    EXPECT_EQ(alerts.requests()[0].message, "Import Failed");
    EXPECT_TRUE(alerts.requests()[0].informativeText.contains("not an ordinary file"))
        << alerts.requests()[0].informativeText.toStdString();
    EXPECT_TRUE(sandbox.store.panels().isEmpty());
}

} // namespace
