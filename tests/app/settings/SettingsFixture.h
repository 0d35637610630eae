#pragma once

#include "AppFixture.h"

#include "app/settings/SettingsServices.h"
#include "app/settings/SettingsView.h"

#include <QCheckBox>
#include <QStringList>

#include <memory>

// The settings window over the store's sandbox: its settings and defaults are the sandbox's,
// links go to the recording workspace and the folder chooser gives the answers queued in
// `chosenFolders` (none, as if cancelled, once they have run out).
class SettingsFixture : public AppFixture {
protected:
    SettingsServices settingsServices();
    // The window, made anew, on screen.
    SettingsView& open();
    // The stored value of a settings key, as the defaults file holds it.
    QVariant stored(const QString& key) const;
    QStringList tabTitles() const;
    // Titles of the General tab's sections that are shown.
    QStringList shownGeneralSections() const;

    template <typename T>
    T* control(const char* name) const
    {
        return view->findChild<T*>(QString::fromLatin1(name));
    }

    QList<std::optional<QString>> chosenFolders;
    QString websiteAddress;
    QString version = QStringLiteral("3.2");
    class Updater* updater = nullptr;
    std::unique_ptr<SettingsView> view;
};
