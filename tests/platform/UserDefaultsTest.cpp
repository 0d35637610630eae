#include "KilledSave.h"
#include "QtPrinting.h"
#include "WaitUntil.h"
#include "WarningLog.h"

#include "platform/defaults/UserDefaults.h"
#include "platform/notifications/NotificationCenter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPromise>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <future>
#include <thread>
#include <sys/stat.h>

namespace {

// The store made on a thread of its own: a read that waits or never ends fails the test
// program at once instead of hanging it or filling the memory.
std::unique_ptr<UserDefaults> madeWithoutWaiting(const QString& path)
{
    auto made = std::async(std::launch::async, [path] { return std::make_unique<UserDefaults>(path); });
    if (made.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        ADD_FAILURE() << "reading " << path.toStdString() << " did not end";
        std::fflush(nullptr);
        std::_Exit(1);
    }
    return made.get();
}

QStringList keptAside(const QString& path)
{
    return QFileInfo(path).absoluteDir().entryList({QFileInfo(path).fileName() + QStringLiteral(".*")},
                                                   QDir::Files | QDir::System);
}

class UserDefaultsTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path() const { return QDir(dir.path()).filePath(QStringLiteral("Vantrel/defaults.json")); }
};

TEST_F(UserDefaultsTest, EveryKindSurvivesAReloadAsItsOwnKind)
{
    const QVariantMap nested{{QStringLiteral("n"), QVariant(qint64(3))}, {QStringLiteral("s"), QStringLiteral("x")}};
    {
        UserDefaults defaults(path());
        defaults.set(QStringLiteral("bool"), true);
        defaults.set(QStringLiteral("stringTrue"), QStringLiteral("true"));
        defaults.set(QStringLiteral("int"), 7);
        defaults.set(QStringLiteral("big"), qint64(9007199254740993LL));
        defaults.set(QStringLiteral("wholeDouble"), 3.0);
        defaults.set(QStringLiteral("data"), QByteArray("\x00\xff{}", 4));
        defaults.set(QStringLiteral("array"), QVariantList{1, QStringLiteral("a"), false});
        defaults.set(QStringLiteral("dict"), nested);
    }
    UserDefaults reread(path());
    EXPECT_EQ(reread.object(QStringLiteral("bool")).typeId(), QMetaType::Bool);
    EXPECT_EQ(reread.object(QStringLiteral("stringTrue")).typeId(), QMetaType::QString);
    EXPECT_EQ(reread.object(QStringLiteral("int")), QVariant(qint64(7)));
    EXPECT_EQ(reread.object(QStringLiteral("big")).toLongLong(), 9007199254740993LL);
    EXPECT_EQ(reread.object(QStringLiteral("wholeDouble")).typeId(), QMetaType::Double);
    EXPECT_EQ(reread.object(QStringLiteral("data")).toByteArray(), QByteArray("\x00\xff{}", 4));
    EXPECT_EQ(reread.object(QStringLiteral("array")).toList(),
              (QVariantList{qint64(1), QStringLiteral("a"), false}));
    EXPECT_EQ(reread.object(QStringLiteral("dict")).toMap(), nested);
    EXPECT_FALSE(reread.object(QStringLiteral("absent")).isValid());
}

TEST_F(UserDefaultsTest, RemoveIsWrittenAtOnce)
{
    UserDefaults defaults(path());
    defaults.set(QStringLiteral("k"), 1);
    defaults.remove(QStringLiteral("k"));
    defaults.waitForWrites();
    EXPECT_FALSE(UserDefaults(path()).contains(QStringLiteral("k")));
}

