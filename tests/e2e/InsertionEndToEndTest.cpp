#include "AppDriver.h"
#include "Arrival.h"
#include "PanelScreen.h"
#include "TextWindowProgram.h"
#include "WaitUntil.h"
#include "X11Session.h"

#include <QDate>
#include <QFile>
#include <QImage>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// The keys lent to missing characters go back once typing has paused for a moment, and the
// terminal, which says nothing of what it has read, has had some seconds to read them.
bool keymapComesBack(X11Session& session, const QByteArray& before)
{
    return waitUntil([&] { return session.run("xmodmap", {"-pke"}) == before; }, 20000);
}

} // namespace

class InsertionEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(session.isReady()) << session.failure().toStdString(); }

    X11Session::Terminal activeTerminal(const QString& name)
    {
        auto terminal = session.startTerminal(name);
        session.activate(terminal.window);
        return terminal;
    }

    TextWindowProgram activeTextWindow(const QString& name)
    {
        const auto text = TextWindowProgram::start(session, name);
        session.activate(text.window);
        return text;
    }

    QByteArray clipboard(const QString& type = QStringLiteral("UTF8_STRING"))
    {
        return session.run("xclip", {"-selection", "clipboard", "-t", type, "-o"});
    }

    X11Session session;
};

TEST_F(InsertionEndToEndTest, VariablesTabsAndLineBreaksArriveAtEverySpeed)
{
    const auto terminal = activeTerminal("target");
    AppDriver app(session);
    const QByteArray line = "Hello " + QByteArray::number(QDate::currentDate().year()) + "\tx\n";
    QByteArray expected;
    for (const QString speed : {"Instant", "Fast", "Auto"}) {
        app.setSpeed(speed);
        EXPECT_EQ(app.insert("Hello {{date:yyyy}}{{tab}}x{{enter}}"), "");
        expected += line;
        EXPECT_TRUE(arrives(terminal, expected)) << speed.toStdString() << ": " << terminal.received().toStdString();
    }
}

TEST_F(InsertionEndToEndTest, CharactersMissingFromTheLayoutArriveAndTheKeymapIsRestored)
{
    const auto terminal = activeTerminal("target");
    AppDriver app(session);
    const QByteArray keymapBefore = session.run("xmodmap", {"-pke"});
    const QString text = QString::fromUtf8("àáâãäåæçèéêëìíîïñòóôõöøùúûüýÿ € → 日本語 😀 ÀÉÎÕÜ\n");

    app.setSpeed("Fast");
    EXPECT_EQ(app.insert(text), "");
    EXPECT_TRUE(arrives(terminal, text.toUtf8())) << terminal.received().toStdString();
    EXPECT_TRUE(keymapComesBack(session, keymapBefore));
}

// More missing characters than one group of the spare keys holds, between characters of the
// layout, so that typing switches groups back and forth.
TEST_F(InsertionEndToEndTest, ManyCharactersMissingFromTheLayoutArriveAndTheKeyboardIsRestored)
{
    const auto terminal = activeTerminal("target");
    AppDriver app(session);
    const QByteArray keymapBefore = session.run("xmodmap", {"-pke"});
    const QByteArray descriptionBefore = session.run("xkbcomp", {"-xkb", session.display(), "-"});
    std::u32string text;
    for (char32_t c : {U'\u00c0', U'\u03b1', U'\u0430'}) {
        for (char32_t i = 0; i < 32; ++i)
            text += {c + i, char32_t(U'a' + i % 26)};
    }
    const QString typed = QString::fromStdU32String(text + U"\n");

    app.setSpeed("Fast");
    EXPECT_EQ(app.insert(typed), "");
    EXPECT_TRUE(arrives(terminal, typed.toUtf8())) << terminal.received().toStdString();
    EXPECT_TRUE(keymapComesBack(session, keymapBefore));
    EXPECT_EQ(session.run("xkbcomp", {"-xkb", session.display(), "-"}), descriptionBefore);
}

