#include "AppFixture.h"
#include "QtPrinting.h"

#include "app/HelpCommands.h"

class HelpCommandsTest : public AppFixture {
protected:
    HelpCommands help{sandbox.settings, workspace,
                      HelpAddresses{QStringLiteral("help@example.org"), QStringLiteral("https://www.example.org")}};
};

TEST_F(HelpCommandsTest, TheHelpTextFollowsTheModeAndNamesTheSupportPage)
{
    help.showHelp();
    sandbox.settings.setSimpleMode(true);
    help.showHelp();

    ASSERT_EQ(alerts.requests().size(), 2);
    const Alert::Request full = alerts.requests()[0];
    EXPECT_EQ(full.message, "Vantrel Help");
    EXPECT_TRUE(full.informativeText.contains("1. Click \"Edit\" to enter edit mode\n")) << full.informativeText.toStdString();
    EXPECT_TRUE(full.informativeText.endsWith("\"Done\" to save your changes\n\nFor more help, visit www.example.org/support"))
        << full.informativeText.toStdString();
    const Alert::Request simple = alerts.requests()[1];
    EXPECT_TRUE(simple.informativeText.contains("Using Vantrel:\n1. Click in your notes")) << simple.informativeText.toStdString();
    EXPECT_TRUE(simple.informativeText.endsWith(
        "To show all features, turn off " + sandbox.settings.simpleModeTitle()
        + " in Settings.\n\nFor more help, visit www.example.org/support"))
        << simple.informativeText.toStdString();
}

// A mail invitation and how it is answered.
struct MailCase {
    const char* name;
    void (HelpCommands::*command)();
    const char* message;
    const char* answer;
    const char* openedUrl;
};

class MailInvitationTest : public HelpCommandsTest, public ::testing::WithParamInterface<MailCase> {};

TEST_P(MailInvitationTest, OnlyOpenEmailComposesAMessageWithTheSubject)
{
    const MailCase& mail = GetParam();
    alerts.answerNext(QString::fromLatin1(mail.answer));
    (help.*mail.command)();

    ASSERT_EQ(alerts.requests().size(), 1);
    EXPECT_EQ(alerts.requests().first().message, mail.message);
    EXPECT_TRUE(alerts.requests().first().informativeText.contains("help@example.org"));
    EXPECT_EQ(alerts.requests().first().buttons, (QStringList{"Open Email", "Cancel"}));
    const QList<QUrl> expected = *mail.openedUrl ? QList<QUrl>{QUrl(QString::fromLatin1(mail.openedUrl))} : QList<QUrl>{};
    EXPECT_EQ(workspace.openedUrls(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, MailInvitationTest,
    ::testing::Values(MailCase{"BugOpenEmail", &HelpCommands::reportBug, "Report a Bug", "Open Email",
                               "mailto:help@example.org?subject=Vantrel%20Bug%20Report"},
                      MailCase{"BugCancel", &HelpCommands::reportBug, "Report a Bug", "Cancel", ""},
                      MailCase{"FeedbackOpenEmail", &HelpCommands::sendFeedback, "Send Feedback", "Open Email",
                               "mailto:help@example.org?subject=Vantrel%20Feedback"},
                      MailCase{"FeedbackCancel", &HelpCommands::sendFeedback, "Send Feedback", "Cancel", ""}),
    [](const ::testing::TestParamInfo<MailCase>& info) { return std::string(info.param.name); });

TEST_F(HelpCommandsTest, TheWebsiteOpensWithoutAnAlertAndAnAddressThatIsNoLinkOpensNothing)
{
    help.visitWebsite();
    EXPECT_EQ(workspace.openedUrls(), QList<QUrl>{QUrl("https://www.example.org")});
    for (const QString& broken : {QString(), QStringLiteral("www.example.org"), QStringLiteral("https://exa mple.org")}) {
        HelpCommands misconfigured(sandbox.settings, workspace, HelpAddresses{QStringLiteral("a b@c"), broken});
        misconfigured.visitWebsite();
        alerts.answerNext(QStringLiteral("Open Email"));
        misconfigured.reportBug();
    }
    EXPECT_EQ(workspace.openedUrls().size(), 1);
    EXPECT_EQ(alerts.requests().size(), 3) << "only the invitations";
}
