/*
 * Checks how an insertion reaches the application in front, depending on whether its window class
 * is a terminal's. A table of cases runs text, undo and picture through VariablesSystem and sums
 * up the recorded events as one outcome string; single tests then cover an explicit paste request,
 * the wait for a remembered application and text around a refused undo. Insertions only queue
 * work, so results are read after settle has moved the clock and drained the queue.
 */
#include "InsertionFixture.h"
#include "QtPrinting.h"

#include "insertion/VariablesSystem.h"

#include <QImage>

using namespace std::chrono_literals;

namespace {

// A window's WM_CLASS, instance and class.
struct WindowClass {
    QString instance;
    QString windowClass;
};

// Instance and class may differ in more than case, as they do for GNOME Terminal, so both are
// given the way the window reports them.
const WindowClass editor{"org.editor", "org.editor"};
const WindowClass xterm{"xterm", "XTerm"};
const WindowClass gnomeTerminal{"gnome-terminal-server", "Gnome-terminal"};
const WindowClass konsole{"konsole", "konsole"};

const QString undoRefused = QStringLiteral("refused: Undo can't be sent to a terminal.");
const QString pictureRefused = QStringLiteral("refused: Pictures can't be inserted into a terminal.");

struct TargetCase {
    const char* name;
    WindowClass target;
    InjectionSpeed speed;
    // A text of that many "a", or "{{undo}}", or a picture when negative.
    int length;
    QString outcome;
};

// Special values of TargetCase::length, which is why the table can't have a case for an empty
// text.
constexpr int undo = 0;
constexpr int picture = -1;

void PrintTo(const TargetCase& c, std::ostream* out)
{
    *out << c.name;
}

} // namespace

// What reaches the application in front, by its kind, the text's length and the speed setting.
class TerminalTarget : public InsertionFixture, public ::testing::WithParamInterface<TargetCase> {
protected:
    // "typed N × Dus", "pasted", "undone", "picture pasted" or "refused: <toast>", joined by ", ".
    QString outcome() const
    {
        // The parts come in a fixed order, not in the order of the events.
        QStringList parts;
        const QStringList events = keyboard.events();
        const qsizetype typed = events.count("down 'a'");
        // The event after the first "down 'a'" is its wait: "wait 7000us" without its first five
        // characters leaves "7000us". The delay shown is that of the first key only.
        if (typed > 0)
            parts << QStringLiteral("typed %1 × %2").arg(typed).arg(events.at(events.indexOf("down 'a'") + 1).mid(5));
        if (!pasteboard.writtenTexts().isEmpty())
            parts << QStringLiteral("pasted");
        if (!pasteboard.writtenImages().isEmpty())
            parts << QStringLiteral("picture pasted");
        if (events.contains("down Ctrl+Z"))
            parts << QStringLiteral("undone");
        if (toasts.currentToast() && toasts.currentToast()->style == Toast::Style::error)
            parts << QStringLiteral("refused: ") + toasts.currentToast()->message;
        return parts.join(QStringLiteral(", "));
    }
};

TEST_P(TerminalTarget, TypesPastesOrRefuses)
{
    const TargetCase& c = GetParam();
    // Takes over pid 10 from the fixture's editor, so the destinations can be compared with 10
    // whatever the target is.
    const RunningApplication target = RecordingWorkspace::application(10, c.target.instance, c.target.windowClass);
    workspace.setRunningApplications({target, app(20, "Vantrel")});
    workspace.setFrontmostApplication(target);
    // Stands for something the user copied earlier; typing, undo and refusals must leave it on the
    // clipboard.
    pasteboard.writeExternally(RecordingPasteboard::textContents("copied before"));
    settings.setInjectionSpeed(c.speed);
    // A value none of the fixed speeds in the table uses: 7000us in an outcome shows that the
    // automatic speed took its delay from this setting.
    settings.setAutoTypingSpeedMS(7);
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString png = home.filePath("stamp.png");
    ASSERT_TRUE(image.save(png));

    const QString text = c.length == picture ? "{{image:" + png + "}}"
                         : c.length == undo  ? QStringLiteral("{{undo}}")
                                             : QString(c.length, QLatin1Char('a'));
    VariablesSystem::processAndInject(text, std::nullopt, false);
    drainQueue();
    settle();

    EXPECT_EQ(outcome(), c.outcome);
    // The expected list is made as long as the recorded one, so it also holds for a refusal, which
    // sends no key at all.
    EXPECT_EQ(keyboard.destinations(), QList<qint64>(keyboard.destinations().size(), 10));
    // Matches "picture pasted" too; only these two outcomes may change the clipboard.
    if (!c.outcome.contains("pasted")) {
        EXPECT_EQ(pasteboard.contents(), RecordingPasteboard::textContents("copied before"));
    }
}

