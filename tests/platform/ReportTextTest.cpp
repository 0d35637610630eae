#include "platform/reporting/ReportText.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(ReportTextTest, TheHomeFolderBecomesATildeWhereverItStandsAsAWholeFolder)
{
    struct Case {
        const char* home;
        const char* text;
        const char* cleaned;
    };
    const Case cases[] = {
        {"/home/al", "/home/al/.local/share/Vantrel/panels.json", "~/.local/share/Vantrel/panels.json"},
        {"/home/al", "/home/al", "~"},
        {"/home/al/", "copy /home/al/a to /home/al/b", "copy ~/a to ~/b"},
        {"/home/al", "'/home/al': denied. file:///home/al/x", "'~': denied. file://~/x"},
        // Other folders that merely begin like the home folder are no one's home.
        {"/home/al", "/home/alice/x /home/al-old /home/al_2", "/home/alice/x /home/al-old /home/al_2"},
        {"/home/al", "panels.json", "panels.json"},
        {"/", "/etc/x", "/etc/x"},
        {"", "/etc/x", "/etc/x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReportText(QString::fromUtf8(c.home)).clean(QString::fromUtf8(c.text)), QString::fromUtf8(c.cleaned))
            << c.home << " | " << c.text;
}

TEST(ReportTextTest, AHomeReachedThroughALinkIsHiddenUnderBothNames)
{
    QTemporaryDir dir;
    const QString real = QDir(dir.path()).filePath(QStringLiteral("real-al"));
    const QString link = QDir(dir.path()).filePath(QStringLiteral("al"));
    ASSERT_TRUE(QDir().mkpath(real));
    ASSERT_TRUE(QFile::link(real, link));

    const ReportText text(link);
    EXPECT_EQ(text.clean(link + QStringLiteral("/a")), QStringLiteral("~/a"));
    EXPECT_EQ(text.clean(QFileInfo(real).canonicalFilePath() + QStringLiteral("/b")), QStringLiteral("~/b"));
}

TEST(ReportTextTest, ValuesAreCleanedInsideListsAndMapsAndKeepTheirOtherKinds)
{
    const ReportText text(QStringLiteral("/home/al"));
    const QVariantMap values{{QStringLiteral("file"), QStringLiteral("/home/al/p.json")},
                             {QStringLiteral("count"), 3},
                             {QStringLiteral("nested"), QVariantList{QStringLiteral("/home/al"), true,
                                                                     QVariantMap{{"deep", QStringLiteral("/home/al/d")}}}}};
    const QVariantMap cleaned = text.clean(values);
    EXPECT_EQ(cleaned.value("file"), QStringLiteral("~/p.json"));
    EXPECT_EQ(cleaned.value("count"), 3);
    const QVariantList nested = cleaned.value("nested").toList();
    EXPECT_EQ(nested.value(0), QStringLiteral("~"));
    EXPECT_EQ(nested.value(1), true);
    EXPECT_EQ(nested.value(2).toMap().value("deep"), QStringLiteral("~/d"));
}
