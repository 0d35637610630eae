/*
 * Checks that reporting starts with the right options, stays silent when switched off, and sends
 * failures and breadcrumbs in the expected form. A recording client stands where reports would
 * leave the program, and the settings come from a defaults object belonging to the sandbox. Most
 * tests store a value, call start() or a reporting function, and then read what the client
 * recorded. The last builds its own settings files to see what damaged ones lead to.
 */
#include "model/reporting/ErrorReporting.h"
#include "model/settings/SettingsManager.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/reporting/RecordingReportingClient.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include "ReportingSandbox.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

const QString enabledKey = QStringLiteral("settings.errorReportingEnabled");

class ErrorReportingTest : public ::testing::Test {
protected:
    // Has to stay the first member: the two references below are bound to its parts in order of
    // declaration.
    ReportingSandbox sandbox;
    UserDefaults& defaults = sandbox.defaults;
    RecordingReportingClient& client = sandbox.client;
};

TEST_F(ErrorReportingTest, StartsWithTheFixedOptionsTheUserAndTheAppInfo)
{
    // Stored before start(), which takes the endpoint from the defaults when it is called.
    defaults.set(ErrorReporting::endpointKey, QStringLiteral("https://reports.example.org/api/7"));
    ErrorReporting::start();

    ASSERT_EQ(client.startCount(), 1);
    const ReportingOptions options = *client.startedWith();
    EXPECT_EQ(options.endpoint, "https://reports.example.org/api/7");
    EXPECT_EQ(options.environment, "production");
    // Two runs of non-space characters, the second in parentheses, as in "1.2 (34)".
    EXPECT_TRUE(options.releaseName.contains(QRegularExpression(QStringLiteral(R"(^\S+ \(\S+\)$)"))));
    EXPECT_EQ(options.tracesSampleRate, 0.2);
    EXPECT_FALSE(options.sendDefaultPersonalData);
    EXPECT_TRUE(options.automaticSessionTracking);
    EXPECT_EQ(options.sessionTrackingIntervalMs, 30000);
    EXPECT_EQ(options.maximumBreadcrumbs, 100);

    const ReportingScope scope = client.scope();
    EXPECT_EQ(scope.userID(), ErrorReporting::anonymousUserID());
    const QVariantMap info = scope.context(QStringLiteral("app_info"));
    EXPECT_EQ(info.value("platform").toString(), "Linux");
    EXPECT_FALSE(info.value("app_version").toString().isEmpty());
    EXPECT_FALSE(info.value("build_number").toString().isEmpty());
    EXPECT_FALSE(info.value("os_version").toString().isEmpty());
}

TEST_F(ErrorReportingTest, OnlyAStoredFalseKeepsTheClientStopped)
{
    struct Case {
        QVariant stored;
        bool starts;
    };
    // Only the boolean false stops reporting. No stored value, the text "false" and the integer 0
    // all leave it on, so a value of the wrong type doesn't count as a choice.
    for (const Case& c : {Case{QVariant(), true}, Case{false, false}, Case{true, true},
                          Case{QStringLiteral("false"), true}, Case{qint64(0), true}}) {
        client.clear();
        // An invalid variant means that nothing is stored. The key must then be removed, because
        // the value of the case before is still there.
        if (c.stored.isValid())
            defaults.set(enabledKey, c.stored);
        else
            defaults.remove(enabledKey);
        ErrorReporting::start();
        EXPECT_EQ(client.startCount(), c.starts ? 1 : 0) << c.stored.toString().toStdString();
        EXPECT_EQ(ErrorReporting::isEnabled(), c.starts);
    }
}

TEST_F(ErrorReportingTest, WhileSwitchedOffNothingIsRecorded)
{
    defaults.set(enabledKey, false);
    // start() is called as usual, so the silence below comes from the switch and not from a
    // missing start.
    ErrorReporting::start();
    ErrorReporting::addBreadcrumb(QStringLiteral("lifecycle"), QStringLiteral("App initializing"));
    ErrorReporting::trackFeature(QStringLiteral("import_panel"));
    ErrorReporting::captureWarning(QStringLiteral("w"));
    ErrorReporting::reportFailure({QStringLiteral("d"), 1, QStringLiteral("x")}, {{"action", "save_panels"}});
    EXPECT_TRUE(client.breadcrumbs().empty());
    EXPECT_TRUE(client.captures().empty());
}

