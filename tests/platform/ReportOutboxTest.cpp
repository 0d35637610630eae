/*
 * Checks how the outbox folder stays within its limits of count and bytes, and in what order it
 * lists reports. add() makes room by deleting the oldest, and reports() lists from oldest to
 * newest.
 */
#include "platform/reporting/ReportLimits.h"
#include "platform/reporting/ReportOutbox.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace

TEST(ReportOutboxTest, TheOldestReportsMakeRoomWhenTheCountIsReached)
{
    QTemporaryDir dir;
    ReportOutbox outbox(dir.path());
    // Five more than fit: reports 1 to 5 are deleted, so the first one left is "6".
    for (int i = 1; i <= ReportLimits::maximumReports + 5; ++i)
        ASSERT_TRUE(outbox.add(QByteArray::number(i)));
    const QStringList reports = outbox.reports();
    ASSERT_EQ(reports.size(), ReportLimits::maximumReports);
    EXPECT_EQ(contentOf(reports.first()), "6");
    EXPECT_EQ(contentOf(reports.last()), QByteArray::number(ReportLimits::maximumReports + 5));
}

TEST(ReportOutboxTest, TheOldestReportsMakeRoomWhenTheSizeIsReachedAndAnOversizedReportIsRefused)
{
    QTemporaryDir dir;
    ReportOutbox outbox(dir.path());
    // Five reports of this size fit, as the division rounds down; the sixth pushes out just "a".
    const qint64 fifth = ReportLimits::maximumOutboxBytes / 5;
    for (char c : {'a', 'b', 'c', 'd', 'e', 'f'})
        ASSERT_TRUE(outbox.add(QByteArray(fifth, c)));
    QStringList reports = outbox.reports();
    ASSERT_EQ(reports.size(), 5);
    EXPECT_EQ(contentOf(reports.first()).front(), 'b');

    // Larger than the whole outbox, so no deleting could make room: it is refused before any
    // stored report is lost.
    EXPECT_FALSE(outbox.add(QByteArray(ReportLimits::maximumOutboxBytes + 1, 'z')));
    EXPECT_EQ(outbox.reports(), reports);
}

TEST(ReportOutboxTest, NewReportsFollowTheNewestEvenAfterGapsAndForeignFiles)
{
    QTemporaryDir dir;
    ReportOutbox outbox(dir.path());
    outbox.add("one");
    outbox.add("two");
    // Leaves a gap at the front, so a name made from the number of files could collide with "two".
    outbox.remove(outbox.oldest().value());
    // Sorts after the outbox's own names but is not numbered like them; "three" must still follow
    // "two".
    QFile foreign(dir.filePath(QStringLiteral("zzz.json")));
    foreign.open(QIODevice::WriteOnly);
    foreign.write("foreign");
    foreign.close();
    outbox.add("three");
    QStringList contents;
    for (const QString& path : outbox.reports())
        contents << QString::fromLatin1(contentOf(path));
    EXPECT_EQ(contents, QStringList({"two", "three", "foreign"}));
}