// Insertions right behind each other: the second types with the keys the first left lent, binds
// more where it needs others, and the keyboard is as before once typing has paused.
TEST_F(InsertionEndToEndTest, InsertionsRightBehindEachOtherArriveWholeAndTheKeyboardIsRestored)
{
    const auto terminal = activeTerminal("target");
    AppDriver app(session);
    const QByteArray keymapBefore = session.run("xmodmap", {"-pke"});
    const QByteArray descriptionBefore = session.run("xkbcomp", {"-xkb", session.display(), "-"});
    const QStringList texts{QString::fromUtf8("àé µ ± → ° ü\n"), QString::fromUtf8("ü é abc\n"),
                            QString::fromUtf8("αβγ ñ Ω é\n")};

    app.setSpeed("Fast");
    for (const QString& text : texts)
        app.sendWithoutWaiting("insert " + QString::fromLatin1(text.toUtf8().toBase64()));
    for (qsizetype i = 0; i < texts.size(); ++i)
        EXPECT_EQ(app.awaitAnswer(), "");
    EXPECT_TRUE(arrives(terminal, texts.join(QString()).toUtf8())) << terminal.received().toStdString();
    EXPECT_TRUE(keymapComesBack(session, keymapBefore));
    EXPECT_EQ(session.run("xkbcomp", {"-xkb", session.display(), "-"}), descriptionBefore);
}

// The user switches the layout while keys lent a moment ago are still kept for the next
// insertion: that insertion types with the new layout, and giving the lent keys back leaves the
// new layout whole.
TEST_F(InsertionEndToEndTest, AnInsertionRightAfterALayoutSwitchTypesWithTheNewLayout)
{
    const auto terminal = activeTerminal("target");
    AppDriver app(session);
    app.setSpeed("Fast");
    EXPECT_EQ(app.insert(QString::fromUtf8("é\n")), "");
    EXPECT_TRUE(arrives(terminal, QString::fromUtf8("é\n").toUtf8())) << terminal.received().toStdString();

    session.run("setxkbmap", {"de"});
    const QByteArray german = session.run("xmodmap", {"-pke"});
    EXPECT_EQ(app.insert("yz\n"), "");
    EXPECT_TRUE(arrives(terminal, QString::fromUtf8("é\nyz\n").toUtf8())) << terminal.received().toStdString();
    EXPECT_TRUE(keymapComesBack(session, german));
}

// kitty takes a new keymap in only at its next keyboard event and reads the keyboard's state
// afresh then; behind on a busy machine, it read the first key after a keymap change at the level
// of a key pressed later ("Ελληνικά" arrived as "λλληνικά"). Each speed from a fresh start, with
// every core busy; xterm, which reads the state from each key, gets the same text.
TEST_F(InsertionEndToEndTest, TextMissingFromTheLayoutArrivesExactlyInKittyAndXtermOnABusyMachine)
{
    const QString line = QString::fromUtf8("Ελληνικά αβγ ΩΣΦ — Русский текст ЖЁЯ ёж\n");
    const auto kitty = session.startKitty("kitty");
    const auto xterm = session.startTerminal("xterm");
    const QByteArray keymapBefore = session.run("xmodmap", {"-pke"});
    session.start("stress-ng", {"--cpu", QString::number(QThread::idealThreadCount())});
    for (const auto& target : {kitty, xterm}) {
        session.activate(target.window);
        QByteArray expected;
        for (const QString speed : {"Fast", "Auto", "Instant"}) {
            AppDriver app(session);
            app.setSpeed(speed);
            EXPECT_EQ(app.insert(line), "");
            expected += line.toUtf8();
            EXPECT_TRUE(arrives(target, expected)) << speed.toStdString() << ": " << target.received().toStdString();
            EXPECT_TRUE(keymapComesBack(session, keymapBefore));
        }
    }
}