// A value set again as it is stored writes nothing, also when it comes as another integer kind or
// holds nested values; a value of another kind, even an equal number, is written.
TEST_F(UserDefaultsTest, AValueSetAgainAsItIsStoredWritesNothing)
{
    const QVariantMap frame{{QStringLiteral("x"), 10}, {QStringLiteral("sizes"), QVariantList{1, 2.5}}};
    UserDefaults defaults(path());
    defaults.set(QStringLiteral("frame"), frame);
    defaults.set(QStringLiteral("count"), 3);
    defaults.set(QStringLiteral("zero"), 0.0);
    defaults.waitForWrites();
    ASSERT_TRUE(QFile::remove(path()));

    defaults.set(QStringLiteral("frame"), frame);
    defaults.set(QStringLiteral("count"), qint64(3));
    defaults.set(QStringLiteral("zero"), 0.0);
    defaults.waitForWrites();
    EXPECT_FALSE(QFile::exists(path())) << "an unchanged value was written again";

    const struct {
        const char* key;
        QVariant value;
    } changes[] = {
        {"count", 3.0},
        {"zero", -0.0},
        {"frame", QVariantMap{{QStringLiteral("x"), 10}, {QStringLiteral("sizes"), QVariantList{1, 2}}}},
        {"frame", QVariantMap{{QStringLiteral("x"), 10.0}, {QStringLiteral("sizes"), QVariantList{1, 2}}}},
    };
    for (const auto& change : changes) {
        ASSERT_TRUE(!QFile::exists(path()) || QFile::remove(path()));
        defaults.set(QString::fromLatin1(change.key), change.value);
        defaults.waitForWrites();
        EXPECT_TRUE(QFile::exists(path())) << change.key << " changed but was not written";
    }
    const UserDefaults onDisk(path());
    EXPECT_EQ(onDisk.object(QStringLiteral("count")).typeId(), QMetaType::Double);
}

// A change is there for every reader when set() returns; the file is written after it, on the
// writer's thread, so a disk that does not answer holds no caller. Changes made meanwhile end
// with the last of them in the file, and the end of the store waits for that write.
TEST_F(UserDefaultsTest, ChangesAreReadAtOnceAndWrittenAfterwardsEndingWithTheLast)
{
    auto defaults = std::make_unique<UserDefaults>(path());
    QPromise<void> disk;
    disk.start();
    defaults->holdWrites(disk.future());
    defaults->set(QStringLiteral("k"), 1);
    defaults->set(QStringLiteral("gone"), true);
    defaults->set(QStringLiteral("k"), 2);
    defaults->remove(QStringLiteral("gone"));
    EXPECT_EQ(defaults->object(QStringLiteral("k")), QVariant(qint64(2)));
    EXPECT_FALSE(defaults->contains(QStringLiteral("gone")));
    EXPECT_FALSE(QFile::exists(path())) << "the file was written by the caller";

    std::thread slowDisk([&disk] {
        QThread::msleep(100);
        disk.finish();
    });
    defaults.reset();
    slowDisk.join();
    const UserDefaults onDisk(path());
    EXPECT_EQ(onDisk.object(QStringLiteral("k")), QVariant(qint64(2)));
    EXPECT_FALSE(onDisk.contains(QStringLiteral("gone")));
}

// Changes of a value of megabytes that come faster than the file is written: each write takes
// the latest values, so the file ends as the last change left them.
TEST_F(UserDefaultsTest, QuickChangesOfALargeValueEndWithTheLastInTheFile)
{
    UserDefaults defaults(path());
    const QByteArray sheet(4 * 1024 * 1024, 'x');
    for (int edit = 1; edit <= 20; ++edit) {
        defaults.set(QStringLiteral("sheet"), sheet + QByteArray::number(edit));
        defaults.set(QStringLiteral("edits"), edit);
    }
    defaults.waitForWrites();
    const UserDefaults onDisk(path());
    EXPECT_TRUE(onDisk.dataValue(QStringLiteral("sheet")).endsWith("x20"));
    EXPECT_EQ(onDisk.object(QStringLiteral("edits")), QVariant(qint64(20)));
}

