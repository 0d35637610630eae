#include "StoreSandbox.h"

#include "model/document/PanelListCodec.h"

#include <QDir>
#include <QFile>

#include <sys/resource.h>

#include <csignal>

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
                                           BrokenFile{"WrongMemberType", R"([{"id":"A","title":7,"buttons":[]}])"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PanelsFileTest, AFolderInPlaceOfTheFileFailsTheLoadWithoutACopy)
{
    StoreSandbox sandbox;
    QDir().mkpath(sandbox.panelsFile());
    const auto outcome = sandbox.load();
    EXPECT_EQ(outcome.kind, Kind::decodeFailed);
    EXPECT_FALSE(outcome.emergencyBackup);
    EXPECT_EQ(sandbox.reporting.client.captures().size(), 1u);
}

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

// A full disk, simulated by a file size limit, which holds for root as well.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_saved); }

private:
    rlimit m_saved{};
};

TEST(PanelsFileTest, AFailedSaveKeepsTheOldFileAndIsReported)
{
    StoreSandbox sandbox;
    sandbox.settings.setAutoBackupEnabled(false);
    sandbox.writePanelsFile(encoded({samplePanel("Old")}));
    sandbox.load();
    const QByteArray before = sandbox.readPanelsFile();

    sandbox.store.setPanels({samplePanel("Big", 200)});
    {
        FileSizeLimit full(before.size() + 100);
        sandbox.store.save();
    }
    EXPECT_EQ(sandbox.readPanelsFile(), before);

    PanelDefinition broken = samplePanel("NaN");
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
