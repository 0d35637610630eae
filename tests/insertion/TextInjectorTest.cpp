/*
 * Checks the decisions taken around an insertion, from the call to TextInjector::inject to the
 * recorded key presses, clipboard writes, activations, toasts and breadcrumbs. An insertion can be
 * stopped by empty text, missing permission, Secure Input or the lack of a target; otherwise a
 * strategy is picked and the work runs after short delays. A test therefore prepares the fixture's
 * fakes, calls inject, and lets time pass with settle before it looks at the results. The
 * remembered application is static state of TextInjector, so tests that rely on it start tracking
 * before they announce activations. Timing tests stop one millisecond short of a deadline and then
 * step over it.
 */
#include "InsertionFixture.h"

#include "insertion/TextInjector.h"
#include "model/reporting/ErrorReporting.h"
#include "platform/alert/Alert.h"
#include "platform/notifications/NotificationCenter.h"

#include <QCoreApplication>

using namespace std::chrono_literals;
using Strategy = TextInjector::Strategy;

namespace {

// The unit is a string rather than a QChar because one visible character can take several code
// units. A thumbs-up with a skin tone is 4 UTF-16 units, so 100 of them make a string of size 400
// that still counts as 100 characters.
QString characters(int count, const QString& unit)
{
    return unit.repeated(count);
}

} // namespace

class TextInjectorTest : public InsertionFixture {};

TEST_F(TextInjectorTest, AnEmptyTextDoesNothingEvenWithoutPermission)
{
    // Permission is off on purpose: if the permission check came before the check for empty text,
    // this call would raise the alert and the expectations below would fail.
    permissions.setTrusted(false);
    TextInjector::inject(QString(), std::nullopt, false);
    settle();
    EXPECT_TRUE(alerts.requests().isEmpty());
    EXPECT_TRUE(reporting.breadcrumbs().empty());
    EXPECT_TRUE(reporting.captures().empty());
    EXPECT_EQ(keyboard.sourcesCreated(), 0);
}

TEST_F(TextInjectorTest, WithoutPermissionNothingIsTypedAndTheAlertOffersSettings)
{
    permissions.setTrusted(false);
    TextInjector::inject(QStringLiteral("hello"), std::nullopt, false);
    EXPECT_TRUE(alerts.requests().isEmpty()) << "the alert comes in a later turn of the main thread";
    settle();

    EXPECT_EQ(keyboard.sourcesCreated(), 0);
    EXPECT_EQ(warnings(), QStringList{"Accessibility permission missing - injection blocked"});
    ASSERT_EQ(breadcrumbs("permissions").size(), 1u);
    EXPECT_EQ(breadcrumbs("permissions")[0].message, "Accessibility permission prompt shown");
    ASSERT_EQ(alerts.requests().size(), 1);
    const auto alert = alerts.requests().first();
    EXPECT_EQ(alert.message, "Accessibility Permission Needed");
    EXPECT_EQ(alert.buttons, (QStringList{"Open Settings", "Not Now"}));
    EXPECT_EQ(alert.style, Alert::Style::informational);
    EXPECT_EQ(permissions.prompts(), 1);
    EXPECT_EQ(workspace.settingsOpenings(), 1);

    // The opening count carries over from the first half of the test, so it has to stay at 1: the
    // second alert is answered with the button that leads nowhere.
    alerts.answerNext(QStringLiteral("Not Now"));
    TextInjector::inject(QStringLiteral("hello"), std::nullopt, false);
    settle();
    EXPECT_EQ(workspace.settingsOpenings(), 1);
}