TEST_F(InsertionEndToEndTest, APasteLeavesTextAndImagesOnTheClipboardAsTheyWere)
{
    const auto terminal = activeTextWindow("target");
    AppDriver app(session);
    app.setSpeed("Instant");

    session.run("xclip", {"-selection", "clipboard", "-i"}, "copied before");
    EXPECT_EQ(app.insert("first paste\n"), "");
    EXPECT_TRUE(arrives(terminal, "first paste\n")) << terminal.received().toStdString();
    EXPECT_EQ(clipboard(), "copied before");

    QImage image(7, 5, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const QString png = session.filePath("picture.png");
    ASSERT_TRUE(image.save(png));
    QFile file(png);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pngBytes = file.readAll();
    session.run("xclip", {"-selection", "clipboard", "-t", "image/png", "-i", png});
    EXPECT_EQ(app.insert("second paste\n"), "");
    EXPECT_TRUE(arrives(terminal, "first paste\nsecond paste\n")) << terminal.received().toStdString();
    EXPECT_EQ(clipboard("image/png"), pngBytes);
}

TEST_F(InsertionEndToEndTest, AClipboardWriteDuringThePasteWaitIsKept)
{
    const auto terminal = activeTextWindow("target");
    AppDriver app(session);
    app.setSpeed("Instant");
    session.run("xclip", {"-selection", "clipboard", "-i"}, "copied before");

    app.sendWithoutWaiting("insert " + QByteArray("pasted\n").toBase64());
    // The pasted text reaching the terminal means Ctrl+V was handled: the paste is in its wait.
    ASSERT_TRUE(waitUntil([&] { return terminal.received() == "pasted\n"; }, 10000));
    session.run("xclip", {"-selection", "clipboard", "-i"}, "copied meanwhile");
    app.awaitAnswer();
    EXPECT_EQ(clipboard(), "copied meanwhile");
}

// xterm hands Ctrl+V to the program as the byte 0x16: a text the default speed would paste is
// typed into a terminal instead, and the clipboard stays as it was.
TEST_F(InsertionEndToEndTest, AReviewTextArrivesInATerminalWholeAtTheDefaultSpeed)
{
    const auto terminal = activeTerminal("target");
    AppDriver app(session);
    session.run("xclip", {"-selection", "clipboard", "-i"}, "copied before");
    const QString review = QString::fromUtf8("Review → 4 of 6 findings answered, score 7 of 12 (moderate)\n"
                                             "• Blood pressure → 148/92 mmHg, above the target range\n"
                                             "• Heart rate → 88/min, regular rhythm\n"
                                             "• Oedema → mild, both ankles, pitting\n"
                                             "• Breathlessness → on stairs only, no orthopnoea\n"
                                             "• Medication → taken as prescribed 👍\n"
                                             "Plan → recheck in two weeks; bring the home readings and the diary\n");
    ASSERT_EQ(review.toStdU32String().size(), 344u);

    EXPECT_EQ(app.insert(review), "");
    EXPECT_TRUE(arrives(terminal, review.toUtf8())) << terminal.received().toStdString();
    EXPECT_EQ(clipboard(), "copied before");
}

// Ctrl+Z would stop the program running in the terminal, and Ctrl+V pastes no picture there.
TEST_F(InsertionEndToEndTest, UndoAndPicturesSendNothingToATerminalAndSaySo)
{
    const auto terminal = activeTerminal("target");
    AppDriver app(session);
    session.run("xclip", {"-selection", "clipboard", "-i"}, "copied before");
    QImage image(7, 5, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const QString png = session.filePath("stamp.png");
    ASSERT_TRUE(image.save(png));

    EXPECT_EQ(app.insert("{{undo}}"), "Undo can't be sent to a terminal.");
    EXPECT_EQ(app.insert("{{image:" + png + "}}"), "Pictures can't be inserted into a terminal.");
    QThread::msleep(300);
    EXPECT_TRUE(terminal.received().isEmpty()) << terminal.received().toHex().toStdString();
    EXPECT_EQ(clipboard(), "copied before");
}

TEST_F(InsertionEndToEndTest, NothingIsTypedWhileAnotherClientHoldsTheKeyboard)
{
    const auto terminal = activeTerminal("target");
    AppDriver app(session);
    app.setSpeed("Fast");
    QProcess& grabber = session.start(VANTREL_E2E_APP, {"--grab-keyboard"});
    ASSERT_TRUE(waitUntil([&] { return grabber.canReadLine(); }, 10000));
    ASSERT_EQ(grabber.readLine().trimmed(), "grabbed");

    const QString toast = app.insert("secret\n");
    EXPECT_TRUE(toast.startsWith("Secure Input is blocking typing")) << toast.toStdString();
    QThread::msleep(200);
    EXPECT_TRUE(terminal.received().isEmpty());
}

TEST_F(InsertionEndToEndTest, TheTextReachesTheRememberedApplicationNotALaterOne)
{
    AppDriver app(session);
    app.send("track");
    const QString appWindow = app.send("show");
    const auto first = activeTerminal("first");
    session.activate(appWindow);
    const auto later = session.startTerminal("later");
    ASSERT_EQ(session.activeWindow(), appWindow);

    app.setSpeed("Fast");
    EXPECT_EQ(app.insert("to the first\n"), "");
    EXPECT_TRUE(arrives(first, "to the first\n")) << first.received().toStdString();
    EXPECT_TRUE(later.received().isEmpty());
}

namespace {

struct SheetCase {
    const char* name;
    // The canvas's "New Button" sheet, else the button's "Edit Button" sheet.
    bool newButton;
    // The xdotool keys that close the sheet, typed while its label field has the keyboard.
    QStringList closingKeys;
};

} // namespace

// The real program started while the notes are in front, as a new user starts it. One of its
// own sheets opens and closes; the window manager then leaves no window active.
class OwnSheetEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(session.isReady()) << session.failure().toStdString(); }

    void startProgram(const QString& notesWindow, const QJsonObject& button)
    {
        ASSERT_TRUE(screen.writePanel({button}));
        session.activate(notesWindow);
        QProcess& vantrel = session.start(QStringLiteral(VANTREL_PROGRAM), {});
        ASSERT_TRUE(waitUntil([this] { return screen.find(color).has_value(); }, 20000))
            << "the panel never showed: " << vantrel.readAllStandardError().toStdString();
        ASSERT_EQ(session.activeWindow(), notesWindow);
    }

    // The program's windows on the screen, menus included.
    QStringList programWindows()
    {
        return QString::fromLatin1(session.run("xdotool", {"search", "--onlyvisible", "--class", "Vantrel"}))
            .split('\n', Qt::SkipEmptyParts);
    }

    QString sheetWindow(const QString& title)
    {
        return QString::fromLatin1(session.run("xdotool", {"search", "--onlyvisible", "--name", title})).trimmed();
    }

    // Opens the button's "Edit Button" sheet, or the canvas's "New Button" sheet beside it,
    // through the menu under the pointer, and closes it again with the keys.
    void openAndCloseSheet(const QPoint& button, bool newButton, const QStringList& closingKeys,
                           const QString& notesWindow)
    {
        const qsizetype windowsBefore = programWindows().size();
        screen.click(newButton ? button + QPoint(0, 120) : button, 1, 3);
        ASSERT_TRUE(waitUntil([&] { return programWindows().size() > windowsBefore; }, 10000)) << "no menu";
        session.run("xdotool", {"key", "--delay", "100", "Down", "Return"});
        const QString title = newButton ? QStringLiteral("New Button") : QStringLiteral("Edit Button");
        ASSERT_TRUE(waitUntil([&] { return !sheetWindow(title).isEmpty(); }, 10000)) << "no sheet";
        ASSERT_TRUE(waitUntil([&] { return session.activeWindow() == sheetWindow(title); }, 10000))
            << "the sheet never had the keyboard";

        session.run("xdotool", QStringList{"key", "--delay", "100"} + closingKeys);
        ASSERT_TRUE(waitUntil([&] { return sheetWindow(title).isEmpty(); }, 10000)) << "the sheet stayed open";
        ASSERT_NE(session.activeWindow(), notesWindow) << "the window manager gave the notes the keyboard itself";
    }

    const QString color = QStringLiteral("FF00FF");
    X11Session session;
    PanelScreen screen{session};
};

