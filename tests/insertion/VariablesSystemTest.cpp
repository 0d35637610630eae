/*
 * Checks how placeholders in double braces become text, keystrokes or commands such as opening a
 * link. The fixture fixes the clock, locale and injection speed, so dates and waits have exact
 * expected values. Some tests compare the text returned by resolve or process; others go through
 * insert and then read the recorded key events, opened addresses and toasts. Recordings build up
 * within a test, so they are cleared where a later check needs a fresh start.
 */
#include "InsertionFixture.h"

#include "insertion/VariablesSystem.h"

using namespace std::chrono_literals;

namespace {

// What resolve returns for the undo variable. It is looked for in the finished text, so clipboard
// contents holding it trigger the keystroke too.
const QString marker = QStringLiteral("__UNDO_LAST__");

} // namespace

class VariablesSystemTest : public InsertionFixture {
protected:
    VariablesSystemTest()
    {
        // The expected month and weekday names are English, so the locale must be set before a
        // test formats a date.
        qputenv("LC_ALL", "en_US.UTF-8");
        clock.setNow(QDateTime(QDate(2026, 1, 15), QTime(9, 30)));
        settings.setInjectionSpeed(InjectionSpeed::fast);
    }
    // The environment belongs to the whole process, so the setting would otherwise reach tests
    // that run later.
    ~VariablesSystemTest() override { qunsetenv("LC_ALL"); }

    void insert(const QString& text)
    {
        VariablesSystem::processAndInject(text, std::nullopt, false);
        settle();
    }

    // Rebuilds the text from key presses alone; releases, waits and shortcuts add nothing. In
    // "down 'a'" the prefix takes positions 0 to 5, so the character is at 6. Both kinds of space
    // are recorded by code point and need their own branches.
    QString typed() const
    {
        QString text;
        for (const QString& event : keyboard.events()) {
            if (event.startsWith("down '"))
                text += event.mid(6, 1);
            else if (event == "down U+0020")
                text += ' ';
            else if (event == "down U+00A0")
                text += QChar(0x00A0);
        }
        return text;
    }
};

TEST_F(VariablesSystemTest, EachVariableResolvesByNameWithItsArgument)
{
    // Case and outer blanks in a name don't matter, and only the first colon ends it, so
    // "time:HH:mm" keeps HH:mm as its format. "date:" falls back to the default format, while the
    // blank argument in "date: " gives empty text. A name that isn't recognised comes back in its
    // braces exactly as written.
    const std::pair<QString, QString> cases[] = {
        {"date", "Jan 15, 2026"},
        {"date:", "Jan 15, 2026"},
        {":date", "Jan 15, 2026"},
        {"date: ", ""},
        {" DATE : yyyy ", "2026"},
        {"date:dd.MM.yyyy", "15.01.2026"},
        {"time:HH:mm", "09:30"},
        {"datetime:yyyy-MM-dd HH:mm", "2026-01-15 09:30"},
        {"year:ignored", "2026"},
        {"month", "Jan"},
        {"month:FULL", "January"},
        {"month:NUMBER", "01"},
        {"month:other", "Jan"},
        {"day", "15"},
        {"weekday", "Thu"},
        {"weekday:Full", "Thursday"},
        {"username", "pcuser"},
        {"UserName", "pcuser"},
        {"computername", "clinic-pc"},
        {"enter", "\n"},
        {"newline", "\n"},
        {"NL", "\n"},
        {"tab", "\t"},
        {"space", " "},
        {"bullet", QString::fromUtf8("\u2022 ")},
        {"dash", "- "},
        {"Undo", marker},
        {"file:/tmp/a.pdf", ""},
        {"url:https://example.com", ""},
        {"image:/tmp/a.png", ""},
        {"unknown", "{{unknown}}"},
        {" Unknown : Arg ", "{{ Unknown : Arg }}"},
        {":::", "{{:::}}"},
        {"date\n", "{{date\n}}"},
    };
    for (const auto& [content, expected] : cases)
        EXPECT_EQ(VariablesSystem::resolve(content), expected) << content.toStdString();
}

TEST_F(VariablesSystemTest, TheLoginAndHostNamesComeFromTheSystemAtTheMomentOfUse)
{
    identity.setUserName(QStringLiteral("dr.m\u00FCller"));
    identity.setHostName(QStringLiteral("ward-3.local"));
    EXPECT_EQ(VariablesSystem::process("{{username}}@{{computername}}: {{username:ignored}}"),
              QStringLiteral("dr.m\u00FCller@ward-3.local: dr.m\u00FCller"));
    // A login name cached by the first call would show up here.
    identity.setUserName(QStringLiteral("nurse"));
    EXPECT_EQ(VariablesSystem::process("{{ USERNAME }}"), "nurse");
}