TEST_F(ErrorReportingTest, TheAnonymousIDIsMadeOnceAndRemadeWhenDeleted)
{
    const QString first = ErrorReporting::anonymousUserID();
    EXPECT_TRUE(first.contains(QRegularExpression(
        QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"))));
    EXPECT_EQ(ErrorReporting::anonymousUserID(), first);
    // Writes reach the file later, so a second object reading the same path has to wait for them.
    defaults.waitForWrites();
    EXPECT_EQ(UserDefaults(defaults.filePath()).stringValue(ErrorReporting::anonymousUserIDKey), first);
    // Without its stored value the old id can't be recovered, and the next request makes a new
    // one.
    defaults.remove(ErrorReporting::anonymousUserIDKey);
    EXPECT_NE(ErrorReporting::anonymousUserID(), first);
}

TEST_F(ErrorReportingTest, AFailureStoresItsContextAsTextAndALaterBareErrorKeepsIt)
{
    // The context mixes text, an integer and a double because it is stored as text throughout: 3
    // becomes "3", and 2.0 keeps its decimal as "2.0".
    ErrorReporting::reportFailure({QStringLiteral("PanelsStore"), 2, QStringLiteral("no space")},
                                  {{"action", "save_panels"}, {"panel_count", 3}, {"ratio", 2.0}});
    ErrorReporting::captureError({QStringLiteral("TextInjector"), 999,
                                  QStringLiteral("Failed to create keyboard event source")});

    const auto captures = client.captures();
    ASSERT_EQ(captures.size(), 2u);
    const QVariantMap expected{{"action", "save_panels"}, {"panel_count", "3"}, {"ratio", "2.0"}};
    EXPECT_EQ(captures[0].scope.context(QStringLiteral("error_context")), expected);
    // The second error brought no context of its own. The scope still holds the first one's, so it
    // goes along with this report too.
    EXPECT_EQ(captures[1].scope.context(QStringLiteral("error_context")), expected);
    EXPECT_EQ(captures[1].error->code, 999);
}

TEST_F(ErrorReportingTest, FeaturesAreUsageBreadcrumbs)
{
    ErrorReporting::trackFeature(QStringLiteral("import_panel"), QVariantMap{{"button_count", 4}});
    const auto crumbs = client.breadcrumbs();
    ASSERT_EQ(crumbs.size(), 1u);
    EXPECT_EQ(crumbs[0].level, ReportLevel::info);
    EXPECT_EQ(crumbs[0].category, "usage");
    EXPECT_EQ(crumbs[0].message, "Feature: import_panel");
    EXPECT_EQ(crumbs[0].data->value("button_count").toInt(), 4);
}

TEST_F(ErrorReportingTest, SettingsThatCouldNotBeReadKeepReportingOffNowAndInLaterRuns)
{
    struct Case {
        const char* name;
        std::function<void(const QString&)> make;
        bool starts;
    };
    // Returns a function that keeps its own copy of the bytes, since the argument is gone by the
    // time a case runs.
    const auto write = [](const QByteArray& bytes) {
        return [bytes](const QString& path) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        };
    };
    // The first file breaks off in the middle of a value. The second is a named pipe, where
    // opening for reading normally blocks until a writer appears, so it can't be treated like a
    // plain file. An empty object and a missing file are both fine and leave reporting on.
    const Case cases[] = {
        {"corrupt", write("{\"settings.errorReportingEnabled\": {\"type\": \"boolean\", \"val"), false},
        {"fifo", [](const QString& path) { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); }, false},
        {"readable without the switch", write("{}"), true},
        {"none", [](const QString&) {}, true},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so no file or stored switch carries over to the next.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("defaults.json"));
        c.make(path);
        UserDefaults launch(path);
        client.clear();
        // Points reporting at this case's settings before start() reads the switch.
        ErrorReporting::use(client, launch);
        // The settings object is made before reporting starts, as in the program.
        SettingsManager settings(launch);
        ErrorReporting::start();

        EXPECT_EQ(client.startCount(), c.starts ? 1 : 0) << c.name;
        EXPECT_EQ(ErrorReporting::isEnabled(), c.starts) << c.name;
        EXPECT_EQ(settings.errorReportingEnabled(), c.starts) << c.name;
        // Only a file that was set aside needs the check of the next run. Reading the path with a
        // new object shows that a boolean false was stored, the one value that keeps reporting
        // off.
        if (launch.loadState() == UserDefaults::LoadState::setAside) {
            launch.waitForWrites();
            const QVariant nextRun = UserDefaults(path).object(enabledKey);
            EXPECT_EQ(nextRun, QVariant(false)) << c.name;
        }
    }
}

} // namespace
