#include "FileSizeLimit.h"
#include "StoreSandbox.h"

#include "model/document/PanelListCodec.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace std::chrono_literals;

namespace {

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file under `folder` by its relative path, with its bytes.
QMap<QString, QByteArray> filesUnder(const QString& folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(folder).relativeFilePath(path), contentOf(path));
    }
    return files;
}

// Names the files that differ rather than printing their bytes.
void expectSameFiles(const QMap<QString, QByteArray>& actual, const QMap<QString, QByteArray>& expected,
                     const char* context = "")
{
    EXPECT_EQ(actual.keys(), expected.keys()) << context;
    for (auto it = expected.begin(); it != expected.end(); ++it)
        EXPECT_TRUE(actual.value(it.key()) == it.value()) << context << ": " << it.key().toStdString();
}

QString fixture(const QString& name)
{
    return QStringLiteral(VANTREL_TEST_DATA "/snapshot/") + name;
}

// The snapshot of the fixture file as the store made it before its snapshots were written on a
// thread of their own: "panels.json" and the readable copy of each panel.
QMap<QString, QByteArray> fixtureSnapshot()
{
    return filesUnder(fixture(QString()));
}

class BackgroundSnapshotTest : public ::testing::Test {
protected:
    QString snapshotFolder(int index)
    {
        return QDir(sandbox.backupsFolder()).filePath("Snapshots/" + sandbox.snapshotNames().at(index));
    }

    QList<PanelDefinition> panels(int count, const QString& title)
    {
        QList<PanelDefinition> list;
        for (int i = 0; i < count; ++i)
            list << samplePanel(title + QString::number(i), 15);
        return list;
    }

    StoreSandbox sandbox;
};

} // namespace

// Titles that clash once made file names, numbers in every form and sheet definitions of every kind,
// in a file laid out by another writer: the copy is of its bytes, the panel files as before.
TEST_F(BackgroundSnapshotTest, ALoadedFileGivesTheSameSnapshotFilesAsBefore)
{
    const struct {
        const char* name;
        std::function<void(PanelsStore&)> snapshot;
    } ways[] = {
        {"automatic, before a save", [](PanelsStore& store) { store.addPanel(); }},
        {"by the user", [](PanelsStore& store) { store.backupNow(); }},
    };
    for (const auto& way : ways) {
        StoreSandbox s;
        s.writePanelsFile(contentOf(fixture("panels.json")));
        ASSERT_EQ(s.load().kind, PanelsStore::LoadOutcome::Kind::loaded);
        way.snapshot(s.store);
        ASSERT_EQ(s.snapshotNames().size(), 1) << way.name;
        const QString folder = QDir(s.backupsFolder()).filePath("Snapshots/" + s.snapshotNames().first());
        expectSameFiles(filesUnder(folder), fixtureSnapshot(), way.name);
    }
}

TEST_F(BackgroundSnapshotTest, PanelsTheStoreSavedGiveTheSameFilesAsDecodingTheirFile)
{
    sandbox.settings.setAutoBackupEnabled(false);
    sandbox.writePanelsFile(contentOf(fixture("panels.json")));
    sandbox.load();
    QList<PanelDefinition> changed = sandbox.store.panels();
    changed[0].buttons[0].x = 1.0 / 3.0;
    changed[1].title = QStringLiteral("Exam_Left");
    sandbox.store.setPanels(changed);
    sandbox.store.save();

    ASSERT_EQ(sandbox.store.backupNow(), PanelsStore::ManualBackup::written);
    const auto decoded = sandbox.backups.createSnapshot(sandbox.panelsFile(), BackupManager::SnapshotReason::manual);
    ASSERT_TRUE(decoded);
    const auto fromMemory = filesUnder(snapshotFolder(0));
    EXPECT_TRUE(fromMemory.value("panels.json") == sandbox.readPanelsFile());
    EXPECT_EQ(fromMemory.size(), changed.size() + 1);
    expectSameFiles(fromMemory, filesUnder(*decoded));
}

