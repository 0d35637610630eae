#include "FileSizeLimit.h"
#include "KilledSave.h"
#include "QtPrinting.h"
#include "StoreSandbox.h"
#include "WaitUntil.h"

#include "model/document/PanelListCodec.h"
#include "store/PanelsFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <cerrno>
#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

using Kind = PanelsStore::LoadOutcome::Kind;

QByteArray encoded(const QList<PanelDefinition>& panels)
{
    return PanelListCodec::encode(panels).value();
}

TEST(PanelsFileTest, NoFileLoadsEmptyAndAnEmptyArrayLoadsWithNothingSelected)
{
    StoreSandbox none;
    EXPECT_EQ(none.load().kind, Kind::noFile);
    EXPECT_TRUE(none.store.panels().isEmpty());
    EXPECT_TRUE(none.reporting.client.captures().empty());

    StoreSandbox empty;
    empty.writePanelsFile("[]");
    EXPECT_EQ(empty.load().kind, Kind::loaded);
    EXPECT_FALSE(empty.store.selectedPanelID());
}

TEST(PanelsFileTest, AGoodFileLoadsAndSelectsTheFirstPanelUnlessOneIsSelected)
{
    const QList<PanelDefinition> panels{samplePanel("One"), samplePanel("Two", 3)};
    StoreSandbox sandbox;
    sandbox.writePanelsFile(encoded(panels));
    EXPECT_EQ(sandbox.load().kind, Kind::loaded);
    EXPECT_EQ(sandbox.store.panels(), panels);
    EXPECT_EQ(sandbox.store.selectedPanelID(), panels[0].id);

    StoreSandbox preselected;
    preselected.writePanelsFile(encoded(panels));
    preselected.store.setSelectedPanelID(panels[1].id);
    preselected.load();
    EXPECT_EQ(preselected.store.selectedPanelID(), panels[1].id);
}

// A file of tens of megabytes is read again a batch at a time rather than kept whole in memory
// while its panels decode; both ways give the same panels.
TEST(PanelsFileTest, AFileTooLargeToKeepInMemoryWhileDecodingLoadsTheSamePanels)
{
    const QList<PanelDefinition> panels{samplePanel("One"), samplePanel("Two", 3)};
    const QByteArray text = encoded(panels);
    const qsizetype between = text.indexOf("},{") + 2;
    StoreSandbox sandbox;
    sandbox.writePanelsFile(text.first(between) + QByteArray(40 * 1024 * 1024, ' ') + text.sliced(between));
    EXPECT_EQ(sandbox.load().kind, Kind::loaded);
    EXPECT_EQ(sandbox.store.panels(), panels);
}

struct BrokenFile {
    const char* name;
    QByteArray bytes;
};

class UnreadablePanelsFileTest : public ::testing::TestWithParam<BrokenFile> {};

TEST_P(UnreadablePanelsFileTest, IsReportedCopiedByteForByteAndLeftAlone)
{
    StoreSandbox sandbox;
    sandbox.writePanelsFile(GetParam().bytes);
    const auto outcome = sandbox.load();

    EXPECT_EQ(outcome.kind, Kind::decodeFailed);
    EXPECT_TRUE(sandbox.store.panels().isEmpty());
    ASSERT_TRUE(outcome.emergencyBackup);
    const QString stamp = sandbox.clock.now().toUTC().toString(Qt::ISODate).replace(':', '-');
    EXPECT_TRUE(stamp.endsWith('Z'));
    EXPECT_EQ(*outcome.emergencyBackup, QDir(sandbox.backupsFolder()).filePath("panels_emergency_" + stamp + ".json"));
    QFile copy(*outcome.emergencyBackup);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), GetParam().bytes);
    EXPECT_EQ(sandbox.readPanelsFile(), GetParam().bytes);

    const auto captures = sandbox.reporting.client.captures();
    ASSERT_EQ(captures.size(), 1u);
    const QVariantMap context = captures[0].scope.context(QStringLiteral("error_context"));
    EXPECT_EQ(context.value("action").toString(), "decode_panels");
    EXPECT_EQ(context.value("file").toString(), sandbox.panelsFile());
}

