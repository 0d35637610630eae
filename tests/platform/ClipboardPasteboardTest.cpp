/*
 * Checks saving, restoring, change counting and read tracking of the pasteboard against Qt's own
 * clipboard, which the tests also use directly to play another program. That clipboard is one
 * object for the whole process, so what one test leaves there is still present when the next
 * begins.
 */
#include "platform/pasteboard/ClipboardPasteboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QThread>

#include <gtest/gtest.h>

namespace {

void putOnClipboard(const QList<QPair<QString, QByteArray>>& formats)
{
    // Not deleted here, because setMimeData() hands ownership to the clipboard.
    auto* data = new QMimeData;
    for (const auto& [format, bytes] : formats)
        data->setData(format, bytes);
    QGuiApplication::clipboard()->setMimeData(data);
}

} // namespace

TEST(ClipboardPasteboardTest, EveryFormatComesBackAfterAWrite)
{
    ClipboardPasteboard pasteboard;
    // The length 9 is given because the image bytes contain a zero; without it QByteArray would
    // stop there and keep 4.
    const QList<QPair<QString, QByteArray>> formats{
        {"text/plain", "caption"}, {"image/png", QByteArray("\x89PNG\0data", 9)}, {"application/x-vantrel-test", "x"}};
    putOnClipboard(formats);
    const auto saved = pasteboard.save();

    pasteboard.setText("typed", std::nullopt);
    EXPECT_EQ(pasteboard.text(), "typed");
    pasteboard.restore(saved);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    for (const auto& [format, bytes] : formats)
        EXPECT_EQ(data->data(format), bytes) << format.toStdString();

    // A save of an empty clipboard has no formats, and restoring it must take "typed" away again
    // rather than leave it.
    QGuiApplication::clipboard()->clear();
    const auto empty = pasteboard.save();
    EXPECT_TRUE(empty.formats.isEmpty());
    pasteboard.setText("typed", std::nullopt);
    pasteboard.restore(empty);
    EXPECT_FALSE(pasteboard.text().has_value());
}

TEST(ClipboardPasteboardTest, EachWriteCountsOnceWhoeverMakesIt)
{
    ClipboardPasteboard pasteboard;
    // Counts are compared with this start value, as earlier writes may already have been counted.
    const quint64 start = pasteboard.changeCount();
    pasteboard.setText("ours", std::nullopt);
    EXPECT_EQ(pasteboard.changeCount(), start + 1);
    QGuiApplication::clipboard()->setText("someone else's");
    EXPECT_EQ(pasteboard.changeCount(), start + 2);
    pasteboard.restore({});
    EXPECT_EQ(pasteboard.changeCount(), start + 3);
}

// The application a text is pasted into asks for it only as it gets to the keystroke.
TEST(ClipboardPasteboardTest, AWrittenTextCountsAsReadOnceSomeoneHasAskedForIt)
{
    ClipboardPasteboard pasteboard;
    pasteboard.setText("first", std::nullopt);
    EXPECT_FALSE(pasteboard.textWasRead());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "first");
    EXPECT_TRUE(pasteboard.textWasRead());
    pasteboard.setText("second", std::nullopt);
    EXPECT_FALSE(pasteboard.textWasRead());
}

// A text put there for another application counts as read only when that application asks for
// it; reading it ourselves, as the clipboard variable does, is no such read.
TEST(ClipboardPasteboardTest, OurOwnReadOfATextForAnotherApplicationIsNotItsRead)
{
    ClipboardPasteboard pasteboard;
    // With a second argument given, reads from this process do not count; in the test before, with
    // nullopt, the same direct read does.
    pasteboard.setText("for the notes", 4242);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "for the notes");
    EXPECT_EQ(pasteboard.text(), "for the notes");
    EXPECT_FALSE(pasteboard.textWasRead());
}

TEST(ClipboardPasteboardTest, AnotherThreadIsServedOnTheMainThread)
{
    ClipboardPasteboard pasteboard;
    std::optional<QString> readBack;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        pasteboard.setText("from the worker", std::nullopt);
        readBack = pasteboard.text();
    }));
    worker->start();
    // A plain wait() would stop the main thread from handling events, and the worker's calls,
    // which are to be served there, could not finish. `readBack` is looked at only after the
    // worker has ended.
    while (!worker->wait(1))
        QCoreApplication::processEvents();
    EXPECT_EQ(readBack, "from the worker");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "from the worker");
}