TEST_F(VariablesSystemTest, ProcessReplacesEveryVariableOnceAndLeavesTheRestAsWritten)
{
    // The clipboard itself holds a placeholder: it must come out as {{date}}, because inserted
    // text is not scanned again.
    pasteboard.writeExternally(RecordingPasteboard::textContents("{{date}}"));
    const std::pair<QString, QString> cases[] = {
        {"Hello {{date:yyyy}}{{tab}}x{{enter}}", "Hello 2026\tx\n"},
        {"{{day}}.{{month:number}}.{{year}} {{clipboard}}", "15.01.2026 {{date}}"},
        {"{{a}b}} {{}} {{ }}", "{{a}b}} {{}} {{ }}"},
        {"{{{{date}}", "{{{{date}}"},
        {"plain text", "plain text"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(VariablesSystem::process(text), expected) << text.toStdString();

    pasteboard.writeExternally({});
    EXPECT_EQ(VariablesSystem::process("[{{clipboard}}]"), "[]");
}

TEST_F(VariablesSystemTest, TheUndoCommandAloneSendsOnlyTheUndoKeystroke)
{
    // Two undo commands with only blanks around them still give a single keystroke.
    for (const QString text : {"  {{undo}}\n", "{{UNDO}}", " {{undo}} {{undo}} "}) {
        keyboard.clear();
        reporting.clear();
        insert(text);
        EXPECT_EQ(keyboard.events(), (QStringList{"down Ctrl+Z", "wait 1000us", "up Ctrl+Z"})) << text.toStdString();
        EXPECT_TRUE(breadcrumbs("injection").empty());
    }
}

TEST_F(VariablesSystemTest, UndoInsideLongerTextComesBeforeTheRestOfTheText)
{
    // The undo is sent before any typing, although it stands in the middle of the text, and leaves
    // no gap behind.
    insert("Hello{{undo}} there");
    EXPECT_EQ(keyboard.events().mid(0, 3), (QStringList{"down Ctrl+Z", "wait 1000us", "up Ctrl+Z"}));
    EXPECT_EQ(typed(), "Hello there");

    keyboard.clear();
    pasteboard.writeExternally(RecordingPasteboard::textContents("x" + marker));
    insert("{{clipboard}}");
    EXPECT_EQ(keyboard.events().first(), "down Ctrl+Z");
    EXPECT_EQ(typed(), "x");
}

TEST_F(VariablesSystemTest, WholeTextCommandsOpenOrPasteInsteadOfTyping)
{
    // The line breaks and blank around the command must not turn it into text to type.
    insert(QStringLiteral(" \n{{file:%1}}\n").arg(home.path()));
    EXPECT_EQ(workspace.openedUrls(), QList<QUrl>{QUrl::fromLocalFile(home.path())});

    insert("{{url:https://example.com/a?b=c}}");
    EXPECT_EQ(workspace.openedUrls().last(), QUrl("https://example.com/a?b=c"));

    insert("{{image:/nowhere/logo.png}}");
    EXPECT_EQ(toasts.currentToast()->message, "Image not found: logo.png");
    EXPECT_TRUE(keyboard.events().isEmpty());
}

TEST_F(VariablesSystemTest, CommandsWithTextAroundThemOrBrokenLinksAreOrdinaryText)
{
    // The command resolves to nothing, leaving "word " with a trailing space, which is typed as a
    // no-break space.
    insert("word {{file:/tmp/x.pdf}}");
    EXPECT_EQ(typed(), "word" + QString(QChar(0x00A0)));
    EXPECT_TRUE(workspace.openedUrls().isEmpty());

    keyboard.clear();
    insert("{{url:not a link}}");
    EXPECT_TRUE(keyboard.events().isEmpty());
    EXPECT_TRUE(workspace.openedUrls().isEmpty());
}

TEST_F(VariablesSystemTest, TheDocumentationListsEighteenVariablesWhoseExamplesAllResolve)
{
    const auto& table = VariablesSystem::documentation();
    QStringList names;
    for (const auto& entry : table) {
        names << entry.name;
        EXPECT_FALSE(entry.description.isEmpty());
        // An example that comes back unchanged would name a variable that process doesn't know.
        for (auto it = entry.examples.begin(); it != entry.examples.end(); ++it)
            EXPECT_NE(VariablesSystem::process(it.key()), it.key()) << it.key().toStdString();
    }
    EXPECT_EQ(names, (QStringList{"date", "time", "datetime", "year", "month", "day", "weekday", "clipboard",
                                  "username", "computername", "enter", "tab", "bullet", "space", "undo", "file",
                                  "url", "image"}));
    // Indexes 10 and 0 are enter and date, which holds only for the order compared just above.
    EXPECT_EQ(table[10].examples.value("Line 1{{enter}}Line 2"), "Line 1\nLine 2");
    EXPECT_EQ(table[0].examples.size(), 4);
}