INSTANTIATE_TEST_SUITE_P(Cases, UnreadablePanelsFileTest,
                         ::testing::Values(BrokenFile{"NotJson", "{{ definitely not json"},
                                           BrokenFile{"AnObject", R"({"id": "x", "title": "t"})"},
                                           BrokenFile{"Empty", ""},
                                           BrokenFile{"Truncated", R"([{"id":"A","title":"T","buttons":[{"id")"},
                                           BrokenFile{"WrongMemberType", R"([{"id":"A","title":7,"buttons":[]}])"},
                                           BrokenFile{"ElementNotJson",
                                                      R"([{"id":"A","title":"T","buttons":[]},{"id":"B",}])"}),
                         [](const auto& info) { return std::string(info.param.name); });


TEST(PanelsFileTest, ASecondLoadAnswersAtOnceEvenWhileTheFirstIsReading)
{
    StoreSandbox sandbox;
    sandbox.writePanelsFile(encoded({samplePanel("One")}));
    std::optional<PanelsStore::LoadOutcome> first;
    std::optional<PanelsStore::LoadOutcome> second;
    sandbox.store.initialLoad([&](PanelsStore::LoadOutcome o) { first = o; });
    sandbox.store.initialLoad([&](PanelsStore::LoadOutcome o) { second = o; });
    ASSERT_TRUE(second);
    EXPECT_EQ(second->kind, Kind::alreadyLoaded);
    EXPECT_FALSE(first);
}

TEST(PanelsFileTest, NothingIsSavedBeforeTheLoadHasFinished)
{
    StoreSandbox sandbox;
    sandbox.store.addPanel();
    EXPECT_FALSE(QFile::exists(sandbox.panelsFile()));
    sandbox.load();
    EXPECT_TRUE(sandbox.store.panels().isEmpty());
    sandbox.store.addPanel();
    sandbox.store.waitForSaves();
    EXPECT_TRUE(QFile::exists(sandbox.panelsFile()));
}

TEST(PanelsFileTest, TheFileIsCompactWithEscapedSlashesAndReadsBack)
{
    StoreSandbox sandbox;
    sandbox.load();
    PanelDefinition panel = samplePanel("Notes/Plans");
    panel.buttons[0].output = QStringLiteral("{{url:https://example.org/a}}");
    sandbox.store.setPanels({panel});
    sandbox.store.save();
    const QByteArray bytes = sandbox.readPanelsFile();
    EXPECT_FALSE(bytes.contains('\n'));
    EXPECT_TRUE(bytes.contains(R"(Notes\/Plans)"));
    EXPECT_TRUE(bytes.contains(R"(https:\/\/example.org\/a)"));
    EXPECT_EQ(PanelListCodec::decode(bytes).value(), QList<PanelDefinition>{panel});
}

TEST(PanelsFileTest, AFailedSaveKeepsTheOldFileAndIsReported)
{
    StoreSandbox sandbox;
    sandbox.settings.setAutoBackupEnabled(false);
    const PanelDefinition old = samplePanel("Old");
    sandbox.writePanelsFile(encoded({old}));
    sandbox.load();
    const QByteArray before = sandbox.readPanelsFile();

    sandbox.store.setPanels({samplePanel("Big", 200)});
    {
        FileSizeLimit full(before.size() + 100);
        sandbox.store.save();
        sandbox.store.waitForSaves();
    }
    EXPECT_EQ(sandbox.readPanelsFile(), before);

    // A panel the file cannot hold stays in it as it was.
    PanelDefinition broken = old;
    broken.buttons[0].x = std::nan("");
    sandbox.store.setPanels({broken});
    sandbox.store.save();
    EXPECT_EQ(sandbox.readPanelsFile(), before);

    const auto captures = sandbox.reporting.client.captures();
    ASSERT_EQ(captures.size(), 2u);
    for (const auto& capture : captures) {
        const QVariantMap context = capture.scope.context(QStringLiteral("error_context"));
        EXPECT_EQ(context.value("action").toString(), "save_panels");
        EXPECT_EQ(context.value("panel_count").toString(), "1");
    }
    EXPECT_EQ(QDir(QFileInfo(sandbox.panelsFile()).absolutePath()).entryList(QDir::Files),
              QStringList{"panels.json"});
}

