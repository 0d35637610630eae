/*
 * Checks how SettingsManager reads stored values, what its setters write back and whom they
 * notify. The sandbox supplies both the UserDefaults and the recording client, and a test either
 * stores values and then constructs a manager, or calls setters and looks at the defaults, the
 * signals or the client. That order matters: a value set on a living manager can differ from what
 * the next manager makes of the stored one.
 */
#include "model/reporting/ErrorReporting.h"
#include "model/settings/SettingsManager.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/reporting/RecordingReportingClient.h"

#include <QSignalSpy>
#include "ReportingSandbox.h"

#include <gtest/gtest.h>

namespace {

class SettingsManagerTest : public ::testing::Test {
protected:
    // Must stay declared before the two references, since members are initialised in the order of
    // their declaration and both refer into it.
    ReportingSandbox sandbox;
    UserDefaults& defaults = sandbox.defaults;
    RecordingReportingClient& client = sandbox.client;
};

TEST_F(SettingsManagerTest, AFirstStartGivesTheDefaultsAndWritesNothing)
{
    SettingsManager settings(defaults);
    EXPECT_EQ(settings.fontFamily(), "SF Pro");
    EXPECT_EQ(settings.hoverMagnification(), 0);
    EXPECT_TRUE(settings.autoBackupEnabled());
    EXPECT_EQ(settings.backupInterval(), BackupInterval::onChange);
    EXPECT_EQ(settings.backupsToRetain(), 10);
    EXPECT_FALSE(settings.customBackupLocation());
    EXPECT_FALSE(settings.customSaveLocation());
    EXPECT_EQ(settings.injectionSpeed(), InjectionSpeed::automatic);
    EXPECT_EQ(settings.autoTypingSpeedMS(), 10);
    EXPECT_TRUE(settings.errorReportingEnabled());
    EXPECT_TRUE(settings.showImageButtonPreviews());
    EXPECT_FALSE(settings.mutedButtonColors());
    EXPECT_TRUE(settings.showQuickActionsBar());
    EXPECT_FALSE(settings.justifyNavPills());
    EXPECT_EQ(settings.navPillScale(), 1.0);
    EXPECT_FALSE(settings.simpleMode());
    EXPECT_FALSE(settings.tamselModeUnlocked());
    EXPECT_EQ(settings.interactivePanelImageSize(), InteractiveImageSize::large);
    EXPECT_EQ(settings.interactivePanelImageAspectRatio(), ImageAspectRatio::unconstrained);
    // Comes last, so that neither constructing the manager nor any getter above may have created
    // the file.
    EXPECT_FALSE(QFile::exists(defaults.filePath()));
}

// One row of the table: the values to store, the setting to read and what it must give. The name
// becomes part of the test's name, so it has to be unique and made of letters and digits. Results
// travel as QVariant so that one test body serves settings of different types.
struct StoredCase {
    const char* name;
    QVariantMap stored;
    std::function<QVariant(const SettingsManager&)> read;
    QVariant expected;
};

class SettingsReadTest : public SettingsManagerTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(SettingsReadTest, StoredValuesReadByTheirRules)
{
    const StoredCase& c = GetParam();
    // All values go in before the manager is constructed, as they would be found at a start of the
    // program.
    for (auto it = c.stored.begin(); it != c.stored.end(); ++it)
        defaults.set(it.key(), it.value());
    SettingsManager settings(defaults);
    EXPECT_EQ(c.read(settings), c.expected);
}

// Enum settings are turned into int here and in the expected column alike, so both variants hold
// the same type.
QVariant interval(const SettingsManager& s) { return int(s.backupInterval()); }
QVariant speed(const SettingsManager& s) { return int(s.injectionSpeed()); }
QVariant pills(const SettingsManager& s) { return s.navPillScale(); }
QVariant typing(const SettingsManager& s) { return s.autoTypingSpeedMS(); }
QVariant retain(const SettingsManager& s) { return s.backupsToRetain(); }
QVariant muted(const SettingsManager& s) { return s.mutedButtonColors(); }
QVariant previews(const SettingsManager& s) { return s.showImageButtonPreviews(); }
QVariant simple(const SettingsManager& s) { return s.simpleMode(); }
QVariant font(const SettingsManager& s) { return s.fontFamily(); }
QVariant ratio(const SettingsManager& s) { return int(s.interactivePanelImageAspectRatio()); }
// An absent location becomes the text none, which lets a row expect absence without a special
// case.
QVariant location(const SettingsManager& s) { return s.customBackupLocation().value_or(QStringLiteral("none")); }

const QString intervalKey = QStringLiteral("settings.backupInterval");
const QString pillKey = QStringLiteral("settings.navPillScale");
// Holds a boolean and counts only where no scale is stored: true reads as 0.0 and false as 1.0,
// while a stored scale of 0.35 wins over it.
const QString legacyPillKey = QStringLiteral("settings.compactNavPills");
const QString typingKey = QStringLiteral("settings.autoTypingSpeedMS");
const QString retainKey = QStringLiteral("settings.backupsToRetain");
const QString mutedKey = QStringLiteral("settings.mutedButtonColors");
const QString previewsKey = QStringLiteral("settings.showImageButtonPreviews");

// Values that break a rule give the default, not an error. Labels match exactly, so "Daily" reads
// and "daily" does not. A typing delay of zero or less gives 10. The number of backups must be
// whole: 7.0 reads as 7, but 7.5 is not rounded and the text "7" is not converted; both give 10.
// Muted colours accept the number 1 but not the text "true", whereas simple mode does accept the
// text "YES". Image previews are on by default, so the row with 0 shows that a stored value really
// turns them off.
INSTANTIATE_TEST_SUITE_P(
    Table, SettingsReadTest,
    ::testing::Values(
        StoredCase{"LabelInLowerCaseIsNotALabel", {{intervalKey, "daily"}}, interval, int(BackupInterval::onChange)},
        StoredCase{"LabelMatches", {{intervalKey, "Daily"}}, interval, int(BackupInterval::daily)},
        StoredCase{"LabelWithSpaces", {{intervalKey, "Manual Only"}}, interval, int(BackupInterval::manual)},
        StoredCase{"SpeedLabel", {{"settings.injectionSpeed", "Typewriter"}}, speed, int(InjectionSpeed::typewriter)},
        StoredCase{"SpeedWrongKind", {{"settings.injectionSpeed", 2}}, speed, int(InjectionSpeed::automatic)},
        StoredCase{"RatioLabel", {{"settings.interactivePanelImageAspectRatio", "9:16 Portrait"}}, ratio,
                   int(ImageAspectRatio::portrait916)},
        StoredCase{"LegacyCompactPillsTrue", {{legacyPillKey, true}}, pills, 0.0},
        StoredCase{"LegacyCompactPillsFalse", {{legacyPillKey, false}}, pills, 1.0},
        StoredCase{"LegacyCompactPillsString", {{legacyPillKey, "true"}}, pills, 1.0},
        StoredCase{"PillScaleBeatsLegacy", {{pillKey, 0.35}, {legacyPillKey, true}}, pills, 0.35},
        StoredCase{"TypingZeroReadsAsTen", {{typingKey, 0.0}}, typing, 10.0},
        StoredCase{"TypingNegativeReadsAsTen", {{typingKey, -4}}, typing, 10.0},
        StoredCase{"TypingNotANumberReadsAsTen", {{typingKey, "fast"}}, typing, 10.0},
        StoredCase{"TypingPositive", {{typingKey, 2.5}}, typing, 2.5},
        StoredCase{"RetainWhole", {{retainKey, 25}}, retain, 25},
        StoredCase{"RetainWholeDouble", {{retainKey, 7.0}}, retain, 7},
        StoredCase{"RetainFraction", {{retainKey, 7.5}}, retain, 10},
        StoredCase{"RetainString", {{retainKey, "7"}}, retain, 10},
        StoredCase{"FlagBoolean", {{mutedKey, true}}, muted, true},
        StoredCase{"FlagNumberOne", {{mutedKey, 1}}, muted, true},
        StoredCase{"FlagNumberTwo", {{previewsKey, 0.5}}, previews, true},
        StoredCase{"FlagNumberZero", {{previewsKey, 0}}, previews, false},
        StoredCase{"FlagString", {{mutedKey, "true"}}, muted, false},
        StoredCase{"SimpleModeStringYes", {{"settings.simpleMode", "YES"}}, simple, true},
        StoredCase{"FontWrongKind", {{"settings.fontFamily", 12}}, font, "SF Pro"},
        StoredCase{"LocationPath", {{"settings.customBackupLocation", "/srv/backups"}}, location, "/srv/backups"},
        StoredCase{"LocationWrongKind", {{"settings.customBackupLocation", true}}, location, "none"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsManagerTest, EveryAssignmentNotifiesAndWritesItsStoredForm)
{
    SettingsManager settings(defaults);
    // The spy counts only what is emitted after it is made, so it has to precede the setters.
    QSignalSpy interval(&settings, &SettingsManager::backupIntervalChanged);
    settings.setBackupInterval(BackupInterval::weekly);
    // Setting the same value again still notifies, hence the count of 2. A listener cannot take
    // the signal as proof of a change.
    settings.setBackupInterval(BackupInterval::weekly);
    EXPECT_EQ(interval.count(), 2);
    // The label is stored, not the number of the enum, in the very spelling the reading rules
    // require.
    EXPECT_EQ(defaults.object(intervalKey), QVariant(QStringLiteral("Weekly")));

    settings.setBackupsToRetain(3);
    // The variant's type is checked too, since comparing values alone would accept a double 3.0 as
    // well.
    EXPECT_EQ(defaults.object(retainKey).typeId(), QMetaType::LongLong);
    settings.setNavPillScale(0.5);
    EXPECT_EQ(defaults.object(pillKey), QVariant(0.5));
    // Setting the scale writes its own key only and does not bring the older boolean into being.
    EXPECT_FALSE(defaults.contains(legacyPillKey));

    settings.setCustomBackupLocation(QStringLiteral("/tmp/b"));
    EXPECT_EQ(defaults.object(QStringLiteral("settings.customBackupLocation")), QVariant(QStringLiteral("/tmp/b")));
    // No location means no key at all, rather than an empty text that would read back as a path.
    settings.setCustomBackupLocation(std::nullopt);
    EXPECT_FALSE(defaults.contains(QStringLiteral("settings.customBackupLocation")));
}

TEST_F(SettingsManagerTest, AStoredZeroTypingDelayAppliesUntilTheNextStart)
{
    SettingsManager settings(defaults);
    settings.setAutoTypingSpeedMS(0);
    // The running manager takes the 0 as it is; the rule that turns it into 10 is not applied by
    // the setter.
    EXPECT_EQ(settings.timing(InjectionSpeed::automatic, QStringLiteral("hi")).delayMicroseconds, 0u);
    // A second manager over the same defaults plays the next start, where the delay is 10 again.
    EXPECT_EQ(SettingsManager(defaults).autoTypingSpeedMS(), 10.0);
}

TEST_F(SettingsManagerTest, TheReportingSwitchSetsTheFlagAndTalksToTheClientEveryTime)
{
    SettingsManager settings(defaults);
    settings.setErrorReportingEnabled(false);
    // The flag is asked for without an object, so it is state shared beyond this manager, and the
    // setter has to keep it in step with the setting.
    EXPECT_FALSE(ErrorReporting::isEnabled());
    EXPECT_EQ(client.closeCount(), 1);
    settings.setErrorReportingEnabled(true);
    // Repeated on purpose: the second call changes nothing in the setting but still begins a
    // session, which makes 2.
    settings.setErrorReportingEnabled(true);
    EXPECT_TRUE(ErrorReporting::isEnabled());
    EXPECT_EQ(client.sessionStarts(), 2);
    // Switching on begins sessions on the client as it is; it does not start the client itself.
    EXPECT_EQ(client.startCount(), 0);
    EXPECT_EQ(defaults.object(QStringLiteral("settings.errorReportingEnabled")), QVariant(true));
}

TEST_F(SettingsManagerTest, SimpleModeTitleFollowsTheUnlock)
{
    SettingsManager settings(defaults);
    QSignalSpy unlocked(&settings, &SettingsManager::tamselModeUnlockedChanged);
    EXPECT_EQ(settings.simpleModeTitle(), "Simple Mode");
    settings.setTamselModeUnlocked(true);
    EXPECT_EQ(unlocked.count(), 1);
    // The title depends on the unlock alone: simple mode itself is never switched on in this test.
    EXPECT_EQ(settings.simpleModeTitle(), "Tamsel Mode");
}

} // namespace
