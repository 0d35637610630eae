#pragma once

#include "app/HelpAddresses.h"

#include <QString>

class SettingsManager;
class Workspace;

// The Help menu's own commands: the help texts in alerts, the mail invitations for bug reports
// and feedback, the website and the program's version. Main thread only.
class HelpCommands {
public:
    HelpCommands(SettingsManager& settings, Workspace& workspace, HelpAddresses addresses);

    // "Vantrel Help": the first steps of the mode the user is in.
    void showHelp();
    void showKeyboardShortcuts();
    void reportBug();
    void sendFeedback();
    void visitWebsite();
    // "About Vantrel": the program's name and version.
    void showAbout();

    QString helpText() const;
    // The keys as this desktop writes them, each the one the menus and the edit-mode keys bind.
    static QString keyboardShortcutsText();

private:
    // Asks first; "Open Email" composes a message to the support address with the subject.
    void inviteMail(const QString& message, const QString& text, const QString& subject);
    void open(const QString& address);

    SettingsManager& m_settings;
    Workspace& m_workspace;
    HelpAddresses m_addresses;
};