TEST(PanelsFileTest, BrokenBackupFoldersNeverStopASave)
{
    StoreSandbox sandbox;
    sandbox.writePanelsFile(encoded({samplePanel("One")}));
    sandbox.load();
    const QString aFile = sandbox.home.filePath(QStringLiteral("not-a-folder"));
    QFile(aFile).open(QIODevice::WriteOnly);
    sandbox.settings.setCustomBackupLocation(aFile);
    QDir().mkpath(QFileInfo(sandbox.backupsFolder()).absolutePath());
    QFile(sandbox.backupsFolder()).open(QIODevice::WriteOnly);

    sandbox.store.addPanel();
    EXPECT_EQ(sandbox.storedPanels().size(), 2);
    EXPECT_TRUE(sandbox.reporting.client.captures().empty());
}

} // namespace

namespace {

// Something at the panels file's place that is not a file the program can read.
struct UnreadableEntry {
    const char* name;
    std::function<void(const QString& path)> make;
};

// What is at the path, told apart without reading it: its kind, link target and size.
QString describe(const QString& path)
{
    const QFileInfo info(path);
    return QStringLiteral("%1 %2 %3 %4").arg(info.isSymLink()).arg(info.symLinkTarget()).arg(info.isDir()).arg(info.size());
}

class PanelsFileInItsPlaceTest : public ::testing::TestWithParam<UnreadableEntry> {};

} // namespace

// A file that is there but cannot be read is no missing file: it is reported, left exactly as
// it is, and nothing is written over it afterwards; the store says why saves write nothing.
TEST_P(PanelsFileInItsPlaceTest, IsKeptAndNoSaveWritesOverIt)
{
    StoreSandbox sandbox;
    QDir().mkpath(QFileInfo(sandbox.panelsFile()).absolutePath());
    GetParam().make(sandbox.panelsFile());
    const QString before = describe(sandbox.panelsFile());

    const auto outcome = sandbox.load();
    EXPECT_EQ(outcome.kind, Kind::readFailed);
    EXPECT_FALSE(outcome.failure.isEmpty());
    EXPECT_FALSE(outcome.emergencyBackup);
    EXPECT_TRUE(sandbox.store.panels().isEmpty());
    EXPECT_TRUE(sandbox.store.saveBlockedReason());
    EXPECT_EQ(sandbox.reporting.client.captures().size(), 1u);

    sandbox.store.addPanel();
    sandbox.store.backupNow();
    sandbox.store.addPanel();
    EXPECT_EQ(describe(sandbox.panelsFile()), before);
    EXPECT_TRUE(sandbox.store.saveFailure());
    ASSERT_TRUE(sandbox.toasts.currentToast());
    EXPECT_EQ(sandbox.toasts.currentToast()->style, Toast::Style::warning);
    EXPECT_TRUE(sandbox.toasts.currentToast()->message.startsWith("Changes not saved: "));
    EXPECT_TRUE(sandbox.snapshotNames().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PanelsFileInItsPlaceTest,
    ::testing::Values(
        UnreadableEntry{"Folder", [](const QString& path) { QDir().mkpath(path); }},
        UnreadableEntry{"DanglingLink", [](const QString& path) { QFile::link(path + ".gone", path); }},
        UnreadableEntry{"Fifo", [](const QString& path) { ASSERT_EQ(::mkfifo(QFile::encodeName(path), 0600), 0); }},
        UnreadableEntry{"EndlessDevice", [](const QString& path) { QFile::link("/dev/zero", path); }},
        // Sparse, so it takes no room on the disk.
        UnreadableEntry{"LargerThanTheLimit",
                        [](const QString& path) {
                            QFile file(path);
                            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                            ASSERT_TRUE(file.resize(PanelsFile::maximumSize + 1));
                        }}),
    [](const auto& info) { return std::string(info.param.name); });

// The copy beside the panels file of an undecodable file, at the sandbox's time.
QString besideCopy(const StoreSandbox& sandbox)
{
    return sandbox.panelsFile() + ".damaged-" + PanelsFile::copyTime(sandbox.clock.now());
}

// Where the backups folder cannot take the copy of an undecodable file, it is kept beside the
// file, and saving then goes on as after any failed load.
TEST(PanelsFileTest, AnUndecodableFileTheBackupsFolderCannotTakeIsCopiedBesideIt)
{
    StoreSandbox sandbox;
    const QByteArray truncated = encoded({samplePanel("One"), samplePanel("Two")}).chopped(15);
    sandbox.writePanelsFile(truncated);
    QFile(sandbox.backupsFolder()).open(QIODevice::WriteOnly);

    const auto outcome = sandbox.load();
    EXPECT_EQ(outcome.kind, Kind::decodeFailed);
    EXPECT_EQ(outcome.emergencyBackup, besideCopy(sandbox));
    EXPECT_TRUE(QRegularExpression(R"(/panels\.json\.damaged-2026-06-1[45]T\d\d-\d\d-00Z$)").match(besideCopy(sandbox)).hasMatch());
    QFile copy(besideCopy(sandbox));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), truncated);
    EXPECT_FALSE(sandbox.store.saveBlockedReason());
    sandbox.store.addPanel();
    EXPECT_EQ(sandbox.storedPanels().size(), 1);
}