// The pairs of 100 and 101 characters mark the limit of automatic: up to 100 the text is typed
// with the set delay, from 101 on an editor gets a paste and a terminal gets keys without delay.
// Instant makes the same split at any length, while fast types with 10000us in both. The function
// at the end turns the case name into the test name, so names must be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(
    TextInjector, TerminalTarget,
    ::testing::Values(TargetCase{"EditorAuto100", editor, InjectionSpeed::automatic, 100, "typed 100 × 7000us"},
                      TargetCase{"EditorAuto101", editor, InjectionSpeed::automatic, 101, "pasted"},
                      TargetCase{"EditorInstant", editor, InjectionSpeed::instant, 5, "pasted"},
                      TargetCase{"EditorFast", editor, InjectionSpeed::fast, 5, "typed 5 × 10000us"},
                      TargetCase{"EditorUndo", editor, InjectionSpeed::automatic, undo, "undone"},
                      TargetCase{"EditorPicture", editor, InjectionSpeed::automatic, picture, "picture pasted"},
                      TargetCase{"XTermAuto100", xterm, InjectionSpeed::automatic, 100, "typed 100 × 7000us"},
                      TargetCase{"XTermAuto101", xterm, InjectionSpeed::automatic, 101, "typed 101 × 0us"},
                      TargetCase{"XTermInstant", xterm, InjectionSpeed::instant, 5, "typed 5 × 0us"},
                      TargetCase{"XTermFast", xterm, InjectionSpeed::fast, 5, "typed 5 × 10000us"},
                      TargetCase{"XTermTypewriter", xterm, InjectionSpeed::typewriter, 5, "typed 5 × 50000us"},
                      TargetCase{"XTermUndo", xterm, InjectionSpeed::automatic, undo, undoRefused},
                      TargetCase{"XTermPicture", xterm, InjectionSpeed::automatic, picture, pictureRefused},
                      TargetCase{"GnomeTerminalAuto344", gnomeTerminal, InjectionSpeed::automatic, 344,
                                 "typed 344 × 0us"},
                      TargetCase{"GnomeTerminalUndo", gnomeTerminal, InjectionSpeed::instant, undo, undoRefused},
                      TargetCase{"GnomeTerminalPicture", gnomeTerminal, InjectionSpeed::instant, picture,
                                 pictureRefused},
                      TargetCase{"KonsoleInstant", konsole, InjectionSpeed::instant, 101, "typed 101 × 0us"}),
    [](const auto& info) { return std::string(info.param.name); });

// For tests that aren't rows of the table and so have no parameter.
class TerminalTargetTest : public InsertionFixture {};

// A caller may ask for the clipboard; a terminal still gets the text typed, at full speed.
TEST_F(TerminalTargetTest, ATerminalGetsTypedTextEvenWhenThePasteIsAskedFor)
{
    const RunningApplication terminal = RecordingWorkspace::application(10, "xterm", "XTerm");
    workspace.setFrontmostApplication(terminal);
    // Fast alone would wait 10000us per key, so the 0us below comes from the paste request and not
    // from the setting.
    settings.setInjectionSpeed(InjectionSpeed::fast);
    TextInjector::inject(QStringLiteral("ab"), TextInjector::Strategy::clipboardPaste, false);
    settle();
    EXPECT_EQ(keyboard.events(), (QStringList{"down 'a'", "wait 0us", "up 'a'", "down 'b'", "wait 0us", "up 'b'"}));
    EXPECT_TRUE(pasteboard.writtenTexts().isEmpty());
    // The breadcrumb reports the strategy that was used, not the one asked for.
    EXPECT_EQ(breadcrumbs("injection")[0].data->value("strategy").toString(), "unicodeEvents");
}

// With the keyboard on no window (one of our own dialogs just closed), the undo keystroke and a
// picture's Ctrl+V wait, like typed text, until the remembered application is back in front.
TEST_F(TerminalTargetTest, UndoAndPicturesReachTheRememberedApplicationAfterItIsBack)
{
    // Tracking starts with the editor in front, which makes it the remembered application; the
    // activation of Vantrel that follows must not take its place.
    TextInjector::startTrackingFrontmostApplication();
    workspace.announceActivation(app(20, "Vantrel"));
    workspace.setFrontmostApplication(std::nullopt);
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);

    TextInjector::performUndo();
    TextInjector::pasteImageFromPasteboard(image);
    settle(100ms);
    // Each of the two actions asks for the editor to be activated, but 100 ms later no key has
    // been sent.
    EXPECT_EQ(workspace.activations(), (QList<qint64>{10, 10}));
    EXPECT_TRUE(keyboard.events().isEmpty());
    // Now 250 ms have passed in all and both actions have gone out.
    settle(150ms);
    // The undo is pressed and released before the paste begins, in the order of the calls. The
    // wait has no destination, so five events go with four destinations.
    EXPECT_EQ(keyboard.events(), (QStringList{"down Ctrl+Z", "wait 1000us", "up Ctrl+Z", "down Ctrl+V", "up Ctrl+V"}));
    EXPECT_EQ(keyboard.destinations(), (QList<qint64>{10, 10, 10, 10}));
}

// An undo into a terminal is refused, yet the words around it are typed there.
TEST_F(TerminalTargetTest, TheWordsAroundARefusedUndoAreTyped)
{
    // A terminal outside the table above, with the same name as instance and class.
    workspace.setFrontmostApplication(RecordingWorkspace::application(10, "kitty", "kitty"));
    settings.setInjectionSpeed(InjectionSpeed::fast);
    VariablesSystem::processAndInject(QStringLiteral("ab{{undo}}"), std::nullopt, false);
    settle();
    // Keeps the presses of every key, so a Ctrl+Z that slipped through would show up here as "down
    // Ctrl+Z".
    EXPECT_EQ(keyboard.events().filter("down"), (QStringList{"down 'a'", "down 'b'"}));
    ASSERT_TRUE(toasts.currentToast());
    EXPECT_EQ(toasts.currentToast()->message, "Undo can't be sent to a terminal.");
}