class SheetEndToEndTest : public OwnSheetEndToEndTest, public ::testing::WithParamInterface<SheetCase> {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(OwnSheetEndToEndTest::SetUp());
        notes = session.startTerminal("notes");
        ASSERT_NO_FATAL_FAILURE(
            startProgram(notes.window, screen.pictureButton("Note", "after the sheet{{enter}}", 20, color)));
    }

    X11Session::Terminal notes;
};

TEST_P(SheetEndToEndTest, AClickAfterTheSheetClosesTypesIntoTheNotes)
{
    const SheetCase& c = GetParam();
    const QPoint button = *screen.find(color);
    ASSERT_NO_FATAL_FAILURE(openAndCloseSheet(button, c.newButton, c.closingKeys, notes.window));

    screen.click(button);
    EXPECT_TRUE(arrives(notes, "after the sheet\n")) << notes.received().toStdString();
    EXPECT_EQ(session.activeWindow(), notes.window);
}

// The undo keystroke is brought to the notes as typed text is, so it does not go astray while
// no window has the keyboard.
TEST_F(OwnSheetEndToEndTest, AnUndoButtonAfterTheSheetClosesUndoesInTheNotes)
{
    const auto notes = TextWindowProgram::start(session, "notes");
    session.activate(notes.window);
    session.run("xdotool", {"type", "--delay", "50", "draft"});
    ASSERT_TRUE(waitUntil([&] { return notes.received() == "draft"; }, 10000)) << notes.received().toStdString();
    ASSERT_NO_FATAL_FAILURE(startProgram(notes.window, screen.pictureButton("Undo", "{{undo}}", 20, color)));
    const QPoint button = *screen.find(color);
    ASSERT_NO_FATAL_FAILURE(openAndCloseSheet(button, false, {"Escape"}, notes.window));

    screen.click(button);
    EXPECT_TRUE(waitUntil([&] { return notes.controlKeys() == "Ctrl+Z\n"; }, 10000))
        << notes.controlKeys().toStdString();
    EXPECT_TRUE(waitUntil([&] { return notes.received().isEmpty(); }, 10000)) << notes.received().toStdString();
    EXPECT_EQ(session.activeWindow(), notes.window);
}