// With no place for a copy, neither in the backups folder nor beside the file, the undecodable
// file is its only copy: kept until a later try can copy it.
TEST(PanelsFileTest, AnUndecodableFileWithoutACopyIsKeptUntilALaterLoadCopiesIt)
{
    StoreSandbox sandbox;
    const QByteArray truncated = encoded({samplePanel("One"), samplePanel("Two")}).chopped(15);
    sandbox.writePanelsFile(truncated);
    QDir().mkpath(QFileInfo(sandbox.backupsFolder()).absolutePath());
    QFile(sandbox.backupsFolder()).open(QIODevice::WriteOnly);
    QDir().mkpath(besideCopy(sandbox));

    const auto outcome = sandbox.load();
    EXPECT_EQ(outcome.kind, Kind::decodeFailed);
    EXPECT_FALSE(outcome.emergencyBackup);
    EXPECT_TRUE(outcome.failure.contains("no copy of it could be made in the backups folder")) << outcome.failure.toStdString();
    sandbox.store.addPanel();
    EXPECT_EQ(sandbox.readPanelsFile(), truncated);

    QFile::remove(sandbox.backupsFolder());
    std::optional<PanelsStore::LoadOutcome> again;
    sandbox.store.retryLoad([&again](PanelsStore::LoadOutcome result) { again = result; });
    ASSERT_TRUE(waitUntil([&again] { return again.has_value(); }));
    ASSERT_TRUE(again->emergencyBackup);
    QFile copy(*again->emergencyBackup);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), truncated);
    EXPECT_FALSE(sandbox.store.saveBlockedReason());
}

// One warning per run of failed saves; the next save that succeeds ends the run.
TEST(PanelsFileTest, AFailedSaveWarnsOnceUntilASaveSucceeds)
{
    StoreSandbox sandbox;
    sandbox.settings.setAutoBackupEnabled(false);
    sandbox.writePanelsFile(encoded({samplePanel("Old")}));
    sandbox.load();
    const auto limit = rlim_t(sandbox.readPanelsFile().size() + 100);
    {
        FileSizeLimit full(limit);
        sandbox.store.setPanels({samplePanel("Big", 200)});
        sandbox.store.save();
        sandbox.store.waitForSaves();
        ASSERT_TRUE(sandbox.store.saveFailure());
        // The system's reason, never "Unknown error".
        EXPECT_EQ(*sandbox.store.saveFailure(), qt_error_string(EFBIG));
        ASSERT_TRUE(sandbox.toasts.currentToast());
        EXPECT_EQ(sandbox.toasts.currentToast()->message, "Changes not saved: " + *sandbox.store.saveFailure());
        EXPECT_EQ(sandbox.toasts.currentToast()->style, Toast::Style::warning);
        sandbox.toasts.dismiss();
        sandbox.store.addPanel();
        sandbox.store.waitForSaves();
        EXPECT_FALSE(sandbox.toasts.currentToast());
    }
    EXPECT_EQ(sandbox.reporting.client.captures().size(), 2u);
    sandbox.store.save();
    sandbox.store.waitForSaves();
    EXPECT_FALSE(sandbox.store.saveFailure());
    EXPECT_EQ(sandbox.storedPanels().size(), 2);
}

struct PanelsFileHome {
    const char* name;
    bool linked;
};

class PanelsFileLeftoversTest : public ::testing::TestWithParam<PanelsFileHome> {};

