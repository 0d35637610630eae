#include "SettingsFixture.h"

#include "app/settings/GeneralTab.h"

#include <QGroupBox>
#include <QTabWidget>

SettingsServices SettingsFixture::settingsServices()
{
    return {sandbox.settings,
            sandbox.store,
            sandbox.backups,
            sandbox.reporting.defaults,
            sandbox.clock,
            workspace,
            [this](QWidget*, const QString&) {
                return chosenFolders.isEmpty() ? std::nullopt : chosenFolders.takeFirst();
            },
            websiteAddress,
            version,
            updater};
}

SettingsView& SettingsFixture::open()
{
    view.reset();
    view = std::make_unique<SettingsView>(settingsServices());
    view->show();
    return *view;
}

QVariant SettingsFixture::stored(const QString& key) const
{
    return sandbox.reporting.defaults.object(key);
}

QStringList SettingsFixture::tabTitles() const
{
    QStringList titles;
    for (int i = 0; i < view->tabs()->count(); ++i)
        titles << view->tabs()->tabText(i);
    return titles;
}

QStringList SettingsFixture::shownGeneralSections() const
{
    QStringList titles;
    for (const QGroupBox* box : view->findChild<GeneralTab*>()->findChildren<QGroupBox*>()) {
        if (!box->isHidden())
            titles << box->title();
    }
    return titles;
}
