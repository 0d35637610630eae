#include "SettingsFixture.h"
#include "ShownToolTip.h"

#include "app/settings/BackupTab.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

class BackupTabTest : public SettingsFixture {
protected:
    BackupTab& openBackupTab()
    {
        open();
        view->tabs()->setCurrentIndex(1);
        return *view->findChild<BackupTab*>();
    }
};

TEST_F(BackupTabTest, FrequencyChoicesFollowAutomaticBackupsAndKeepTheirValue)
{
    openBackupTab();
    auto* frequency = control<QWidget>("backupFrequency");
    EXPECT_TRUE(frequency->isVisible());
    for (QRadioButton* choice : frequency->findChildren<QRadioButton*>()) {
        if (choice->text() == "Weekly")
            choice->click();
    }
    EXPECT_EQ(stored("settings.backupInterval"), "Weekly");
    control<QCheckBox>("autoBackupEnabled")->click();
    EXPECT_EQ(stored("settings.autoBackupEnabled"), false);
    EXPECT_FALSE(frequency->isVisible());
    EXPECT_TRUE(control<QPushButton>("backupNow")->isVisible());
    EXPECT_EQ(stored("settings.backupInterval"), "Weekly");
}

TEST_F(BackupTabTest, RetentionStopsAtItsEndsAndTheCaptionFollows)
{
    openBackupTab();
    auto* stepper = control<QSpinBox>("backupsToRetain");
    stepper->setValue(0);
    EXPECT_EQ(stored("settings.backupsToRetain"), 1);
    EXPECT_TRUE(control<QLabel>("retentionCaption")->text().startsWith("Keeps your 1 most recent automatic backups"));
    stepper->setValue(51);
    EXPECT_EQ(stored("settings.backupsToRetain"), 50);
    EXPECT_EQ(control<QLabel>("retentionCaption")->text(), BackupTab::retentionCaption(50));
    EXPECT_TRUE(BackupTab::retentionCaption(50).endsWith("Manual backups are never deleted."));
}

struct BackupNowCase {
    const char* name;
    bool panelsFile;
    // Makes the snapshot impossible to write.
    bool blockSnapshots;
    QString alert;
    int snapshots;
};

void PrintTo(const BackupNowCase& c, std::ostream* os)
{
    *os << c.name;
}

class BackupNowTest : public BackupTabTest, public ::testing::WithParamInterface<BackupNowCase> {};

TEST_P(BackupNowTest, SaysWhetherTheSnapshotWasWritten)
{
    if (GetParam().panelsFile)
        sandbox.writePanels({samplePanel("Clinic")});
    if (GetParam().blockSnapshots) {
        QDir().mkpath(sandbox.backupsFolder());
        QFile file(QDir(sandbox.backupsFolder()).filePath("Snapshots"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    openBackupTab();
    control<QPushButton>("backupNow")->click();
    ASSERT_EQ(alerts.requests().size(), 1);
    EXPECT_EQ(alerts.requests()[0].message, GetParam().alert);
    EXPECT_EQ(alerts.requests()[0].style,
              GetParam().alert == "Backup Failed" ? Alert::Style::critical : Alert::Style::informational);
    EXPECT_EQ(alerts.requests()[0].buttons, QStringList({"OK"}));
    EXPECT_EQ(sandbox.snapshotNames().size(), GetParam().snapshots);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, BackupNowTest,
                         ::testing::Values(BackupNowCase{"Written", true, false, "Backup Complete", 1},
                                           BackupNowCase{"NoPanelsFileYet", false, false, "Backup Complete", 0},
                                           BackupNowCase{"SnapshotFailed", true, true, "Backup Failed", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BackupTabTest, LocationIsChosenResetAndRevealed)
{
    // A name that reads like markup shows as written.
    const QString unwritable = sandbox.home.filePath("<i>a-file-not-a-folder");
    QFile(unwritable).open(QIODevice::WriteOnly);
    chosenFolders = {unwritable};
    openBackupTab();
    auto* location = view->findChild<QWidget*>("backupLocation");
    auto* defaultText = location->findChild<QLabel*>("defaultLocation");
    EXPECT_EQ(defaultText->text(), "Using default: ~/.local/share/Vantrel/Backups");

    control<QPushButton>("chooseBackupLocation")->click();
    EXPECT_EQ(stored("settings.customBackupLocation"), unwritable);
    EXPECT_FALSE(defaultText->isVisible());
    auto* custom = location->findChild<QLabel*>("customLocation");
    EXPECT_EQ(shownToolTip(custom->toolTip()), unwritable);
    EXPECT_FALSE(custom->text().contains("&lt;"));
    control<QPushButton>("revealBackups")->click();
    ASSERT_EQ(workspace.openedUrls().size(), 1);
    EXPECT_EQ(workspace.openedUrls()[0], QUrl::fromLocalFile(sandbox.backupsFolder()))
        << "a folder that cannot hold backups falls back to the default";
    EXPECT_TRUE(QFileInfo(sandbox.backupsFolder()).isDir());

    location->findChild<QAbstractButton*>("resetLocation")->click();
    EXPECT_FALSE(stored("settings.customBackupLocation").isValid());
    EXPECT_TRUE(defaultText->isVisible());
}
