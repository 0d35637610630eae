#include "FileSizeLimit.h"
#include "KilledSave.h"
#include "QtPrinting.h"

#include "platform/files/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdarg>
#include <dlfcn.h>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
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
// The file system makes no file without a name, as some do not.
bool noUnnamedFiles = false;
// Why the file system refuses to change a file's permissions, while a test says it does.
std::optional<int> chmodRefusal;

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

mode_t modeOf(const QString& path)
{
    struct stat file = {};
    return ::stat(QFile::encodeName(path).constData(), &file) == 0 ? file.st_mode & 07777 : mode_t(-1);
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
    return real(fromFolder, from, toFolder, to, flags);
}

extern "C" int fchmod(int fd, mode_t mode)
{
    using Real = int (*)(int, mode_t);
    static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "fchmod"));
    if (chmodRefusal) {
        errno = *chmodRefusal;
        return -1;
    }
    return real(fd, mode);
}

extern "C" int openat(int folder, const char* path, int flags, ...)
{
    using Real = int (*)(int, const char*, int, ...);
    static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "openat"));
    if (noUnnamedFiles && (flags & O_TMPFILE) == O_TMPFILE) {
        errno = EOPNOTSUPP;
        return -1;
    }
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(arguments, mode_t) : 0;
    va_end(arguments);
    return real(folder, path, flags, mode);
}

namespace {

class AtomicFileTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        watchedTarget.clear();
        syncs.clear();
        fullAt = FullAt::nothing;
        noUnnamedFiles = false;
        chmodRefusal.reset();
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

struct ChmodFailure {
    const char* name;
    int reason;
    bool saved;
};

class AtomicFileWhereChmodFailsTest : public AtomicFileTest, public ::testing::WithParamInterface<ChmodFailure> {};

// FAT and exFAT keep no permissions, and FUSE mounts may refuse to change them: there the save
// goes through, and the new file is made with the old one's permissions as far as the umask and
// the file system let it. Any other failure fails the save as a failed write does.
TEST_P(AtomicFileWhereChmodFailsTest, ARefusalIsNoReasonToKeepTheOldFile)
{
    // Such file systems make no file without a name either.
    noUnnamedFiles = true;
    const QString target = dir.filePath(QStringLiteral("panels.json"));
    ASSERT_TRUE(AtomicFile::write(target, "old"));
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0644), 0);
    const mode_t umask = ::umask(022);
    chmodRefusal = GetParam().reason;
    QString error;
    const bool written = AtomicFile::write(target, "new", &error);
    chmodRefusal.reset();
    ::umask(umask);

    if (GetParam().saved) {
        EXPECT_TRUE(written) << error.toStdString();
        EXPECT_EQ(contentOf(target), "new");
        EXPECT_EQ(modeOf(target), mode_t(0644));
    } else {
        EXPECT_FALSE(written);
        EXPECT_EQ(error, qt_error_string(GetParam().reason));
        EXPECT_EQ(contentOf(target), "old");
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"panels.json"});
}