TEST_F(TextInjectorTest, SecureInputBlocksTypingAndNamesTheHolderWhenKnown)
{
    // The holder is the process id reported for Secure Input. An id that leads to no application
    // name is treated like no id at all: 99 gives the same breadcrumb and toast as nullopt, while
    // 10 is resolved to org.editor and named in both.
    struct Case {
        std::optional<qint64> holder;
        QString breadcrumbHolder;
        QString toast;
    };
    const Case cases[] = {
        {std::nullopt, "unknown",
         "Secure Input is blocking typing: another application holds the keyboard. Click out of any password "
         "field, or lock and unlock your screen."},
        {99, "unknown",
         "Secure Input is blocking typing: another application holds the keyboard. Click out of any password "
         "field, or lock and unlock your screen."},
        {10, "org.editor",
         "org.editor is blocking typing (Secure Input). Click out of its password field or quit it, then try again."},
    };
    for (const Case& c : cases) {
        // Breadcrumbs pile up across the loop, and each round expects exactly one, so the record
        // is emptied before every case.
        reporting.clear();
        permissions.setSecureInput(true, c.holder);
        TextInjector::inject(QStringLiteral("hello"), std::nullopt, false);
        settle();
        EXPECT_EQ(keyboard.sourcesCreated(), 0);
        const auto crumbs = breadcrumbs("injection");
        ASSERT_EQ(crumbs.size(), 1u);
        EXPECT_EQ(crumbs[0].message, "Injection blocked by Secure Input");
        EXPECT_EQ(crumbs[0].data->value("holder").toString(), c.breadcrumbHolder);
        ASSERT_TRUE(toasts.currentToast());
        EXPECT_EQ(toasts.currentToast()->message, c.toast);
        EXPECT_EQ(toasts.currentToast()->style, Toast::Style::error);
    }
}

// One row of the strategy table: the speed setting, the text and the caller's wish go in, and the
// strategy named in the breadcrumb must match the expected one. The name becomes part of the test
// name, so it has to be unique and made of letters and digits.
struct StrategyCase {
    const char* name;
    InjectionSpeed speed;
    QString text;
    std::optional<Strategy> requested;
    Strategy expected;
};

class StrategyChoice : public InsertionFixture, public ::testing::WithParamInterface<StrategyCase> {};

TEST_P(StrategyChoice, FollowsTheSpeedTheCallerAndTheText)
{
    const auto& c = GetParam();
    settings.setInjectionSpeed(c.speed);
    settings.setAutoTypingSpeedMS(7);
    TextInjector::inject(c.text, c.requested, true);
    settle();

    const auto crumbs = breadcrumbs("injection");
    ASSERT_EQ(crumbs.size(), 1u);
    EXPECT_EQ(crumbs[0].message, "Text injection started");
    EXPECT_EQ(crumbs[0].data->value("strategy").toString(), TextInjector::strategyName(c.expected));
    EXPECT_EQ(crumbs[0].data->value("speed_setting").toString(), label(c.speed));
    // The clipboard is a second witness besides the breadcrumb: it shows that the chosen strategy
    // was really carried out. The hybrid row expects no clipboard write for its text.
    const bool pasted = !pasteboard.writtenTexts().isEmpty();
    EXPECT_EQ(pasted, c.expected == Strategy::clipboardPaste);
}

// The rows fix the precedence. Text made only of line breaks and tabs is typed even when the
// caller asks for a paste; otherwise the caller's wish beats the speed setting; without a wish,
// instant pastes, fast types, and automatic goes by length. The limit is inclusive: 100 characters
// are typed and 101 are pasted. The emoji row has 200 code points in 400 UTF-16 units but 100
// visible characters, so it is typed; counting by QString::size would turn it into a paste.
INSTANTIATE_TEST_SUITE_P(
    TextInjector, StrategyChoice,
    ::testing::Values(
        StrategyCase{"InstantPastes", InjectionSpeed::instant, "hello", std::nullopt, Strategy::clipboardPaste},
        StrategyCase{"InstantTypesLineBreaksAndTabs", InjectionSpeed::instant, "\n\t\n", std::nullopt,
                     Strategy::unicodeEvents},
        StrategyCase{"LineBreaksAreTypedWhateverTheCallerAsks", InjectionSpeed::fast, "\t\n", Strategy::clipboardPaste,
                     Strategy::unicodeEvents},
        StrategyCase{"FastTypes", InjectionSpeed::fast, "hello", std::nullopt, Strategy::unicodeEvents},
        StrategyCase{"FastPastesWhenAsked", InjectionSpeed::fast, "hello", Strategy::clipboardPaste,
                     Strategy::clipboardPaste},
        StrategyCase{"HybridIsKept", InjectionSpeed::instant, "hello", Strategy::hybrid, Strategy::hybrid},
        StrategyCase{"AutoTypes100Characters", InjectionSpeed::automatic, characters(100, "a"), std::nullopt,
                     Strategy::unicodeEvents},
        StrategyCase{"AutoPastes101Characters", InjectionSpeed::automatic, characters(101, "a"), std::nullopt,
                     Strategy::clipboardPaste},
        StrategyCase{"AutoCountsEmojiSequencesOnce", InjectionSpeed::automatic,
                     characters(100, QString::fromUtf8("\U0001F44D\U0001F3FD")), std::nullopt,
                     Strategy::unicodeEvents}),
    [](const auto& info) { return std::string(info.param.name); });

