#include "platform/defaults/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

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
    EXPECT_FALSE(UserDefaults(path()).contains(QStringLiteral("k")));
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

} // namespace
