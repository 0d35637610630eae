#include "SettingsFixture.h"

#include "app/updates/Updater.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace {

class RecordingUpdater final : public Updater {
public:
    bool automaticallyChecksForUpdates() const override { return checks; }
    void setAutomaticallyChecksForUpdates(bool value) override { checks = value; }
    bool automaticallyDownloadsUpdates() const override { return downloads; }
    void setAutomaticallyDownloadsUpdates(bool value) override { downloads = value; }
    void checkForUpdates() override { ++checkCount; }

    bool checks = true;
    bool downloads = false;
    int checkCount = 0;
};

} // namespace

class OtherTabTest : public SettingsFixture {
protected:
    void openOtherTab()
    {
        open();
        view->tabs()->setCurrentIndex(view->tabs()->count() - 1);
    }
};

TEST_F(OtherTabTest, DownloadFollowsAutomaticChecksAndBothReachTheUpdater)
{
    RecordingUpdater recording;
    recording.downloads = true;
    updater = &recording;
    openOtherTab();
    auto* checks = control<QCheckBox>("automaticallyCheckForUpdates");
    auto* download = control<QCheckBox>("automaticallyDownloadUpdates");
    EXPECT_TRUE(download->isChecked()) << "the window starts from the updater's flags";
    EXPECT_EQ(stored("updater.automaticallyDownloadUpdates"), true);

    checks->click();
    EXPECT_FALSE(recording.checks);
    EXPECT_EQ(stored("updater.automaticallyCheckForUpdates"), false);
    EXPECT_FALSE(download->isEnabled());
    EXPECT_TRUE(download->isChecked());

    checks->click();
    EXPECT_TRUE(download->isEnabled());
    download->click();
    EXPECT_FALSE(recording.downloads);
    EXPECT_EQ(stored("updater.automaticallyDownloadUpdates"), false);

    control<QPushButton>("checkForUpdatesNow")->click();
    EXPECT_EQ(recording.checkCount, 1);
}

TEST_F(OtherTabTest, WithoutAnUpdaterTheTogglesStillStore)
{
    openOtherTab();
    EXPECT_TRUE(control<QCheckBox>("automaticallyCheckForUpdates")->isChecked());
    EXPECT_FALSE(control<QCheckBox>("automaticallyDownloadUpdates")->isChecked());
    control<QCheckBox>("automaticallyDownloadUpdates")->click();
    control<QCheckBox>("automaticallyCheckForUpdates")->click();
    control<QPushButton>("checkForUpdatesNow")->click();
    EXPECT_EQ(stored("updater.automaticallyCheckForUpdates"), false);
    EXPECT_EQ(stored("updater.automaticallyDownloadUpdates"), true);
}

TEST_F(OtherTabTest, VersionShowsTheShortVersionOrNothing)
{
    openOtherTab();
    EXPECT_EQ(control<QLabel>("version")->text(), "Version 3.2");
    EXPECT_TRUE(control<QLabel>("version")->isVisible());
    version.clear();
    openOtherTab();
    EXPECT_FALSE(control<QLabel>("version")->isVisible());
}

TEST_F(OtherTabTest, CrashReportsOffAndOnStartANewSession)
{
    sandbox.settings.setSimpleMode(true);
    openOtherTab();
    auto* reports = control<QCheckBox>("errorReportingEnabled");
    EXPECT_EQ(reports->text(), "Send anonymous crash && error reports") << "the \"&\" is shown, not taken as a mnemonic";
    const int sessions = sandbox.reporting.client.sessionStarts();
    reports->click();
    EXPECT_EQ(stored("settings.errorReportingEnabled"), false);
    EXPECT_EQ(sandbox.reporting.client.closeCount(), 1);
    reports->click();
    EXPECT_EQ(stored("settings.errorReportingEnabled"), true);
    EXPECT_EQ(sandbox.reporting.client.sessionStarts(), sessions + 1);
}