// Length and key presses are counted differently. The letter e with a combining accent is one
// visible character, so the breadcrumb says 2 for the whole text, yet typing goes by code point
// and makes three presses. The setting of 7 ms shows up as a hold of 7000us in each of them.
TEST_F(TextInjectorTest, AutoTypesWithTheAutoDelayAndBreadcrumbCountsCharacters)
{
    settings.setInjectionSpeed(InjectionSpeed::automatic);
    settings.setAutoTypingSpeedMS(7);
    TextInjector::inject(QString::fromUtf8("e\u0301x"), std::nullopt, false);
    settle();
    EXPECT_EQ(breadcrumbs("injection")[0].data->value("length").toInt(), 2);
    EXPECT_EQ(keyboard.events(), (QStringList{"down 'e'", "wait 7000us", "up 'e'", "down U+0301", "wait 7000us",
                                              "up U+0301", "down 'x'", "wait 7000us", "up 'x'"}));
}

TEST_F(TextInjectorTest, AnInactiveTargetIsActivatedFirstAndGetsTheTextLater)
{
    // Tracking has to run before the announcements, or 10 would not be remembered. The second
    // announcement is our own application, which takes the front without replacing 10 as the
    // target.
    TextInjector::startTrackingFrontmostApplication();
    workspace.announceActivation(app(10, "org.editor"));
    workspace.announceActivation(app(20, "Vantrel"));
    settings.setInjectionSpeed(InjectionSpeed::fast);

    TextInjector::inject(QStringLiteral("a"), std::nullopt, false);
    // The target is activated at 100 ms and gets the text 150 ms after that, 250 ms after the
    // call. Each deadline is approached to within 1 ms, so a delay that is shorter or longer fails
    // here.
    settle(99ms);
    EXPECT_TRUE(workspace.activations().isEmpty());
    settle(1ms);
    EXPECT_EQ(workspace.activations(), QList<qint64>{10});
    settle(149ms);
    EXPECT_TRUE(keyboard.events().isEmpty());
    settle(1ms);
    EXPECT_EQ(keyboard.events().first(), "down 'a'");
    EXPECT_EQ(keyboard.destinations().first(), 10);
}

TEST_F(TextInjectorTest, AnActiveTargetGetsTheTextBeforeItsActivation)
{
    settings.setInjectionSpeed(InjectionSpeed::fast);
    TextInjector::inject(QStringLiteral("a"), std::nullopt, false);
    // With the target already in front there is nothing to wait for: the text is typed at 50 ms
    // and the activation follows at 100 ms, the reverse of the order for an inactive target. The
    // three events are down, wait and up.
    settle(49ms);
    EXPECT_TRUE(keyboard.events().isEmpty());
    settle(1ms);
    EXPECT_EQ(keyboard.events().size(), 3);
    EXPECT_TRUE(workspace.activations().isEmpty());
    settle(50ms);
    EXPECT_EQ(workspace.activations(), QList<qint64>{10});
}

TEST_F(TextInjectorTest, SkippingReactivationActivatesNothing)
{
    TextInjector::inject(QStringLiteral("a"), std::nullopt, true);
    // A full second is well past the 250 ms of the slower path, so an activation that was merely
    // late would still be caught.
    settle(1s);
    EXPECT_TRUE(workspace.activations().isEmpty());
    EXPECT_FALSE(keyboard.events().isEmpty());
}

TEST_F(TextInjectorTest, WithoutAnyTargetNothingIsTypedAndTheUserIsTold)
{
    // Neither application can be a target: 20 is our own and 30 is not a regular one. The loop
    // then covers both ways to have no foreign application in front, no window at all and our own
    // window.
    workspace.setRunningApplications({app(20, "Vantrel"), app(30, "org.tool", false)});
    for (const auto& front : {std::optional<RunningApplication>(), std::optional(app(20, "Vantrel"))}) {
        reporting.clear();
        workspace.setFrontmostApplication(front);
        TextInjector::inject(QStringLiteral("a"), std::nullopt, false);
        settle(1s);

        EXPECT_EQ(keyboard.sourcesCreated(), 0);
        EXPECT_TRUE(workspace.activations().isEmpty());
        EXPECT_TRUE(breadcrumbs("injection").empty());
        EXPECT_EQ(errorCodes(), QList<int>{999});
        ASSERT_TRUE(toasts.currentToast());
        EXPECT_EQ(toasts.currentToast()->message,
                  "No application to insert into. Click into the window you are writing in, then try again.");
        EXPECT_EQ(toasts.currentToast()->style, Toast::Style::error);
    }
}

