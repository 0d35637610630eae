/*
 * Checks what typing, pasting, undo and opening files do to the keyboard, the clipboard and the
 * workspace, step by step. Most typing and pasting tests hand the work to the injection queue
 * through the fixture's helpers and drain the queue before they compare the recorded events, in
 * which the waits appear next to the key presses. The hook onPause runs at those waits, and there
 * a test plays the other applications: the target that reads the clipboard, a watcher, or a user
 * who copies something else. Many tests put a known copy on the clipboard first, because giving it
 * back afterwards is a large part of what is checked.
 */
#include "InsertionFixture.h"

#include "QtPrinting.h"
#include "WaitUntil.h"

#include "insertion/InjectionQueue.h"
#include "insertion/TextInjector.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <sys/stat.h>

using namespace std::chrono_literals;

namespace {

// Built from its code point because the character looks just like a plain space in the source.
const QString nbsp = QString(QChar(0x00A0));

} // namespace

// Clipboard contents in a failure, as their formats and bytes.
static void PrintTo(const Pasteboard::Contents& contents, std::ostream* out)
{
    // Every format is written out, so that a lost or additional format can be told apart from
    // changed bytes. Empty contents print nothing.
    for (const auto& [format, bytes] : contents.formats)
        *out << format.toStdString() << ": \"" << bytes.toStdString() << "\" ";
}

class TypingAndPastingTest : public InsertionFixture {
protected:
    // Runs the typing as a job on the injection queue and returns once the queue is drained. The
    // lambda copies its arguments, so the job does not depend on the caller's strings. The delay
    // is in microseconds and is held between the down and the up of every press.
    void type(const QString& text, std::uint32_t delay = 0, std::optional<qint64> pid = std::nullopt)
    {
        TextInjector::injectionQueue().submit([=] { TextInjector::typeText(text, delay, pid); });
        drainQueue();
    }

    // The process id 42 must stay equal to the constant target below, because the tests use that
    // constant to play the application the text is pasted into.
    void paste(const QString& text)
    {
        TextInjector::injectionQueue().submit([=] { TextInjector::pasteText(text, 42); });
        drainQueue();
    }

    // Two formats, so that putting back the text alone would be noticed. The explicit size of 9
    // covers the byte 0x89, PNG, a space and the word fake, without the terminating zero.
    static Pasteboard::Contents imageAndText()
    {
        return Pasteboard::Contents{{{"image/png", QByteArray("\x89PNG fake", 9)}, {"text/plain", "caption"}}};
    }

    // The user's copy on the clipboard, no keys yet, and every read of a pasted text left to the test.
    void startWithTheUsersCopy()
    {
        keyboard.clear();
        pasteboard.writeExternally(imageAndText());
        pasteboard.holdReads(true);
    }

    // Calls `at` after each wait of the paste with the time since its text went onto the clipboard.
    void duringThePaste(const std::function<void(std::chrono::milliseconds)>& at)
    {
        // The counter is shared because the hook outlives this function and a std::function may be
        // copied. Each call makes a new one, so every case starts from zero. In a paste the first
        // wait brings it to 10 ms and the hold of Ctrl+V to 15 ms; after that it grows in steps of
        // 5 ms until the final wait adds 150 ms at once.
        auto elapsed = std::make_shared<std::chrono::microseconds>(0);
        onPause = [elapsed, at](std::chrono::microseconds waited) {
            *elapsed += waited;
            at(std::chrono::duration_cast<std::chrono::milliseconds>(*elapsed));
        };
    }

    // The keys of a paste whose text was read after `waitsForTheRead` waits of 5 ms.
    static QStringList pasteKeys(int waitsForTheRead)
    {
        // The first 5 ms wait is the hold of Ctrl+V and does not count as waiting for the read.
        // With 60 waits the read falls at 10 + 5 + 60 * 5 = 315 ms; 200 waits are the full second
        // granted to an application that never reads.
        QStringList keys{"wait 10000us", "down Ctrl+V", "wait 5000us", "up Ctrl+V"};
        for (int wait = 0; wait < waitsForTheRead; ++wait)
            keys << "wait 5000us";
        return keys << "wait 150000us";
    }

    static constexpr qint64 target = 42;
    static constexpr qint64 watcher = 77;
};

