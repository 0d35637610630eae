/*
 * Turns each Help menu command into an alert, a mail draft or a web page. The plain texts go
 * through inform(), and the two mail commands go through inviteMail(), which asks first and then
 * hands a mailto address to open(). The website takes the same last step, so open() is the one
 * place where an address is checked and given to the workspace.
 */
#include "app/HelpCommands.h"

#include "AppVersion.h"
#include "model/settings/SettingsManager.h"
#include "platform/alert/Alert.h"
#include "platform/workspace/Workspace.h"

#include <QUrl>

namespace {

const QString ok = QStringLiteral("OK");
// Serves as both the button's label and the answer inviteMail() compares with what Alert::run()
// returns, so the two cannot drift apart.
const QString openEmail = QStringLiteral("Open Email");

// With OK as the only button there is nothing to decide, so the answer is dropped.
void inform(const QString& message, const QString& text)
{
    Alert::run({message, text, Alert::Style::informational, {ok}, {}});
}

} // namespace

HelpCommands::HelpCommands(SettingsManager& settings, Workspace& workspace, HelpAddresses addresses)
    : m_settings(settings), m_workspace(workspace), m_addresses(std::move(addresses))
{
}

QString HelpCommands::helpText() const
{
    const QString moreHelp = QStringLiteral("\n\nFor more help, visit ") + m_addresses.supportPage();
    // Read at each call, so the text follows the mode in force when help is opened. The setting's
    // title comes from the settings too, which keeps it the same as the caption in the main view's
    // footer.
    if (m_settings.simpleMode()) {
        return QStringLiteral("Welcome to Vantrel!\n\nUsing Vantrel:\n1. Click in your notes where you want the text "
                              "to go\n2. Click a button in Vantrel to type its text there\n3. Use the tabs at the top "
                              "to switch between panels\n\nTo show all features, turn off ")
               + m_settings.simpleModeTitle() + QStringLiteral(" in Settings.") + moreHelp;
    }
    return QStringLiteral("Welcome to Vantrel!\n\nGetting Started:\n1. Click \"Edit\" to enter edit mode\n2. Drag "
                          "buttons to position them\n3. Click a button to select it\n4. Use the Inspector to customize "
                          "colors and text\n5. Click \"Done\" to save your changes")
           + moreHelp;
}

QString HelpCommands::keyboardShortcutsText()
{
    // Fixed text, not built from the key bindings: a key that changes elsewhere has to be changed
    // here by hand.
    return QStringLiteral("Edit Mode:\nCtrl+A - Select All\nCtrl+Shift+D - Deselect All\nCtrl+D - Duplicate Selected\n"
                          "Backspace - Delete Selected\nCtrl+Shift+G - Arrange to Grid\nCtrl+Shift+L - Remove "
                          "Overlaps\n\nArrow Keys - Nudge selected buttons\nShift+Arrows - Nudge 10 points\n\nPanels:\n"
                          "Ctrl+E - Toggle Edit Mode\nCtrl+I - Toggle Inspector\n\nWindow:\nCtrl+0 - Show Vantrel\n\n"
                          "File:\nCtrl+Shift+E - Export All Panels\nCtrl+Shift+R - Restore from Backup\n\nGeneral:\n"
                          "Ctrl+, - Settings\nCtrl+Q - Quit");
}

void HelpCommands::showHelp()
{
    inform(QStringLiteral("Vantrel Help"), helpText());
}

void HelpCommands::showKeyboardShortcuts()
{
    inform(QStringLiteral("Vantrel Keyboard Shortcuts"), keyboardShortcutsText());
}

void HelpCommands::reportBug()
{
    inviteMail(QStringLiteral("Report a Bug"),
               QStringLiteral("Please email us at ") + m_addresses.supportEmail
                   + QStringLiteral(" with:\n\n• What happened\n• What you expected\n• Steps to reproduce\n\n"
                                    "We'll get back to you as soon as possible!"),
               QStringLiteral("Vantrel%20Bug%20Report"));
}

void HelpCommands::sendFeedback()
{
    inviteMail(QStringLiteral("Send Feedback"),
               QStringLiteral("We'd love to hear from you!\n\nShare your thoughts, suggestions, or feature requests "
                              "at:\n")
                   + m_addresses.supportEmail,
               QStringLiteral("Vantrel%20Feedback"));
}

// The subject must arrive percent-encoded, because it is joined to the address as it stands.
// "Vantrel%20Feedback" reads "Vantrel Feedback" in the mail, while a bare space would fail the
// strict parsing in open().
void HelpCommands::inviteMail(const QString& message, const QString& text, const QString& subject)
{
    const QStringList buttons{openEmail, QStringLiteral("Cancel")};
    const Alert::Request invitation{message, text, Alert::Style::informational, buttons, {}};
    if (Alert::run(invitation) == openEmail)
        open(QStringLiteral("mailto:") + m_addresses.supportEmail + QStringLiteral("?subject=") + subject);
}

void HelpCommands::visitWebsite()
{
    open(m_addresses.website);
}

void HelpCommands::showAbout()
{
    inform(QStringLiteral("Vantrel"), QStringLiteral("Version " VANTREL_VERSION_STRING " (" VANTREL_BUILD_NUMBER ")"));
}

// An address that does not form a link opens nothing and says nothing.
void HelpCommands::open(const QString& address)
{
    const QUrl url(address, QUrl::StrictMode);
    // The scheme is checked on its own because an address without one can still be valid:
    // "example.org" parses as a relative path.
    if (url.isValid() && !url.scheme().isEmpty())
        m_workspace.openUrl(url);
}
