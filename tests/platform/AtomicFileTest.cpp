#include "FileSizeLimit.h"
#include "QtPrinting.h"

#include "platform/files/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <dlfcn.h>
#include <fcntl.h>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// What each fsync of this process was asked to flush, and what the target file held then.
struct SyncRecord {
    QString path;
    QByteArray targetContent;
};
std::vector<SyncRecord> syncs;
QString watchedTarget;
// The step of a write at which the disk is full, while a test says so.
enum class FullAt { nothing, writing, flushing, naming };
FullAt fullAt = FullAt::nothing;
// The process is killed as soon as the file being written has a name of its own, before that
// name takes the target's place.
bool killedOnceNamed = false;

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

// A full disk seen late: the bytes were taken, and the disk says it is full when they are to
// reach it...
extern "C" int fdatasync(int fd)
{
    using Real = int (*)(int);
    static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "fdatasync"));
    if (fullAt == FullAt::flushing) {
        errno = ENOSPC;
        return -1;
    }
    return real(fd);
}

// ...or when the finished file is given a new name, which needs room in the folder (a name
// that is taken is refused as taken first).
extern "C" int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags)
{
    using Real = int (*)(int, const char*, int, const char*, int);
    static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "linkat"));
    if (fullAt == FullAt::naming && ::faccessat(toFolder, to, F_OK, AT_SYMLINK_NOFOLLOW) != 0) {
        errno = ENOSPC;
        return -1;
    }
    const int linked = real(fromFolder, from, toFolder, to, flags);
    if (linked == 0 && killedOnceNamed)
        ::raise(SIGKILL);
    return linked;
}

namespace {

class AtomicFileTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        watchedTarget.clear();
        syncs.clear();
        fullAt = FullAt::nothing;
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

struct FullDisk {
    const char* name;
    FullAt at;
    int reason;
};

class AtomicFileOnAFullDiskTest : public AtomicFileTest, public ::testing::WithParamInterface<FullDisk> {};

// Whichever step the disk refuses, the failure is said in the system's words, never as
// "Unknown error", and the old file stays as it was.
TEST_P(AtomicFileOnAFullDiskTest, FailsWithTheSystemsReasonAndKeepsTheOldFile)
{
    const QString target = dir.filePath(QStringLiteral("panels.json"));
    ASSERT_TRUE(AtomicFile::write(target, "old"));
    QString error;
    {
        // Writing beyond a size limit fails as writing to a full disk does.
        std::optional<FileSizeLimit> limit;
        if (GetParam().at == FullAt::writing)
            limit.emplace(1024);
        fullAt = GetParam().at;
        EXPECT_FALSE(AtomicFile::write(target, QByteArray(64 * 1024, 'x'), &error));
        fullAt = FullAt::nothing;
    }
    EXPECT_EQ(error, qt_error_string(GetParam().reason));
    EXPECT_EQ(contentOf(target), "old");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"panels.json"});
}

INSTANTIATE_TEST_SUITE_P(Steps, AtomicFileOnAFullDiskTest,
                         ::testing::Values(FullDisk{"Writing", FullAt::writing, EFBIG},
                                           FullDisk{"Flushing", FullAt::flushing, ENOSPC},
                                           FullDisk{"Naming", FullAt::naming, ENOSPC}),
                         [](const auto& info) { return std::string(info.param.name); });

// Writes killed while their file had a temporary name leave it beside the target. Those files
// are removed; files of other names, and what is not a file, stay.
TEST_F(AtomicFileTest, WhatKilledWritesLeftIsRemovedAndNothingElse)
{
    const QString target = dir.filePath(QStringLiteral("panels.json"));
    ASSERT_TRUE(AtomicFile::write(target, "old"));
    for (int kill = 0; kill < 3; ++kill) {
        const pid_t child = ::fork();
        if (child == 0) {
            killedOnceNamed = true;
            AtomicFile::write(target, "new");
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
    }
    const QDir folder(dir.path());
    const QStringList left = folder.entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("panels.json."));
    ASSERT_EQ(left.size(), 3) << left.join(' ').toStdString();
    for (const QString& name : left)
        EXPECT_EQ(contentOf(folder.filePath(name)), "new");

    const QStringList others{QStringLiteral("panels.json.bak"), QStringLiteral("panels.json.123456"),
                             QStringLiteral("panels.json.abcdefg"), QStringLiteral("panels.json.damaged-2025-03-14T09-26-53Z"),
                             QStringLiteral("other.json.abcdef"), QStringLiteral("panels.jsonXabcdef")};
    for (const QString& name : others)
        ASSERT_TRUE(AtomicFile::write(folder.filePath(name), "mine"));
    ASSERT_TRUE(folder.mkdir(QStringLiteral("panels.json.Folder")));
    ASSERT_TRUE(QFile::link(target, folder.filePath(QStringLiteral("panels.json.Linked"))));
    AtomicFile::removeUnfinishedWrites(target);

    QStringList kept = others + QStringList{QStringLiteral("panels.json"), QStringLiteral("panels.json.Folder"),
                                            QStringLiteral("panels.json.Linked")};
    kept.sort();
    QStringList after = folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    after.sort();
    EXPECT_EQ(after, kept);
    EXPECT_EQ(contentOf(target), "old");
}

} // namespace