TEST_F(TextInjectorTest, TheApplicationInFrontAtStartIsRememberedWhenItIsAnotherRegularOne)
{
    struct Case {
        std::optional<RunningApplication> front;
        std::optional<qint64> remembered;
    };
    const Case cases[] = {
        {app(10, "org.editor"), 10},
        {app(20, "Vantrel"), std::nullopt},
        {app(30, "org.tool", false), std::nullopt},
        {std::nullopt, std::nullopt},
    };
    // Taken once before the loop so that every round can install the same services again;
    // installing them is what wipes the remembered application and the tracking state.
    const InsertionServices services = TextInjector::services();
    for (const Case& c : cases) {
        workspace.setFrontmostApplication(c.front);
        // As at a fresh start: nothing remembered, not tracking yet.
        TextInjector::use(services);
        // Starting to track also looks at the application in front at that moment, without waiting
        // for an activation. No activation is announced in this test, so the remembered value can
        // come from nowhere else.
        TextInjector::startTrackingFrontmostApplication();
        const auto remembered = TextInjector::lastExternalApp();
        EXPECT_EQ(remembered ? std::optional(remembered->pid) : std::nullopt, c.remembered);
    }
}

TEST_F(TextInjectorTest, WithTheKeyboardOnNoWindowTheRememberedApplicationIsBroughtBackBeforeTheText)
{
    // Started while the editor was in front; then one of our own dialogs opened and closed,
    // and the window manager left no window active.
    TextInjector::startTrackingFrontmostApplication();
    // The notes application is listed before the editor on purpose. If the remembered application
    // were ignored, the search would fall to the first regular one in the list and activate 40
    // instead of 10.
    workspace.setRunningApplications({app(20, "Vantrel"), app(40, "org.notes"), app(10, "org.editor")});
    workspace.announceActivation(app(20, "Vantrel"));
    workspace.setFrontmostApplication(std::nullopt);
    settings.setInjectionSpeed(InjectionSpeed::fast);

    TextInjector::inject(QStringLiteral("a"), std::nullopt, false);
    settle(100ms);
    EXPECT_EQ(workspace.activations(), QList<qint64>{10});
    EXPECT_TRUE(keyboard.events().isEmpty());
    settle(150ms);
    EXPECT_EQ(keyboard.events().first(), "down 'a'");
    EXPECT_EQ(keyboard.destinations().first(), 10);
}

TEST_F(TextInjectorTest, TheTargetIsTheRememberedThenTheFrontmostThenTheFirstRegularApplication)
{
    // The order of the list matters: 30 is not regular and 20 is our own, so the search has to
    // pass over both to reach 40.
    workspace.setRunningApplications({app(30, "org.tool", false), app(20, "Vantrel"), app(40, "org.notes")});
    workspace.setFrontmostApplication(app(20, "Vantrel"));
    EXPECT_EQ(TextInjector::targetApplication()->pid, 40);
    workspace.setFrontmostApplication(std::nullopt);
    const auto withNoWindowInFront = TextInjector::targetApplication();
    ASSERT_TRUE(withNoWindowInFront) << "no window in front counts as our own";
    EXPECT_EQ(withNoWindowInFront->pid, 40);

    // The frontmost application wins over the list, in which 50 does not even appear.
    workspace.setFrontmostApplication(app(50, "org.mail"));
    EXPECT_EQ(TextInjector::targetApplication()->pid, 50);

    // Our own application is recognised by comparing bundle identifiers. With both absent they
    // compare equal, so 60 is taken for ourselves although it is a regular application, and the
    // list offers only 30, which is not.
    workspace.setOwnBundleIdentifier(std::nullopt);
    workspace.setRunningApplications({app(30, "org.tool", false)});
    workspace.setFrontmostApplication(RunningApplication{60, std::nullopt, "bare", true});
    EXPECT_FALSE(TextInjector::targetApplication().has_value()) << "both identifiers absent count as equal";

    TextInjector::startTrackingFrontmostApplication();
    workspace.setOwnBundleIdentifier(QStringLiteral("Vantrel"));
    workspace.announceActivation(app(40, "org.notes"));
    // Set after the announcement so that the remembered application, 40, and the frontmost one,
    // 50, differ; the result shows which of them comes first.
    workspace.setFrontmostApplication(app(50, "org.mail"));
    EXPECT_EQ(TextInjector::targetApplication()->pid, 40);
}