// The snapshot runs behind the save: it still copies the file as it was before that save, and
// the next save, which finds no finished snapshot yet, does not ask for a second one.
TEST_F(BackgroundSnapshotTest, TheSnapshotHoldsTheFileAsItWasBeforeTheSave)
{
    sandbox.writePanels(panels(40, "Before "));
    sandbox.load();
    const QByteArray before = sandbox.readPanelsFile();
    sandbox.store.setPanels(panels(41, "After "));
    sandbox.store.save();
    sandbox.store.setPanels(panels(42, "Later "));
    sandbox.store.save();

    ASSERT_EQ(sandbox.snapshotNames().size(), 1);
    EXPECT_EQ(contentOf(snapshotFolder(0) + "/panels.json"), before);
    EXPECT_TRUE(QFile::exists(snapshotFolder(0) + "/Panels/Before 39.vtp"));
    EXPECT_EQ(sandbox.storedPanels().size(), 42);
}

// A disk that fills while the old file is copied, or before the new one is written.
TEST_F(BackgroundSnapshotTest, AFullDiskLosesTheSnapshotButNeverThePanelsFile)
{
    sandbox.settings.setAutoBackupEnabled(false);
    sandbox.writePanels(panels(20, "Old "));
    sandbox.load();
    const QByteArray old = sandbox.readPanelsFile();
    sandbox.store.backupNow();
    const auto earlier = filesUnder(snapshotFolder(0));
    sandbox.clock.advance(1s);

    // Room for one panel's file, not for the copy of twenty.
    sandbox.store.setPanels(panels(1, "New "));
    {
        FileSizeLimit full(rlim_t(old.size() / 2));
        sandbox.store.save();
        sandbox.store.waitForSaves();
        sandbox.store.waitForSnapshots();
    }
    EXPECT_EQ(sandbox.storedPanels(), sandbox.store.panels());
    EXPECT_FALSE(sandbox.store.saveFailure());
    EXPECT_TRUE(sandbox.reporting.client.captures().empty());
    ASSERT_EQ(sandbox.snapshotNames().size(), 1);
    expectSameFiles(filesUnder(snapshotFolder(0)), earlier);
    // Nor is anything of the failed one left behind.
    const QDir snapshots(sandbox.backupsFolder() + "/Snapshots");
    EXPECT_EQ(snapshots.entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot).size(), 1);

    // No room for the new file either: it is reported as before and the file stays.
    const QByteArray saved = sandbox.readPanelsFile();
    sandbox.store.setPanels(panels(30, "Bigger "));
    {
        FileSizeLimit full(rlim_t(saved.size()));
        sandbox.store.save();
        sandbox.store.waitForSaves();
        sandbox.store.waitForSnapshots();
    }
    EXPECT_EQ(sandbox.readPanelsFile(), saved);
    const auto captures = sandbox.reporting.client.captures();
    ASSERT_EQ(captures.size(), 1u);
    const QVariantMap context = captures.front().scope.context(QStringLiteral("error_context"));
    EXPECT_EQ(context.value("action").toString(), "save_panels");
    EXPECT_EQ(context.value("panel_count").toString(), "30");
}

// The backups folder is taken away over and over while snapshots are being written.
TEST_F(BackgroundSnapshotTest, ABackupsFolderThatVanishesNeverStopsASave)
{
    const QString custom = sandbox.home.filePath(QStringLiteral("usb/backups"));
    sandbox.settings.setCustomBackupLocation(custom);
    sandbox.settings.setAutoBackupEnabled(false);
    sandbox.writePanels(panels(12, "Start "));
    sandbox.load();
    std::atomic<bool> done = false;
    std::thread remover([&] {
        while (!done)
            QDir(custom).removeRecursively();
    });
    for (int round = 0; round < 30; ++round) {
        // From twelve panels to two and back: each drop asks for a snapshot.
        sandbox.store.setPanels(panels(round % 2 ? 12 : 2, QString::number(round)));
        sandbox.store.save();
        EXPECT_EQ(sandbox.storedPanels(), sandbox.store.panels()) << round;
    }
    sandbox.store.waitForSnapshots();
    done = true;
    remover.join();
    EXPECT_FALSE(sandbox.store.saveFailure());
    EXPECT_TRUE(sandbox.reporting.client.captures().empty());
}