INSTANTIATE_TEST_SUITE_P(
    InsertionEndToEnd, SheetEndToEndTest,
    // Backwards from the label field the keyboard goes to Save, then to Cancel.
    ::testing::Values(SheetCase{"EditButtonCancel", false, {"shift+Tab", "shift+Tab", "space"}},
                      SheetCase{"EditButtonEscape", false, {"Escape"}},
                      SheetCase{"EditButtonSave", false, {"Return"}},
                      SheetCase{"NewButtonEscape", true, {"Escape"}},
                      SheetCase{"NewButtonSave", true, {"N", "Return"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Another program types characters the layout lacks by lending a spare key of its own; a click
// right after it types its text into the notes at once, and exactly.
TEST_F(OwnSheetEndToEndTest, AClickAfterAnotherProgramChangedTheKeymapTypesAtOnce)
{
    const auto notes = session.startTerminal("notes");
    ASSERT_NO_FATAL_FAILURE(startProgram(notes.window, screen.pictureButton("Note", "après → ok{{enter}}", 20, color)));
    const QPoint button = *screen.find(color);
    // xdotool itself may lose a character to its own keymap change; only what follows matters.
    session.run("xdotool", {"type", "--delay", "20", QString::fromUtf8("ñ € ü\n")});
    ASSERT_TRUE(waitUntil([&] { return notes.received().endsWith("\n"); }, 10000)) << notes.received().toStdString();
    const QByteArray before = notes.received();

    screen.click(button);
    EXPECT_TRUE(arrives(notes, before + "après → ok\n")) << notes.received().toStdString();
}
