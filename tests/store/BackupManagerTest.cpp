/*
 * Checks how titles become file names, what snapshots and panel versions leave on disk, when an
 * automatic snapshot falls due and which old ones pruning removes. Each fixture test sets up
 * files, settings or the clock of its own StoreSandbox, calls the manager, then looks at the
 * folders or at the manager's answers. Folder and file names come from the sandbox clock, so a
 * test has to advance it to get a second timestamp. Pruning and dating go by names alone, which is
 * why several tests work with empty folders.
 */
#include "StoreSandbox.h"

#include "model/document/JsonNode.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Must match the pattern the manager uses for its names, since the tests compare the two as text.
// The pattern has no colon, and it runs from year to second, so sorting by name sorts by time. Two
// calls within the same second give the same text.
QString stamp(const QDateTime& time)
{
    return time.toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"));
}

class BackupManagerTest : public ::testing::Test {
protected:
    // Has to stand before the reference below: members are initialised in the order of their
    // declaration, and the reference is taken from this object.
    StoreSandbox sandbox;
    BackupManager& backups = sandbox.backups;

    // Only builds the path. The folder exists once a snapshot or makeSnapshotFolders has created
    // it.
    QString snapshots() const { return QDir(sandbox.backupsFolder()).filePath(QStringLiteral("Snapshots")); }

    // The folders stay empty, so whatever the manager decides about them rests on their names.
    // mkpath also creates the missing parents.
    void makeSnapshotFolders(const QStringList& names)
    {
        for (const QString& name : names)
            QDir().mkpath(QDir(snapshots()).filePath(name));
    }
};

