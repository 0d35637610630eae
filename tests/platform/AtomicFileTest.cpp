#include "platform/files/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

namespace {

// What each fsync of this process was asked to flush, and what the target file held then.
struct SyncRecord {
    QString path;
    QByteArray targetContent;
};
std::vector<SyncRecord> syncs;
QString watchedTarget;

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

} // namespace

// Stands in front of the C library's fsync for this test program, to see which folder is
// flushed and whether the new file already had its name by then.
extern "C" int fsync(int fd)
{
    using Real = int (*)(int);
    static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "fsync"));
    if (!watchedTarget.isEmpty()) {
        const QString path = QFile::symLinkTarget(QStringLiteral("/proc/self/fd/%1").arg(fd));
        syncs.push_back({path, contentOf(watchedTarget)});
    }
    return real(fd);
}

namespace {

class AtomicFileTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        watchedTarget.clear();
        syncs.clear();
    }

    QTemporaryDir dir;
};

TEST_F(AtomicFileTest, TheFolderIsSyncedOnceTheNewFileHasTakenTheName)
{
    const QString target = dir.filePath(QStringLiteral("panels.json"));
    ASSERT_TRUE(AtomicFile::write(target, "old"));
    watchedTarget = target;
    ASSERT_TRUE(AtomicFile::write(target, "new"));

    const QString folder = QFileInfo(dir.path()).canonicalFilePath();
    const auto synced = std::find_if(syncs.begin(), syncs.end(), [&](const SyncRecord& s) { return s.path == folder; });
    ASSERT_NE(synced, syncs.end()) << "the folder was never synced";
    EXPECT_EQ(synced->targetContent, "new");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"panels.json"});
}

TEST_F(AtomicFileTest, ThroughALinkTheLinkedFileIsReplacedAndItsFolderSynced)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("real")));
    const QString real = dir.filePath(QStringLiteral("real/defaults.json"));
    const QString link = dir.filePath(QStringLiteral("defaults.json"));
    ASSERT_TRUE(AtomicFile::write(real, "old"));
    ASSERT_TRUE(QFile::link(real, link));
    watchedTarget = real;
    ASSERT_TRUE(AtomicFile::write(link, "new"));

    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(contentOf(real), "new");
    const QString folder = QFileInfo(dir.filePath(QStringLiteral("real"))).canonicalFilePath();
    EXPECT_TRUE(std::any_of(syncs.begin(), syncs.end(), [&](const SyncRecord& s) { return s.path == folder; }));
}

TEST_F(AtomicFileTest, AWriteIntoAMissingFolderFailsAndSaysWhy)
{
    QString error;
    EXPECT_FALSE(AtomicFile::write(dir.filePath(QStringLiteral("missing/panels.json")), "x", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(AtomicFile::syncFolderOf(dir.filePath(QStringLiteral("missing/panels.json"))));
}

} // namespace