TEST_F(TextInjectorTest, TrackingRemembersOnlyOtherRegularApplicationsAndStartsOnce)
{
    TextInjector::startTrackingFrontmostApplication();
    // The repeated call must not register a second observer, which is why callers may start
    // tracking without asking whether it already runs.
    TextInjector::startTrackingFrontmostApplication();
    EXPECT_EQ(workspace.observerCount(), 1);

    workspace.announceActivation(app(10, "org.editor"));
    workspace.announceActivation(app(20, "Vantrel"));
    workspace.announceActivation(app(30, "org.tool", false));
    EXPECT_EQ(TextInjector::lastExternalApp()->pid, 10);
}

TEST_F(TextInjectorTest, ATerminatedRememberedApplicationIsForgottenAtTheNextInsertion)
{
    TextInjector::startTrackingFrontmostApplication();
    workspace.announceActivation(app(40, "org.notes"));
    workspace.announceActivation(app(20, "Vantrel"));
    workspace.terminate(40);
    // Termination by itself clears nothing. The stale entry goes during the next inject call,
    // before any time has passed, and the insertion then falls back to another target, here 10.
    EXPECT_TRUE(TextInjector::lastExternalApp().has_value());

    TextInjector::inject(QStringLiteral("a"), std::nullopt, false);
    EXPECT_FALSE(TextInjector::lastExternalApp().has_value());
    settle(1s);
    EXPECT_EQ(workspace.activations(), QList<qint64>{10});
}

TEST_F(TextInjectorTest, TwoQuickClicksRunOneAfterTheOther)
{
    settings.setInjectionSpeed(InjectionSpeed::fast);
    TextInjector::inject(QStringLiteral("ab"), std::nullopt, true);
    // The second call arrives 10 ms after the first, which has only been queued or started by
    // then. Interleaved work would show up as an order such as a, c, b, d.
    clock.advance(10ms);
    TextInjector::inject(QStringLiteral("cd"), std::nullopt, true);
    settle();
    QStringList downs = keyboard.events().filter(QStringLiteral("down"));
    EXPECT_EQ(downs, (QStringList{"down 'a'", "down 'b'", "down 'c'", "down 'd'"}));
}

TEST_F(TextInjectorTest, AReportedErrorIsCapturedAndShownAsAnErrorToast)
{
    QStringList posted;
    auto& center = NotificationCenter::shared();
    const auto token = center.addObserver(TextInjector::errorNotification, [&](const Notification& note) {
        posted << note.userInfo.value("message").toString();
    });
    TextInjector::reportError(QStringLiteral("Failed to create keyboard event source"));
    // What reportError has left on the queue must run while the observer is still registered. The
    // observer writes to a local list by reference, so it also has to be removed before the test
    // returns.
    drainQueue();
    center.removeObserver(token);

    ASSERT_EQ(reporting.captures().size(), 1u);
    EXPECT_EQ(reporting.captures()[0].error->domain, "TextInjector");
    EXPECT_EQ(reporting.captures()[0].error->code, 999);
    EXPECT_EQ(reporting.captures()[0].error->description, "Failed to create keyboard event source");
    EXPECT_EQ(posted, QStringList{"Failed to create keyboard event source"});
    ASSERT_TRUE(toasts.currentToast());
    EXPECT_EQ(toasts.currentToast()->message, "Failed to create keyboard event source");
}

TEST_F(TextInjectorTest, NothingIsReportedOrLoggedWhileReportingIsOff)
{
    ErrorReporting::setEnabled(false);
    permissions.setTrusted(false);
    // Two calls cover both branches that normally leave a trace: the blocked one, which logs the
    // missing permission, and the permitted one, which logs the start of an insertion.
    TextInjector::inject(QStringLiteral("a"), std::nullopt, false);
    permissions.setTrusted(true);
    TextInjector::inject(QStringLiteral("a"), std::nullopt, false);
    settle();
    // The switch is set through a static call and not through a fake of this test, so it is turned
    // back on here; other tests count what gets reported.
    ErrorReporting::setEnabled(true);
    EXPECT_TRUE(reporting.breadcrumbs().empty());
    EXPECT_TRUE(reporting.captures().empty());
}