// White space at the ends goes first, then each character a file name cannot hold turns into one
// underscore. Names that would be empty or point to the folder itself or its parent become
// "Untitled", while three dots are an ordinary name and stay.
TEST(BackupNamesTest, TitlesBecomeNamesThatStayInsideTheirFolder)
{
    const QString long250 = QString(250, QLatin1Char('x'));
    // Two limits apply, 200 UTF-16 units and 240 bytes, and the tighter one wins. Plain letters
    // hit the first: 250 are cut to 200. A character of four bytes takes two units, so 60 of them
    // are only 120 units but already 240 bytes. With three bytes each, 80 characters fill the 240.
    const struct {
        QString title;
        QString expected;
    } cases[] = {
        {" a:b/c ", "a_b_c"},
        {"   ", "Untitled"},
        {"", "Untitled"},
        {"..", "Untitled"},
        {".", "Untitled"},
        {"...", "..."},
        {"../../etc/passwd", ".._.._etc_passwd"},
        {"\\?%*|\"<>", "________"},
        {"\n Clinic notes\t\n", "Clinic notes"},
        {long250, QString(200, QLatin1Char('x'))},
        // File names hold at most 255 bytes: four-byte and three-byte characters are cut
        // whole, to at most 240 bytes.
        {QString::fromUtf8("\xF0\x9F\x91\x8D").repeated(201), QString::fromUtf8("\xF0\x9F\x91\x8D").repeated(60)},
        {QString::fromUtf8("\xE8\xA8\xBA").repeated(200), QString::fromUtf8("\xE8\xA8\xBA").repeated(80)},
        // A letter with its accent takes two units and three bytes; one with 200 accents is
        // left out whole, though its start would fit.
        {QString::fromUtf8("e\xCC\x81").repeated(300), QString::fromUtf8("e\xCC\x81").repeated(80)},
        {QString(150, QLatin1Char('b')) + QLatin1Char('a') + QString(200, QChar(0x0301)) + QLatin1Char('c'),
         QString(150, QLatin1Char('b'))},
        // Only the start of a title of megabytes counts, after white space at both ends.
        {QString(1000, QLatin1Char(' ')) + "Exam:" + QString(3 * 1024 * 1024, QLatin1Char('x')) + "\n",
         "Exam_" + QString(195, QLatin1Char('x'))},
        {"Knee" + QString(3 * 1024 * 1024, QLatin1Char(' ')), "Knee"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BackupManager::sanitizedFileName(c.title), c.expected) << c.title.toStdString();
}

TEST_F(BackupManagerTest, ASnapshotHoldsTheFileAndOneReadableFilePerPanel)
{
    // Both panels share a title whose slash becomes an underscore, so their files compete for the
    // name "Exam_Left.vtp". The second one gets a number instead of overwriting the first.
    PanelDefinition a = samplePanel("Exam/Left");
    PanelDefinition b = samplePanel("Exam/Left");
    sandbox.writePanels({a, b});
    const auto folder = backups.createSnapshot(sandbox.panelsFile(), BackupManager::SnapshotReason::manual);
    ASSERT_TRUE(folder);
    EXPECT_EQ(QFileInfo(*folder).fileName(), stamp(sandbox.clock.now()) + " (manual)");
    QFile copy(QDir(*folder).filePath("panels.json"));
    copy.open(QIODevice::ReadOnly);
    // The copy must match byte for byte, not just hold equal panels after decoding.
    EXPECT_EQ(copy.readAll(), sandbox.readPanelsFile());
    // Listed by name, the numbered file comes first because a space sorts before a dot.
    EXPECT_EQ(QDir(QDir(*folder).filePath("Panels")).entryList(QDir::Files),
              (QStringList{"Exam_Left 2.vtp", "Exam_Left.vtp"}));
    QFile panelFile(QDir(*folder).filePath("Panels/Exam_Left.vtp"));
    panelFile.open(QIODevice::ReadOnly);
    // The unnumbered name belongs to the panel that comes first in the file.
    EXPECT_EQ(PanelDefinition::fromJson(QJsonDocument::fromJson(panelFile.readAll()).object()).value(), a);

    // The clock has not moved, so time and reason give the same name again. The new snapshot takes
    // a number and the earlier folder is left alone.
    const auto again = backups.createSnapshot(sandbox.panelsFile(), BackupManager::SnapshotReason::manual);
    EXPECT_EQ(QFileInfo(*again).fileName(), stamp(sandbox.clock.now()) + " (manual) 2");
}

TEST_F(BackupManagerTest, UndecodableOrEmptyFilesGiveASnapshotWithoutPanelFiles)
{
    // The first content is no JSON at all, the second is valid JSON without a single panel. The
    // raw file is copied either way, because a damaged file may still be worth keeping, but no
    // empty "Panels" folder is made.
    for (const QByteArray& bytes : {QByteArray("not json"), QByteArray("[]")}) {
        sandbox.writePanelsFile(bytes);
        const auto folder = backups.createSnapshot(sandbox.panelsFile(), BackupManager::SnapshotReason::beforePanelsRemoved);
        ASSERT_TRUE(folder);
        EXPECT_TRUE(QFile::exists(QDir(*folder).filePath("panels.json")));
        EXPECT_FALSE(QFile::exists(QDir(*folder).filePath("Panels")));
        // Gives the second round a timestamp of its own.
        sandbox.clock.advance(1s);
    }
}

TEST_F(BackupManagerTest, OnlyPlainTimestampsRestartTheAutomaticInterval)
{
    sandbox.writePanels({samplePanel("P")});
    // With no snapshot at all, one is due straight away.
    EXPECT_TRUE(backups.isAutomaticBackupDue());
    backups.createSnapshot(sandbox.panelsFile(), BackupManager::SnapshotReason::automatic);
    EXPECT_FALSE(backups.isAutomaticBackupDue());
    // The default interval is 300 seconds. At 299 nothing is due yet, and the manual snapshot made
    // now must not start a new count. One second later the automatic one is exactly 300 seconds
    // old and the next is due, although the manual one is only a second old.
    sandbox.clock.advance(299s);
    backups.createSnapshot(sandbox.panelsFile(), BackupManager::SnapshotReason::manual);
    EXPECT_FALSE(backups.isAutomaticBackupDue());
    sandbox.clock.advance(1s);
    EXPECT_TRUE(backups.isAutomaticBackupDue());

    // A new interval applies at once to the snapshot already there: 300 seconds is less than a
    // day.
    sandbox.settings.setBackupInterval(BackupInterval::daily);
    EXPECT_FALSE(backups.isAutomaticBackupDue());
    // With the manual interval no amount of time makes a snapshot due, here 30 days.
    sandbox.settings.setBackupInterval(BackupInterval::manual);
    sandbox.clock.advance(std::chrono::hours(24 * 30));
    EXPECT_FALSE(backups.isAutomaticBackupDue());
    // Weekly would be overdue after those 30 days, so the answer below comes from the switch
    // alone.
    sandbox.settings.setBackupInterval(BackupInterval::weekly);
    sandbox.settings.setAutoBackupEnabled(false);
    EXPECT_FALSE(backups.isAutomaticBackupDue());
}

TEST_F(BackupManagerTest, RetentionKeepsTheNewestThenOnePerDayAndPerMonthAndNothingElseIsTouched)
{
    // The fixed date anchors the rules: one snapshot per day is kept for 30 days back, to 16 May,
    // and one per month for a year back, to 15 June 2025.
    sandbox.clock.setNow(QDateTime(QDate(2026, 6, 15), QTime(10, 0)));
    sandbox.settings.setBackupsToRetain(2);
    const QStringList kept{"2026-06-15 09-00-00", "2026-06-15 08-00-00",  // the newest, by count
                           "2026-06-14 23-00-00",                         // newest of its day
                           "2026-05-20 12-00-00",                         // newest of its day and of May
                           "2026-04-02 12-00-00",                         // newest of April
                           "2025-07-01 12-00-00", "2025-06-20 12-00-00"}; // newest of months within a year
    const QStringList pruned{"2026-06-15 07-00-00", "2026-06-14 22-00-00",
                             "2026-05-10 12-00-00",  // older than 30 days, May already kept
                             "2026-04-01 12-00-00", "2025-06-10 12-00-00", "2024-01-01 00-00-00"};
    // A suffix of any sort takes a folder out of pruning, even the bare number of a second
    // snapshot in the same second, and however old it is.
    const QStringList untouchable{"2024-01-01 00-00-00 (manual)", "2024-01-01 00-00-00 2", "notes",
                                  "2025-01-01 00-00-00 (before panels removed)"};
    makeSnapshotFolders(kept + pruned + untouchable);
    QFile(QDir(snapshots()).filePath("2024-02-02 00-00-00")).open(QIODevice::WriteOnly);

    backups.pruneSnapshots(snapshots());

    QStringList remaining = QDir(snapshots()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    QStringList expected = kept + untouchable;
    // Both lists are sorted because only their contents matter, not their order.
    remaining.sort();
    expected.sort();
    EXPECT_EQ(remaining, expected);
}

TEST_F(BackupManagerTest, ANonPositiveCountStillKeepsTheNewest)
{
    sandbox.settings.setBackupsToRetain(0);
    // Three and four years are beyond the daily and monthly rules, so only the count can save a
    // folder. A count of 0 acts as 1.
    makeSnapshotFolders({stamp(sandbox.clock.now().addYears(-3)), stamp(sandbox.clock.now().addYears(-4))});
    backups.pruneSnapshots(snapshots());
    const auto kept = BackupManager::snapshotFolders(snapshots());
    ASSERT_EQ(kept.size(), 1);
    // The date is read back from a name that holds whole seconds, so this equality needs a sandbox
    // clock without milliseconds.
    EXPECT_EQ(kept.first().date, sandbox.clock.now().addYears(-3));
}

TEST_F(BackupManagerTest, EachPanelKeepsItsTwentyNewestVersions)
{
    const PanelDefinition panel = samplePanel("Knee: exam");
    // The history folder bears the sanitized title, in which the colon has become an underscore.
    const QString history = QDir(sandbox.backupsFolder()).filePath("Panels/Knee_ exam");
    // Made ahead of the first save so that a foreign file can be placed in it.
    QDir().mkpath(history);
    QFile(QDir(history).filePath("keep-me.txt")).open(QIODevice::WriteOnly);
    for (int i = 0; i < 21; ++i) {
        // The panel is the same each time, so an unchanged panel still gets a new version.
        backups.savePanelVersion(panel);
        sandbox.clock.advance(1s);
    }
    const QStringList files = BackupManager::panelVersionFiles(history);
    ASSERT_EQ(files.size(), 20);
    // After the loop the clock stands one second past the last save, so minus 1 is the newest
    // version, listed first. Minus 21 is the very first save, the one pushed out.
    EXPECT_TRUE(files.first().endsWith(stamp(sandbox.clock.now().addSecs(-1)) + ".backup.vtp"));
    EXPECT_FALSE(QFile::exists(QDir(history).filePath(stamp(sandbox.clock.now().addSecs(-21)) + ".backup.vtp")));
    EXPECT_TRUE(QFile::exists(QDir(history).filePath("keep-me.txt")));
}

TEST_F(BackupManagerTest, AnUnusableCustomFolderFallsBackToTheDefault)
{
    // A path taken by a plain file cannot become a folder. The default is used instead, but the
    // setting keeps the user's choice.
    const QString aFile = sandbox.home.filePath("taken");
    QFile(aFile).open(QIODevice::WriteOnly);
    sandbox.settings.setCustomBackupLocation(aFile);
    EXPECT_EQ(backups.backupsDirectory(), sandbox.backupsFolder());
    EXPECT_EQ(sandbox.settings.customBackupLocation(), aFile);

    // Neither "usb" nor "backups" exists yet. Asking for the directory creates both.
    const QString custom = sandbox.home.filePath("usb/backups");
    sandbox.settings.setCustomBackupLocation(custom);
    EXPECT_EQ(backups.backupsDirectory(), custom);
    EXPECT_TRUE(QFileInfo(custom).isDir());
}

} // namespace

// A long title in a script of several bytes per character still gets its snapshot file and
// its version history.
TEST_F(BackupManagerTest, LongNonLatinTitlesStillGetTheirFiles)
{
    // Two characters of three bytes, 100 times: 200 units, which the unit limit allows, but 600
    // bytes, which a file name cannot hold. Cut to 240 bytes, the name leaves room for the
    // extension.
    const QString title = QString::fromUtf8("\xE8\xA8\xBA\xE5\xAF\x9F").repeated(100);
    const PanelDefinition panel = samplePanel(title);
    sandbox.writePanels({panel});
    const auto folder = backups.createSnapshot(sandbox.panelsFile(), BackupManager::SnapshotReason::manual);
    ASSERT_TRUE(folder);
    EXPECT_EQ(QDir(QDir(*folder).filePath("Panels")).entryList(QDir::Files).size(), 1);

    backups.savePanelVersion(panel);
    const QString history = QDir(sandbox.backupsFolder()).filePath("Panels/" + BackupManager::sanitizedFileName(title));
    EXPECT_EQ(BackupManager::panelVersionFiles(history).size(), 1);
}

// A snapshot that could not be completed leaves nothing behind, so it neither passes for the
// latest snapshot nor takes a complete one's place in retention.
TEST_F(BackupManagerTest, AnIncompleteSnapshotLeavesNothingBehind)
{
    // A folder in the place of the panels file makes the copy fail after the path is known to
    // exist.
    QDir().mkpath(sandbox.panelsFile());
    for (const auto reason : {BackupManager::SnapshotReason::automatic, BackupManager::SnapshotReason::manual})
        EXPECT_FALSE(backups.createSnapshot(sandbox.panelsFile(), reason));
    // Hidden entries are listed too, so a leftover under a hidden working name would also be
    // found.
    EXPECT_TRUE(QDir(snapshots()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_FALSE(backups.latestSnapshotDate());
    // A failed attempt does not restart the interval, so the next check may try again.
    EXPECT_TRUE(backups.isAutomaticBackupDue());
}