// Writes that fail on the writer's thread are said once, on the main thread, on standard error
// and to the notification centre; the run keeps the values.
TEST_F(UserDefaultsTest, FailedWritesAreSaidOnceAndTheRunKeepsTheValues)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path()).absolutePath()));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("gone/defaults.json")), path()));
    QList<QThread*> said;
    const auto token = NotificationCenter::shared().addObserver(
        UserDefaults::cannotSaveNotification, [&said](const Notification&) { said << QThread::currentThread(); });
    const WarningLog warnings;
    {
        UserDefaults defaults(path());
        ASSERT_EQ(defaults.loadState(), UserDefaults::LoadState::read);
        defaults.set(QStringLiteral("a"), 1);
        defaults.waitForWrites();
        defaults.set(QStringLiteral("b"), 2);
        defaults.waitForWrites();
        EXPECT_EQ(defaults.object(QStringLiteral("a")), QVariant(qint64(1)));
        EXPECT_EQ(defaults.object(QStringLiteral("b")), QVariant(qint64(2)));
    }
    ASSERT_TRUE(waitUntil([&said] { return !said.isEmpty(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(said, QList<QThread*>{QCoreApplication::instance()->thread()});
    EXPECT_EQ(warnings.containing(QStringLiteral("settings cannot be saved")).size(), 1);
    EXPECT_FALSE(QFileInfo::exists(path()));
    NotificationCenter::shared().removeObserver(token);
}

TEST_F(UserDefaultsTest, LenientReadingsFollowThePlatformRules)
{
    UserDefaults defaults(path());
    struct Case {
        QVariant stored;
        bool asBool;
        double asDouble;
    };
    const Case cases[] = {
        {QVariant(), false, 0},
        {true, true, 1},
        {qint64(0), false, 0},
        {qint64(2), true, 2},
        {2.5, true, 2.5},
        {QStringLiteral("YES"), true, 0},
        {QStringLiteral("1.5"), true, 1.5},
        {QStringLiteral("no"), false, 0},
        {QByteArray("1"), false, 0},
    };
    for (const Case& c : cases) {
        if (c.stored.isValid())
            defaults.set(QStringLiteral("k"), c.stored);
        else
            defaults.remove(QStringLiteral("k"));
        EXPECT_EQ(defaults.boolValue(QStringLiteral("k")), c.asBool) << c.stored.toString().toStdString();
        EXPECT_DOUBLE_EQ(defaults.doubleValue(QStringLiteral("k")), c.asDouble) << c.stored.toString().toStdString();
    }
}

TEST_F(UserDefaultsTest, ACorruptFileIsKeptAsideAndTheStoreStartsEmpty)
{
    QDir().mkpath(QFileInfo(path()).absolutePath());
    for (const QByteArray& bytes : {QByteArray("{not json"), QByteArray("[1,2]"),
                                    QByteArray(R"({"k": {"type": "boolean", "value": "yes"}})")}) {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();

        UserDefaults defaults(path());
        EXPECT_EQ(defaults.loadState(), UserDefaults::LoadState::setAside);
        EXPECT_FALSE(defaults.contains(QStringLiteral("k")));
        EXPECT_FALSE(QFile::exists(path()));
        const QStringList aside = QDir(QFileInfo(path()).absolutePath())
                                      .entryList({QStringLiteral("defaults.json.corrupt-*")}, QDir::Files);
        ASSERT_FALSE(aside.isEmpty());
        QFile kept(QFileInfo(path()).absoluteDir().filePath(aside.last()));
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), bytes);
        kept.close();
        kept.remove();
    }
}

TEST_F(UserDefaultsTest, AFifoOrADeviceIsLeftAloneAndTheRunKeepsItsSettingsInMemory)
{
    QDir().mkpath(QFileInfo(path()).absolutePath());
    const auto fifo = [this] { return ::mkfifo(QFile::encodeName(path()).constData(), 0600) == 0; };
    const auto zeroes = [this] { return QFile::link(QStringLiteral("/dev/zero"), path()); };
    for (const auto& make : {std::function<bool()>(fifo), std::function<bool()>(zeroes)}) {
        QFile::remove(path());
        ASSERT_TRUE(make());
        const QFileInfo before(path());
        const auto defaults = madeWithoutWaiting(path());
        EXPECT_EQ(defaults->loadState(), UserDefaults::LoadState::refused);

        defaults->set(QStringLiteral("k"), true);
        EXPECT_EQ(defaults->object(QStringLiteral("k")), true);
        const QFileInfo after(path());
        EXPECT_EQ(after.isSymLink(), before.isSymLink());
        EXPECT_EQ(after.isFile(), false);
        EXPECT_TRUE(keptAside(path()).isEmpty()) << keptAside(path()).join(' ').toStdString();
    }
}

TEST_F(UserDefaultsTest, AFileBeyondTheSizeLimitIsKeptAsideUnreadAndANewOneWritten)
{
    QDir().mkpath(QFileInfo(path()).absolutePath());
    QFile huge(path());
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    ASSERT_TRUE(huge.write("{}"));
    // Sparse: the size is there without the disk space.
    ASSERT_TRUE(huge.resize(UserDefaults::maximumFileBytes + 1));
    huge.close();

    const auto defaults = madeWithoutWaiting(path());
    EXPECT_EQ(defaults->loadState(), UserDefaults::LoadState::setAside);
    const QStringList aside = keptAside(path());
    ASSERT_EQ(aside.size(), 1);
    EXPECT_TRUE(aside.first().startsWith(QStringLiteral("defaults.json.too-large-")));
    EXPECT_FALSE(QFile::exists(path()));

    defaults->set(QStringLiteral("k"), 1);
    defaults->waitForWrites();
    EXPECT_EQ(UserDefaults(path()).object(QStringLiteral("k")), QVariant(qint64(1)));
    EXPECT_EQ(UserDefaults(path()).loadState(), UserDefaults::LoadState::read);
}

struct SettingsHome {
    const char* name;
    bool linked;
};

class UserDefaultsLeftoversTest : public UserDefaultsTest, public ::testing::WithParamInterface<SettingsHome> {};

// Writes killed in earlier runs left their temporary files beside the settings file, or beside the
// file it links to: the next start removes them before anything is written. Every other file
// stays: the settings kept aside after a bad read, the user's copies, and a temporary file of the
// panels file linked into the same folder.
TEST_P(UserDefaultsLeftoversTest, TheStartRemovesWhatKilledWritesLeftAndNothingElse)
{
    const QDir config = QFileInfo(path()).absoluteDir();
    ASSERT_TRUE(config.mkpath(QStringLiteral(".")));
    QDir real = config;
    UserDefaults(path()).set(QStringLiteral("k"), true);
    if (GetParam().linked) {
        real = QDir(dir.filePath(QStringLiteral("dotfiles")));
        ASSERT_TRUE(real.mkpath(QStringLiteral(".")));
        ASSERT_TRUE(QFile::rename(path(), real.filePath(QStringLiteral("vantrel.json"))));
        ASSERT_TRUE(QFile::link(real.filePath(QStringLiteral("vantrel.json")), path()));
    }
    for (int kill = 0; kill < 2; ++kill)
        ASSERT_TRUE(killSaveBeforeItTakesThePlace(path(), "{}"));
    const QStringList others{"defaults.json.corrupt-20250314-092653-000", "defaults.json.bak", "vantrel.json.bak",
                             ".vantrel-unfinished-save.abcdefgh.panels.json"};
    for (const QString& name : others) {
        QFile file(real.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("the user's");
    }
    const auto entries = [](const QDir& folder) {
        QStringList names = folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        names.sort();
        return names;
    };
    QStringList expected = others + QStringList{QFileInfo(QFileInfo(path()).canonicalFilePath()).fileName()};
    expected.sort();
    ASSERT_EQ(entries(real).size(), expected.size() + 2) << entries(real).join(' ').toStdString();

    const UserDefaults defaults(path());

    EXPECT_EQ(defaults.object(QStringLiteral("k")), true);
    EXPECT_EQ(entries(real), expected);
    if (GetParam().linked) {
        EXPECT_EQ(entries(config), QStringList{"defaults.json"});
    }
}

INSTANTIATE_TEST_SUITE_P(Homes, UserDefaultsLeftoversTest,
                         ::testing::Values(SettingsHome{"Direct", false}, SettingsHome{"ThroughALink", true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