TEST_F(TypingAndPastingTest, TrailingSpacesBecomeNoBreakSpaces)
{
    // Only plain spaces at the very end are replaced. A space before a final line break or tab
    // stays, as does one between letters, and a no-break space that is already there is left
    // alone.
    const std::pair<QString, QString> cases[] = {
        {"ab  ", "ab" + nbsp + nbsp},
        {" ", nbsp},
        {"a b", "a b"},
        {"a \n", "a \n"},
        {"a \t", "a \t"},
        {"a" + nbsp, "a" + nbsp},
        {"", ""},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(TextInjector::preserveTrailingSpaces(text), expected) << text.toStdString();
}

TEST_F(TypingAndPastingTest, TabsAndLineBreaksAreKeysAndEveryPressHoldsTheDelay)
{
    // Carriage return and line feed are two separate presses: the first goes out as the character
    // U+000D, the second as the Return key. Five presses with a down and an up each make the 10
    // destinations checked below.
    type("a\tb\r\n", 10000, 7);
    EXPECT_EQ(keyboard.events(),
              (QStringList{"down 'a'", "wait 10000us", "up 'a'", "down Tab", "wait 10000us", "up Tab", "down 'b'",
                           "wait 10000us", "up 'b'", "down U+000D", "wait 10000us", "up U+000D", "down Return",
                           "wait 10000us", "up Return"}));
    EXPECT_EQ(keyboard.destinations(), QList<qint64>(10, 7));
}

TEST_F(TypingAndPastingTest, TypedTextEndsInNoBreakSpacesAndAnEmojiIsOneKeyPress)
{
    // The emoji is a surrogate pair in the QString, so walking it by QChar would give two presses.
    // The delay of 0 still leaves a wait entry in the record.
    type(QString::fromUtf8("\U0001F600  "));
    EXPECT_EQ(keyboard.events(), (QStringList{"down U+1F600", "wait 0us", "up U+1F600", "down U+00A0", "wait 0us",
                                              "up U+00A0", "down U+00A0", "wait 0us", "up U+00A0"}));
}

// Keys lent to characters the layout lacks go back only once nothing more is queued: the jobs
// right behind the typing do not wait for it.
TEST_F(TypingAndPastingTest, TheKeymapComesBackOnlyOnceTheQueueIsIdle)
{
    keyboard.lendKeymapOnTyping(50ms);
    // The jobs are submitted directly because the helper type drains the queue after each one,
    // which would leave it idle between them and let the keymap come back too early.
    TextInjector::injectionQueue().submit([] { TextInjector::typeText(QStringLiteral("\u00e9"), 0, 7); });
    TextInjector::injectionQueue().submit([] { TextInjector::sendCommandZ(7); });
    TextInjector::injectionQueue().submit([] { TextInjector::typeText(QStringLiteral("b"), 0, 7); });
    // The restore comes after the last job, once the queue has stayed idle, so the test waits for
    // the event itself rather than for the queue to drain.
    ASSERT_TRUE(waitUntil([&] { return keyboard.events().contains("restore keymap"); }));
    EXPECT_EQ(keyboard.events(), (QStringList{"down U+00E9", "wait 0us", "up U+00E9", "down Ctrl+Z", "wait 1000us",
                                              "up Ctrl+Z", "down 'b'", "wait 0us", "up 'b'", "restore keymap"}));
}

TEST_F(TypingAndPastingTest, CharactersThatFailAreCountedAndReportedOnceAsAWarning)
{
    keyboard.failKeyDown(U'x');
    keyboard.failKeyUp(U'y');
    keyboard.failKeyDown(U'\U0001F600');
    type(QString::fromUtf8("xyx z\U0001F600"));
    EXPECT_EQ(warnings(), QStringList{"Failed to type 5/6 characters via unicode events"});
    EXPECT_EQ(keyboard.events().filter("down").size(), 3) << keyboard.events().join(", ").toStdString();
    // Characters that fail are only logged as a warning; the user gets no toast for them, unlike
    // the failure to create an event source.
    EXPECT_TRUE(toasts.currentToast() == std::nullopt);
}

TEST_F(TypingAndPastingTest, NoEventSourceReportsTheFailureAndTouchesNothing)
{
    keyboard.setSourcesFail(true);
    pasteboard.writeExternally(RecordingPasteboard::textContents("kept"));
    type("abc");
    paste("abc");
    // Each operation reports twice: first its own code, 100 for typing and 101 for pasting, then
    // 999 from the general error report that also shows the toast.
    EXPECT_EQ(errorCodes(), (QList<int>{100, 999, 101, 999}));
    EXPECT_TRUE(keyboard.events().isEmpty());
    // The paste has to obtain its event source before it writes to the clipboard; in the other
    // order the failure would leave the user's copy replaced.
    EXPECT_EQ(pasteboard.contents(), RecordingPasteboard::textContents("kept"));
    ASSERT_TRUE(toasts.currentToast());
    EXPECT_EQ(toasts.currentToast()->message, "Failed to create keyboard event source");
    EXPECT_EQ(toasts.currentToast()->style, Toast::Style::error);
}

TEST_F(TypingAndPastingTest, APastePressesCtrlVAndPutsEveryFormatBack)
{
    // The empty contents are a case of their own: a clipboard that held nothing must end up empty
    // again and not keep the pasted text.
    for (const auto& before : {imageAndText(), Pasteboard::Contents{}}) {
        keyboard.clear();
        pasteboard.writeExternally(before);
        paste("note  ");
        EXPECT_EQ(pasteboard.writtenTexts().last(), "note" + nbsp + nbsp);
        // Reads are not held back in this test, so the text counts as read at once and no 5 ms
        // waits appear between the release of Ctrl+V and the final 150 ms.
        EXPECT_EQ(keyboard.events(), (QStringList{"wait 10000us", "down Ctrl+V", "wait 5000us", "up Ctrl+V",
                                                  "wait 150000us"}));
        EXPECT_EQ(keyboard.destinations(), (QList<qint64>{42, 42}));
        EXPECT_EQ(pasteboard.contents(), before);
    }
}

// The application that pastes reads the text only when it gets to Ctrl+V: the clipboard keeps the
// text until it has, and 150 ms longer; an application that never reads it gets a second.
TEST_F(TypingAndPastingTest, TheClipboardKeepsThePastedTextUntilTheTargetHasReadIt)
{
    struct Case {
        const char* name;
        int readAfterWaits;
        int waits;
    };
    // 40 waits of 5 ms put the read 200 ms after Ctrl+V is released. The value -1 is never reached
    // by the counter, so nobody reads and all 200 waits, one second, go by.
    for (const Case& c : {Case{"read late", 40, 40}, Case{"never read", -1, 200}}) {
        SCOPED_TRACE(c.name);
        keyboard.clear();
        pasteboard.writeExternally(imageAndText());
        pasteboard.holdReads(true);
        int waits = 0;
        std::optional<Pasteboard::Contents> whenRead;
        onPause = [&](std::chrono::microseconds waited) {
            // The hold between down and up also lasts 5 ms. Counting starts only once the release
            // is on record, otherwise the numbers would be off by one.
            if (waited == 5ms && keyboard.events().contains("up Ctrl+V") && ++waits == c.readAfterWaits) {
                // Taken before the read, to show that the pasted text was still on the clipboard
                // at the moment the late target came for it.
                whenRead = pasteboard.contents();
                pasteboard.readAs(target);
            }
        };
        paste("note");
        QStringList expected{"wait 10000us", "down Ctrl+V", "wait 5000us", "up Ctrl+V"};
        for (int wait = 0; wait < c.waits; ++wait)
            expected << "wait 5000us";
        EXPECT_EQ(keyboard.events(), expected << "wait 150000us");
        if (c.readAfterWaits > 0) {
            EXPECT_EQ(whenRead, RecordingPasteboard::textContents("note"));
        }
        EXPECT_EQ(pasteboard.contents(), imageAndText());
    }
}

// Clipboard managers and other watchers read every new clipboard at once, long before a busy
// application gets to its Ctrl+V: only the read of the application the text is pasted into lets
// the clipboard go back, however late it comes; one that never reads gets a second.
TEST_F(TypingAndPastingTest, OnlyTheTargetsOwnReadLetsTheClipboardGoBack)
{
    using namespace std::chrono;
    struct Read {
        qint64 pid;
        // Since the text went onto the clipboard; Ctrl+V is up at 15 ms.
        milliseconds at;
    };
    struct Case {
        const char* name;
        QList<Read> reads;
        int waitsForTheRead;
        std::optional<QString> targetGets;
    };
    // The times follow from the waits. 315 ms is 15 ms plus 60 waits; 20 ms is 15 ms plus one
    // wait, and the watcher at 170 ms then falls into the final wait of 150 ms. The reads of the
    // watcher never shorten the waiting: on its own it leaves the full 200 waits, the same as
    // nobody.
    const Case cases[] = {
        {"a watcher at once, then the target late", {{watcher, 10ms}, {target, 315ms}}, 60, "note"},
        {"the target at once, then a watcher", {{target, 20ms}, {watcher, 170ms}}, 1, "note"},
        {"a watcher only", {{watcher, 10ms}, {watcher, 315ms}}, 200, std::nullopt},
        {"nobody", {}, 200, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startWithTheUsersCopy();
        std::optional<QString> targetGot;
        duringThePaste([&](milliseconds now) {
            for (const Read& read : c.reads) {
                // A read happens only when the elapsed time matches exactly, so a time in the
                // table has to be a sum of waits. A read set to 12 ms, for example, would silently
                // never take place.
                const auto got = read.at == now ? pasteboard.readAs(read.pid) : std::nullopt;
                if (read.pid == target && got)
                    targetGot = got;
            }
        });
        paste("note");
        EXPECT_EQ(keyboard.events(), pasteKeys(c.waitsForTheRead));
        EXPECT_EQ(targetGot, c.targetGets);
        EXPECT_EQ(pasteboard.contents(), imageAndText());
    }
}

// A clipboard manager of the other kind owns the clipboard right after our write and serves what
// it read: the target pastes from it, and the user's copy comes back all the same. Anything else
// on the clipboard by then was written by someone else, and stays.
TEST_F(TypingAndPastingTest, AClipboardTakenOverWithThePastedTextAloneComesBack)
{
    using namespace std::chrono;
    struct Case {
        const char* name;
        Pasteboard::Contents takenOver;
        bool userCopyBack;
    };
    // The same text under two text formats still counts as the pasted text alone. The contents
    // below it add a picture, and that makes them someone else's copy.
    const Pasteboard::Contents pastedTwice{{{"text/plain", "note"}, {"text/plain;charset=utf-8", "note"}}};
    const Pasteboard::Contents pastedAndPicture{{{"text/plain", "note"}, {"image/png", "\x89PNG other"}}};
    // The deciding question is whether the clipboard holds the pasted text and nothing else. An
    // emptied clipboard does not pass either: it stays empty, and the user's copy is not forced
    // back onto it.
    const Case cases[] = {
        {"the pasted text", RecordingPasteboard::textContents("note"), true},
        {"the pasted text in two text formats", pastedTwice, true},
        {"another text", RecordingPasteboard::textContents("copied meanwhile"), false},
        {"the pasted text and a picture", pastedAndPicture, false},
        {"nothing", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startWithTheUsersCopy();
        std::optional<QString> targetGot;
        duringThePaste([&](milliseconds now) {
            // The takeover comes at the first wait, after our text is written and before Ctrl+V
            // goes down, so the target can only get what the new owner serves.
            if (now == 10ms)
                pasteboard.writeExternally(c.takenOver);
            if (now == 315ms)
                targetGot = pasteboard.readAs(target);
        });
        paste("note");
        // The target reads at 315 ms, but from contents that are no longer ours, so the read does
        // not end the waiting and all 200 waits run in every case.
        EXPECT_EQ(keyboard.events(), pasteKeys(200));
        if (c.userCopyBack) {
            EXPECT_EQ(targetGot, "note");
        }
        EXPECT_EQ(pasteboard.contents(), c.userCopyBack ? imageAndText() : c.takenOver);
    }
}

TEST_F(TypingAndPastingTest, AClipboardWriteDuringThePasteWaitIsKept)
{
    pasteboard.writeExternally(imageAndText());
    onPause = [this](std::chrono::microseconds waited) {
        // Only the final wait lasts 150 ms, so the write lands after the text has been read and
        // just before the clipboard would be put back. The check for a foreign write must
        // therefore come after that wait.
        if (waited == 150ms)
            pasteboard.writeExternally(RecordingPasteboard::textContents("copied meanwhile"));
    };
    paste("note");
    EXPECT_EQ(pasteboard.contents(), RecordingPasteboard::textContents("copied meanwhile"));
}

TEST_F(TypingAndPastingTest, UndoSendsCtrlZToTheTargetOnlyWithPermission)
{
    permissions.setTrusted(false);
    TextInjector::performUndo();
    settle();
    EXPECT_TRUE(keyboard.events().isEmpty());
    EXPECT_EQ(alerts.requests().size(), 1);

    permissions.setTrusted(true);
    // Secure Input is switched on to show that it does not stop an undo, although it does block
    // the insertion of text.
    permissions.setSecureInput(true);
    TextInjector::performUndo();
    settle();
    EXPECT_EQ(keyboard.events(), (QStringList{"down Ctrl+Z", "wait 1000us", "up Ctrl+Z"}));
    EXPECT_EQ(keyboard.destinations(), (QList<qint64>{10, 10}));

    keyboard.setSourcesFail(true);
    TextInjector::performUndo();
    settle();
    // Undo has no code of its own, so the general 999 stands alone here, unlike the pairs reported
    // for typing and pasting.
    EXPECT_EQ(errorCodes(), QList<int>{999});
}

TEST_F(TypingAndPastingTest, AnImageIsPutOnTheClipboardAndPastedATenthOfASecondLater)
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString path = home.filePath("stamp.png");
    ASSERT_TRUE(image.save(path));

    TextInjector::pasteImage(path);
    drainQueue();
    ASSERT_EQ(pasteboard.writtenImages().size(), 1);
    // The size shows that the file was decoded into an image and that more than its path reached
    // the clipboard.
    EXPECT_EQ(pasteboard.writtenImages().first().size(), QSize(4, 3));
    settle(99ms);
    EXPECT_TRUE(keyboard.events().isEmpty());
    settle(1ms);
    // No wait stands between down and up, in contrast to the paste of a text, and no final wait
    // follows the release.
    EXPECT_EQ(keyboard.events(), (QStringList{"down Ctrl+V", "up Ctrl+V"}));

    keyboard.setSourcesFail(true);
    TextInjector::pasteImageFromPasteboard(image);
    settle(100ms);
    EXPECT_EQ(toasts.currentToast()->message, "Failed to create keyboard event source");
    // The missing event source is shown to the user but not captured as an error report, which
    // differs from typing and pasting text.
    EXPECT_TRUE(reporting.captures().empty());
}

TEST_F(TypingAndPastingTest, MissingImagesAndFilesAreNamedInAToastAndFoldersOpen)
{
    TextInjector::pasteImage(home.filePath("gone/logo.png"));
    drainQueue();
    EXPECT_EQ(toasts.currentToast()->message, "Image not found: logo.png");

    // The trailing slash is deliberate: taking everything after the last slash as the name would
    // leave it empty, and the toast would name nothing.
    TextInjector::openFile(home.filePath("gone/report.pdf/"));
    drainQueue();
    EXPECT_EQ(toasts.currentToast()->message, "File not found: report.pdf");
    EXPECT_TRUE(workspace.openedUrls().isEmpty());

    // A folder passes the existence check and goes to the workspace as a local file URL, just the
    // path with a file scheme.
    TextInjector::openFile(home.path());
    drainQueue();
    EXPECT_EQ(workspace.openedUrls(), QList<QUrl>{QUrl::fromLocalFile(home.path())});
}

TEST_F(TypingAndPastingTest, AnImagePathThatIsNoRegularFileIsNotFoundAndNeverOpened)
{
    // Opening a named pipe waits for a writer and a device never ends: either would hang the
    // main thread for good.
    const QString pipe = home.filePath("pipe.png");
    // Without this assertion a failed mkfifo would leave no pipe at all, and the test would pass
    // merely because the path does not exist.
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // A pipe, a device and a folder all exist, so a plain existence check would let them through.
    // The name of the home folder is not fixed, so its expected toast is put together at run time.
    const std::pair<QString, QString> cases[] = {
        {pipe, "Image not found: pipe.png"},
        {"/dev/zero", "Image not found: zero"},
        {home.path(), "Image not found: " + QDir(home.path()).dirName()},
    };
    for (const auto& [path, toast] : cases) {
        TextInjector::pasteImage(path);
        settle();
        // The check stops the test before the next line reads a toast that is not there.
        ASSERT_TRUE(toasts.currentToast()) << path.toStdString();
        EXPECT_EQ(toasts.currentToast()->message, toast);
    }
    EXPECT_TRUE(pasteboard.writtenImages().isEmpty());
    EXPECT_TRUE(keyboard.events().isEmpty());
}