// Saves killed in earlier runs left their temporary files beside the panels file, and beside the
// file it links to: the launch removes them before anything is saved. The user's own files of any
// name stay, and so does a temporary file of another file, such as the settings file linked into
// the same folder.
TEST_P(PanelsFileLeftoversTest, TheLaunchRemovesOnlyWhatKilledSavesLeft)
{
    StoreSandbox sandbox;
    const QByteArray bytes = encoded({samplePanel("One")});
    sandbox.writePanelsFile(bytes);
    ASSERT_TRUE(killSaveBeforeItTakesThePlace(sandbox.panelsFile(), "unfinished"));
    const QDir data = QFileInfo(sandbox.panelsFile()).absoluteDir();
    QDir real = data;
    if (GetParam().linked) {
        real = QDir(sandbox.home.filePath(QStringLiteral("Synced")));
        ASSERT_TRUE(real.mkpath(QStringLiteral(".")));
        ASSERT_TRUE(QFile::rename(sandbox.panelsFile(), real.filePath(QStringLiteral("panels.json"))));
        ASSERT_TRUE(QFile::link(real.filePath(QStringLiteral("panels.json")), sandbox.panelsFile()));
        ASSERT_TRUE(killSaveBeforeItTakesThePlace(sandbox.panelsFile(), "unfinished"));
    }
    const QStringList usersFiles{"panels.json.backup", "panels.json.before", "panels.json.thesis", "panels.json.tmp",
                                 ".vantrel-unfinished-save.abcdefgh.defaults.json"};
    for (const QDir& folder : {data, real}) {
        for (const QString& name : usersFiles) {
            QFile file(folder.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("the user's");
        }
    }
    const auto filesIn = [](const QDir& folder) {
        QStringList names = folder.entryList(QDir::Files | QDir::Hidden);
        names.sort();
        return names;
    };

    EXPECT_EQ(sandbox.load().kind, Kind::loaded);
    QStringList expected = usersFiles + QStringList{"panels.json"};
    expected.sort();
    EXPECT_EQ(filesIn(data), expected);
    EXPECT_EQ(filesIn(real), expected);
    for (const QDir& folder : {data, real}) {
        for (const QString& name : usersFiles) {
            QFile file(folder.filePath(name));
            EXPECT_TRUE(file.open(QIODevice::ReadOnly) && file.readAll() == "the user's") << name.toStdString();
        }
    }
    EXPECT_EQ(sandbox.readPanelsFile(), bytes);
}

INSTANTIATE_TEST_SUITE_P(Homes, PanelsFileLeftoversTest,
                         ::testing::Values(PanelsFileHome{"Direct", false}, PanelsFileHome{"ThroughALink", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A save with nothing new leaves the file alone; one whose file has gone writes it again.
TEST(PanelsFileTest, ASaveWithNothingNewWritesNothingUnlessTheFileChanged)
{
    StoreSandbox sandbox;
    sandbox.writePanelsFile(encoded({samplePanel("One")}));
    sandbox.load();
    const auto loaded = PanelsFile::stamp(sandbox.panelsFile());
    sandbox.store.save();
    EXPECT_EQ(PanelsFile::stamp(sandbox.panelsFile()), loaded);
    EXPECT_TRUE(sandbox.snapshotNames().isEmpty());

    QFile::remove(sandbox.panelsFile());
    sandbox.store.save();
    EXPECT_EQ(sandbox.storedPanels().size(), 1);
}

// A read started ahead of the launch load touches nothing in the store: saves still write
// nothing, and the panels arrive only with the load's outcome. A try after a failed load reads
// the file anew instead of taking the read made ahead again.
TEST(PanelsFileTest, AReadAheadWaitsForTheLaunchLoadAndATryAfterItReadsAgain)
{
    const QList<PanelDefinition> panels{samplePanel("One"), samplePanel("Two")};
    StoreSandbox ahead;
    ahead.writePanels(panels);
    const QByteArray written = ahead.readPanelsFile();
    ahead.store.readAhead();
    waitUntil([] { return false; }, 100);
    ahead.store.addPanel();
    EXPECT_FALSE(ahead.store.hasFinishedInitialLoad());
    EXPECT_EQ(ahead.readPanelsFile(), written);
    EXPECT_EQ(ahead.load().kind, Kind::loaded);
    EXPECT_EQ(ahead.store.panels(), panels);

    StoreSandbox retried;
    QDir().mkpath(retried.panelsFile());
    retried.store.readAhead();
    EXPECT_EQ(retried.load().kind, Kind::readFailed);
    QDir(retried.panelsFile()).removeRecursively();
    retried.writePanels(panels);
    std::optional<PanelsStore::LoadOutcome> again;
    retried.store.retryLoad([&again](PanelsStore::LoadOutcome result) { again = result; });
    ASSERT_TRUE(waitUntil([&again] { return again.has_value(); }));
    EXPECT_EQ(again->kind, Kind::loaded);
    EXPECT_EQ(retried.store.panels(), panels);
}

namespace {

// How another program puts its version of the panels file in place: a shell command given the
// file as $1 and the new version on its input.
struct OtherWriter {
    const char* name;
    const char* command;
};

class ChangedOnDiskTest : public ::testing::TestWithParam<OtherWriter> {};

QStringList titlesOf(const QList<PanelDefinition>& panels)
{
    QStringList titles;
    for (const PanelDefinition& panel : panels)
        titles << panel.title;
    return titles;
}

QStringList externalCopies(const StoreSandbox& sandbox)
{
    return QDir(sandbox.backupsFolder()).entryList({"panels_external_*"}, QDir::AllEntries);
}

} // namespace

// A sync client renames its download into place, a hand edit writes the file where it is: the
// next save keeps that version in the backups folder first, and says so.
TEST_P(ChangedOnDiskTest, TheOtherVersionIsKeptInTheBackupsFolderBeforeASave)
{
    StoreSandbox sandbox;
    sandbox.writePanels({samplePanel("One")});
    sandbox.load();
    const QByteArray theirs = encoded({samplePanel("Theirs"), samplePanel("Also theirs")});
    QProcess writer;
    writer.start("sh", {"-c", GetParam().command, "sh", sandbox.panelsFile()});
    writer.write(theirs);
    writer.closeWriteChannel();
    ASSERT_TRUE(writer.waitForFinished(10000));
    ASSERT_EQ(writer.exitCode(), 0);

    sandbox.store.addPanel();
    sandbox.store.waitForSaves();

    const QString name = "panels_external_" + PanelsFile::copyTime(sandbox.clock.now()) + ".json";
    EXPECT_EQ(externalCopies(sandbox), QStringList{name});
    QFile kept(QDir(sandbox.backupsFolder()).filePath(name));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), theirs);
    const auto toast = sandbox.toasts.currentToast();
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->style, Toast::Style::warning);
    EXPECT_EQ(toast->message, "Another program changed your panels file. Its version is kept in the backups folder as " + name);
    EXPECT_EQ(titlesOf(sandbox.storedPanels()), (QStringList{"One", "New Panel"}));

    // Saved over, the file is the store's own again.
    sandbox.toasts.dismiss();
    sandbox.clock.advance(std::chrono::minutes(1));
    sandbox.store.addPanel();
    sandbox.store.waitForSaves();
    EXPECT_EQ(externalCopies(sandbox).size(), 1);
    EXPECT_FALSE(sandbox.toasts.currentToast());
}

INSTANTIATE_TEST_SUITE_P(Writers, ChangedOnDiskTest,
                         ::testing::Values(OtherWriter{"RenamedIntoPlace", R"(cat > "$1.part" && mv "$1.part" "$1")"},
                                           OtherWriter{"WrittenInPlace", R"(cat > "$1")"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Where the other version cannot be kept, the save does not write over it; once it can, it does.
TEST(PanelsFileTest, AChangeOnDiskThatCannotBeKeptIsNotSavedOver)
{
    StoreSandbox sandbox;
    sandbox.writePanels({samplePanel("One")});
    sandbox.load();
    const QByteArray theirs = encoded({samplePanel("Theirs")});
    sandbox.writePanelsFile(theirs);
    QDir(sandbox.backupsFolder()).removeRecursively();
    QFile(sandbox.backupsFolder()).open(QIODevice::WriteOnly);

    sandbox.store.addPanel();
    EXPECT_EQ(sandbox.readPanelsFile(), theirs);
    ASSERT_TRUE(sandbox.toasts.currentToast());
    EXPECT_TRUE(sandbox.toasts.currentToast()->message.startsWith(
        "Changes not saved: another program changed the panels file, and its version could not be kept"));

    QFile::remove(sandbox.backupsFolder());
    sandbox.store.addPanel();
    sandbox.store.waitForSaves();
    EXPECT_EQ(externalCopies(sandbox).size(), 1);
    EXPECT_EQ(titlesOf(sandbox.storedPanels()), (QStringList{"One", "New Panel", "New Panel"}));
}