INSTANTIATE_TEST_SUITE_P(Reasons, AtomicFileWhereChmodFailsTest,
                         ::testing::Values(ChmodFailure{"NotImplemented", ENOSYS, true},
                                           ChmodFailure{"NotPermitted", EPERM, true},
                                           ChmodFailure{"NotSupported", EOPNOTSUPP, true},
                                           ChmodFailure{"InputOutputError", EIO, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FileSystem {
    const char* name;
    bool unnamedFiles;
};

// Where the file system makes files without a name, and where it does not.
class AtomicFileOnEachFileSystemTest : public AtomicFileTest, public ::testing::WithParamInterface<FileSystem> {
protected:
    void SetUp() override { noUnnamedFiles = !GetParam().unnamedFiles; }

    static QStringList entriesOf(const QString& path)
    {
        QStringList entries = QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        entries.sort();
        return entries;
    }
};

// As any other program's save: a new file gets what the user's umask leaves, a replaced one keeps
// its permissions, also through a link, which stays a link.
TEST_P(AtomicFileOnEachFileSystemTest, TheNewFileHasThePermissionsTheOldOneHad)
{
    const mode_t umask = ::umask(027);
    const QString fresh = dir.filePath(QStringLiteral("fresh.json"));
    const QString kept = dir.filePath(QStringLiteral("kept.json"));
    const QString linked = dir.filePath(QStringLiteral("linked.json"));
    ASSERT_TRUE(AtomicFile::write(fresh, "new"));
    for (const QString& path : {kept, linked + QStringLiteral(".real")}) {
        ASSERT_TRUE(AtomicFile::write(path, "old"));
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0604), 0);
    }
    ASSERT_TRUE(QFile::link(linked + QStringLiteral(".real"), linked));
    ASSERT_TRUE(AtomicFile::write(kept, "new"));
    ASSERT_TRUE(AtomicFile::write(linked, "new"));
    ::umask(umask);

    EXPECT_EQ(modeOf(fresh), mode_t(0640));
    EXPECT_EQ(modeOf(kept), mode_t(0604));
    EXPECT_EQ(modeOf(linked), mode_t(0604));
    EXPECT_TRUE(QFileInfo(linked).isSymLink());
    for (const QString& path : {fresh, kept, linked})
        EXPECT_EQ(contentOf(path), "new");
    EXPECT_EQ(entriesOf(dir.path()), (QStringList{"fresh.json", "kept.json", "linked.json", "linked.json.real"}));
}

// Saves killed once their file had a name of its own, before it took the target's place, leave it
// behind. Those files are removed; every file of another name stays, however much it looks like a
// temporary file: copies the user made by hand, files other programs or earlier versions left.
TEST_P(AtomicFileOnEachFileSystemTest, WhatKilledSavesLeftIsRemovedAndNothingElse)
{
    const QString target = dir.filePath(QStringLiteral("panels.json"));
    ASSERT_TRUE(AtomicFile::write(target, "old"));
    for (int kill = 0; kill < 2; ++kill)
        ASSERT_TRUE(killSaveBeforeItTakesThePlace(target, "new"));
    const QDir folder(dir.path());
    QStringList left = entriesOf(dir.path());
    left.removeOne(QStringLiteral("panels.json"));
    ASSERT_EQ(left.size(), 2) << left.join(' ').toStdString();
    for (const QString& name : left)
        EXPECT_EQ(contentOf(folder.filePath(name)), "new");

    const QStringList others{"panels.json.backup", "panels.json.before", "panels.json.broken", "panels.json.manual",
                             "panels.json.thesis", "panels.json.tmp", "panels.json.pKawXB", "panels.json.bak",
                             "panels.json.123456", "panels.json.abcdefg", "panels.json.damaged-2025-03-14T09-26-53Z",
                             ".panels.json.abcdef", "other.json.abcdef", "panels.jsonXabcdef"};
    for (const QString& name : others)
        ASSERT_TRUE(AtomicFile::write(folder.filePath(name), "mine"));
    ASSERT_TRUE(folder.mkdir(QStringLiteral("panels.json.Folder")));
    ASSERT_TRUE(QFile::link(target, folder.filePath(QStringLiteral("panels.json.Linked"))));
    AtomicFile::removeUnfinishedWrites(target);

    QStringList kept = others + QStringList{"panels.json", "panels.json.Folder", "panels.json.Linked"};
    kept.sort();
    EXPECT_EQ(entriesOf(dir.path()), kept);
    EXPECT_EQ(contentOf(target), "old");
    for (const QString& name : others)
        EXPECT_EQ(contentOf(folder.filePath(name)), "mine") << name.toStdString();
}

// Through a link into another folder, a killed save leaves its file beside the file the link leads
// to, named for that file; what saves killed before the link was made left beside the link stays
// there. Both are removed. Every other file stays, also one with the mark that is named for
// another file, such as the settings file linked into the same folder, whose write may be under way.
TEST_P(AtomicFileOnEachFileSystemTest, WhatKilledSavesLeftIsRemovedAlsoInTheFolderALinkLeadsTo)
{
    const QDir data(dir.filePath(QStringLiteral("data")));
    const QDir synced(dir.filePath(QStringLiteral("synced")));
    ASSERT_TRUE(data.mkpath(QStringLiteral(".")) && synced.mkpath(QStringLiteral(".")));
    const QString link = data.filePath(QStringLiteral("panels.json"));
    const QString real = synced.filePath(QStringLiteral("vantrel-panels.json"));
    ASSERT_TRUE(killSaveBeforeItTakesThePlace(link, "new"));
    ASSERT_TRUE(AtomicFile::write(real, "old"));
    ASSERT_TRUE(QFile::link(real, link));
    ASSERT_TRUE(killSaveBeforeItTakesThePlace(link, "new"));
    const QStringList theirs{"vantrel-panels.json.thesis", "panels.json.backup",
                             ".vantrel-unfinished-save.abcdefgh.defaults.json",
                             ".vantrel-unfinished-save.abcdefgh.panels.json"};
    for (const QString& name : theirs)
        ASSERT_TRUE(AtomicFile::write(synced.filePath(name), "theirs"));
    ASSERT_TRUE(AtomicFile::write(data.filePath(QStringLiteral("panels.json.backup")), "mine"));
    ASSERT_EQ(entriesOf(data.path()).size(), 3) << entriesOf(data.path()).join(' ').toStdString();
    ASSERT_EQ(entriesOf(synced.path()).size(), 6) << entriesOf(synced.path()).join(' ').toStdString();

    AtomicFile::removeUnfinishedWrites(link);

    QStringList kept = theirs + QStringList{"vantrel-panels.json"};
    kept.sort();
    EXPECT_EQ(entriesOf(synced.path()), kept);
    EXPECT_EQ(entriesOf(data.path()), (QStringList{"panels.json", "panels.json.backup"}));
    EXPECT_EQ(contentOf(link), "old");
    for (const QString& name : theirs)
        EXPECT_EQ(contentOf(synced.filePath(name)), "theirs") << name.toStdString();
}

INSTANTIATE_TEST_SUITE_P(FileSystems, AtomicFileOnEachFileSystemTest,
                         ::testing::Values(FileSystem{"WithUnnamedFiles", true}, FileSystem{"WithoutUnnamedFiles", false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
