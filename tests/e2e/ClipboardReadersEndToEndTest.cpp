#include "AppDriver.h"
#include "QtPrinting.h"
#include "TextWindowProgram.h"
#include "WaitUntil.h"
#include "X11Session.h"

#include <QThread>

#include <gtest/gtest.h>

// Clipboard managers and other watchers read every text put on the clipboard for a paste, most at
// once; the clipboard must go back only after the application the text is pasted into has read it.
class ClipboardReadersEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(session.isReady()) << session.failure().toStdString(); }

    TextWindowProgram activeTextWindow(const QString& name, const QStringList& options = {})
    {
        const auto text = TextWindowProgram::start(session, name, options);
        session.activate(text.window);
        return text;
    }

    QByteArray clipboard() { return session.run("xclip", {"-selection", "clipboard", "-o"}); }

    X11Session session;
};

// Everyone may read a text put on the clipboard for a paste: a watcher (xclip here) and we
// ourselves leave it unread for the paste, the application it is for reads it as it pastes.
TEST_F(ClipboardReadersEndToEndTest, OnlyTheApplicationATextIsForReadsItForThePaste)
{
    const auto notes = activeTextWindow("notes");
    AppDriver app(session);
    app.send("put-text " + QString::number(notes.pid) + " " + QByteArray("for the notes").toBase64());

    EXPECT_EQ(clipboard(), "for the notes");
    EXPECT_EQ(QByteArray::fromBase64(app.send("own-read").toLatin1()), "for the notes");
    EXPECT_EQ(app.send("text-read"), "no");
    session.run("xdotool", {"key", "ctrl+v"});
    ASSERT_TRUE(waitUntil([&] { return notes.received() == "for the notes"; }, 10000)) << notes.received().toStdString();
    EXPECT_EQ(app.send("text-read"), "yes");
}

namespace {

struct ManagerCase {
    const char* name;
    QStringList options;
};

} // namespace

// A clipboard manager reads each new clipboard at once, long before a busy application gets to
// its Ctrl+V: that read must not let the clipboard go back before the application has pasted.
// A manager that then owns the clipboard and serves the pasted text itself has the user's copy
// put back all the same.
class ClipboardManagerEndToEndTest : public ClipboardReadersEndToEndTest,
                                     public ::testing::WithParamInterface<ManagerCase> {
};

TEST_P(ClipboardManagerEndToEndTest, EveryPasteIntoALateWindowIsExactAndTheClipboardComesBack)
{
    QProcess& manager = session.start(QStringLiteral(VANTREL_CLIPBOARD_MANAGER), GetParam().options);
    ASSERT_TRUE(waitUntil([&] { return manager.canReadLine(); }, 10000));
    ASSERT_EQ(manager.readLine().trimmed(), "ready");
    const auto notes = activeTextWindow("notes", {"--paste-late", "300"});
    AppDriver app(session);
    app.setSpeed("Auto");

    for (int run = 0; run < 10; ++run) {
        SCOPED_TRACE(run);
        const QByteArray copied = "copied before " + QByteArray::number(run);
        session.run("xclip", {"-selection", "clipboard", "-i"}, copied);
        // The manager has the user's copy before the paste saves it.
        QByteArray managerSaid;
        ASSERT_TRUE(waitUntil(
            [&] { return (managerSaid += manager.readAll()).contains("read " + copied.toHex() + '\n'); }, 10000));
        const QByteArray before = notes.received();
        const QByteArray button = "Paste " + QByteArray::number(run) + ": " + QByteArray(190, 'x') + '\n';
        ASSERT_EQ(button.size(), 200);

        EXPECT_EQ(app.insert(QString::fromLatin1(button)), "");
        waitUntil([&] { return notes.received() != before; }, 5000);
        QThread::msleep(100);
        EXPECT_EQ(notes.received().toStdString(), (before + button).toStdString());
        EXPECT_EQ(clipboard().toStdString(), copied.toStdString());
    }
}

INSTANTIATE_TEST_SUITE_P(ClipboardReadersEndToEnd, ClipboardManagerEndToEndTest,
                         ::testing::Values(ManagerCase{"ReadingManager", {}},
                                           ManagerCase{"ManagerThatTakesTheClipboardOver", {"--take-over"}}),
                         [](const auto& info) { return std::string(info.param.name); });
